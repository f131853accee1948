/*
 * Wraps skeleton nodes in calls that tolerate null arguments and missing names. The slot helpers
 * change the node's own slots, while the listings and animation queries read the skeleton data it
 * was built from. The two creators differ in their source: one takes data already loaded and
 * starts "Idle", the other goes through the node's file creation and leaves the animation to the
 * caller.
 */
#include "common/SkeletonHelpers.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

using namespace vx;
using vx::skel::SkeletonNode;

namespace {
void setSlotAlpha(SkeletonNode* skeleton, const char* slotName, float alpha) {
    if (!skeleton || !slotName) return;
    if (skel::Slot* slot = skeleton->findSlot(slotName)) slot->setAlpha(alpha);
}

// Slots of the instance in data order, with their index.
template <class Fn>
void forEachSlot(SkeletonNode* skeleton, const char* part, Fn&& fn) {
    // The node's live slots are used, not the slot descriptions in its data, so a change of alpha
    // affects this node.
    if (!skeleton || !part || !skeleton->getSkeleton()) return;
    const std::vector<skel::Slot*>& slots = skeleton->getSkeleton()->getSlots();
    for (std::size_t i = 0; i < slots.size(); ++i) fn(static_cast<int>(i), *slots[i]);
}
}  // namespace

bool CompareRunningAnimation(SkeletonNode* skeleton, const char* name) {
    if (!skeleton || !name) return false;
    // Track 0 may have no entry, which counts as not running. Animations on other tracks are not
    // looked at.
    skel::TrackEntry* entry = skeleton->getCurrent(0);
    return entry && entry->getAnimation() && entry->getAnimationName() == name;
}

void HideSlot(SkeletonNode* skeleton, const char* slotName) {
    setSlotAlpha(skeleton, slotName, 0);
}

void ShowSlot(SkeletonNode* skeleton, const char* slotName) {
    setSlotAlpha(skeleton, slotName, 1);
}

void HideSlotSubStr(SkeletonNode* skeleton, const char* part) {
    forEachSlot(skeleton, part, [&](int index, skel::Slot& slot) {
        log("Slot %s", slot.getName().c_str());
        log("Str %s", part);
        // The match is case-sensitive and may lie anywhere in the name. An empty part is found in
        // every name, so it hides all slots.
        if (slot.getName().find(part) == std::string::npos) return;
        slot.setAlpha(0);
        log("Hidden %d", index);
    });
}

void ShowSlotSubStr(SkeletonNode* skeleton, const char* part) {
    forEachSlot(skeleton, part, [&](int index, skel::Slot& slot) {
        if (slot.getName().find(part) == std::string::npos) return;
        slot.setAlpha(1);
        log("show %d", index);
    });
}

void PrintAllAnimation(SkeletonNode* skeleton) {
    if (!skeleton || !skeleton->getSkeletonData()) return;
    for (const skel::SkeletonAnimation& a : skeleton->getSkeletonData()->getAnimations())
        log("%s,%f", a.getName().c_str(), a.getDuration());
}

void PrintAllSlots(SkeletonNode* skeleton) {
    if (!skeleton || !skeleton->getSkeletonData()) return;
    for (const skel::SlotData& s : skeleton->getSkeletonData()->getSlots()) log("%s", s.name.c_str());
}

void PrintAllBones(SkeletonNode* skeleton) {
    if (!skeleton || !skeleton->getSkeletonData()) return;
    for (const skel::BoneData& b : skeleton->getSkeletonData()->getBones()) log("%s", b.name.c_str());
}

// The lines carry no bone names. They follow the order of PrintAllBones, so the two listings can
// be read side by side as long as the node has each bone of its data.
void PrintAllBonesPosition(SkeletonNode* skeleton) {
    if (!skeleton || !skeleton->getSkeletonData()) return;
    for (const skel::BoneData& b : skeleton->getSkeletonData()->getBones())
        if (const skel::Bone* bone = skeleton->findBone(b.name))
            log("X:%f,Y:%f", bone->getWorldX(), bone->getWorldY());
}

std::string GetRandomTapAnimation(SkeletonNode* skeleton) {
    if (!skeleton || !skeleton->getSkeletonData()) return "NOTFOUND";
    // Pointers to the names inside the skeleton data, which is not changed here; the chosen name
    // is copied on return.
    std::vector<const std::string*> kept;
    for (const skel::SkeletonAnimation& a : skeleton->getSkeletonData()->getAnimations()) {
        std::string lower = a.getName();
        // The lambda takes unsigned char because std::tolower is undefined for negative values
        // other than EOF, which a plain char can hold for non-ASCII letters.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower.find("tap") != std::string::npos) kept.push_back(&a.getName());
    }
    // Must precede the remainder below, which would divide by zero. The node's user data keeps its
    // former value in this case.
    if (kept.empty()) return "NOTFOUND";
    // With "Idle", "Tap1" and "BigTAP" two names are kept; a random 7 gives 7 % 2 = 1, so "BigTAP"
    // is returned and 1 is stored. The index counts the kept names, not all animations.
    const uint32_t r = rng().next() % static_cast<uint32_t>(kept.size());
    skeleton->setUserData(static_cast<intptr_t>(r));
    return *kept[r];
}

float GetAnimationDuration(SkeletonNode* skeleton, const char* name) {
    if (!skeleton || !name || !skeleton->getSkeletonData()) return 0;
    const skel::SkeletonAnimation* a = skeleton->getSkeletonData()->findAnimation(name);
    return a ? a->getDuration() : 0;
}

SkeletonNode* createSkeletonAnimationWithData(Node* parent, skel::SkeletonData* data, float scale,
                                              const Vec2& position, int z) {
    if (!data) return nullptr;
    SkeletonNode* node = SkeletonNode::createWithData(data);
    if (!node) return nullptr;
    node->setScale(scale);
    node->setSlotsToSetupPose();
    node->setPosition(position);
    node->setAnimation(0, "Idle", true);
    // Without a parent the node is still returned, set up but unattached.
    if (parent) parent->addChild(node, z);
    return node;
}

SkeletonNode* createSkeletonAnimation(Node* parent, const char* jsonFile, const char* atlasFile, float scale,
                                      const Vec2& position, int z) {
    if (!jsonFile || !atlasFile) return nullptr;
    // The size is set on the node and not in the loader, because cached data is shared by atlas
    // whatever scale was asked for. Nodes of different sizes can thus use the same data.
    SkeletonNode* node = SkeletonNode::create(jsonFile, atlasFile, 1.0f);
    if (!node) return nullptr;
    node->setScale(scale);
    node->setPosition(position);
    if (parent) parent->addChild(node, z);
    return node;
}
