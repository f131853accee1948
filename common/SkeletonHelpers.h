#pragma once
// Slot, animation and creation helpers for skeleton nodes. A null skeleton
// or a name the skeleton lacks makes each of them do nothing (queries answer
// false, 0 or "NOTFOUND").
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/SkeletonNode.h"

// True when track 0 plays an animation of that name.
bool CompareRunningAnimation(vx::skel::SkeletonNode* skeleton, const char* name);
// Slot alpha 0 / 1.
void HideSlot(vx::skel::SkeletonNode* skeleton, const char* slotName);
void ShowSlot(vx::skel::SkeletonNode* skeleton, const char* slotName);
// Every slot whose name contains `part`.
void HideSlotSubStr(vx::skel::SkeletonNode* skeleton, const char* part);
void ShowSlotSubStr(vx::skel::SkeletonNode* skeleton, const char* part);

// Log listings.
void PrintAllAnimation(vx::skel::SkeletonNode* skeleton);
void PrintAllSlots(vx::skel::SkeletonNode* skeleton);
void PrintAllBones(vx::skel::SkeletonNode* skeleton);
void PrintAllBonesPosition(vx::skel::SkeletonNode* skeleton);

// A random animation whose name contains "tap" in any letter case; its index
// among those is kept in the node's user data. "NOTFOUND" when there is none.
std::string GetRandomTapAnimation(vx::skel::SkeletonNode* skeleton);
// Seconds; 0 when there is no such animation.
float GetAnimationDuration(vx::skel::SkeletonNode* skeleton, const char* name);

// On loaded data: scaled, slots at their set-up pose, at `position`, "Idle"
// looping on track 0, added to the parent at z. Null without data.
vx::skel::SkeletonNode* createSkeletonAnimationWithData(vx::Node* parent, vx::skel::SkeletonData* data,
                                                        float scale, const vx::Vec2& position, int z);
// From the files at loader scale 1 (through the data loader the skeleton
// cache installs), scaled, placed and added; no animation. Null when the files
// cannot be read.
vx::skel::SkeletonNode* createSkeletonAnimation(vx::Node* parent, const char* jsonFile, const char* atlasFile,
                                                float scale, const vx::Vec2& position, int z);
