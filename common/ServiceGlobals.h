#pragma once
// Process-wide state of the shared services: the voice and rub-sound
// throttles with the ids of their last sounds, and the skeleton-data table.
// All zero at load.
namespace vx::skel {
class SkeletonData;
}

extern int appmanage;          // 1 while a voice of playVocal is less than 2 s old
extern unsigned int sndVocal;  // effect id of the last voice of playVocal
extern bool isRubbed;          // true for 0.5 s after playRubSFX played
extern unsigned int rubSFX;    // effect id of the last rub sound

// Skeleton data kept by the skeleton-data cache, by slot; slot 0 is never used.
// Each held entry carries one reference owned by the cache for the process.
constexpr int kSkeletonDataSlots = 200;
extern vx::skel::SkeletonData* mydata[kSkeletonDataSlots];

// Puts the throttles and ids back to their load-time values (a fresh
// process; tests start from there). The skeleton data stays: it belongs to
// the skeleton-data cache (SkeletonDataCache::forgetProcessData).
void restoreServiceGlobals();
