/*
 * Wraps the director's scene replace so that an incoming scene takes a vertical scale kept in the
 * user settings. applyFirstTimeScale writes that ratio and storedScaleRatio reads it back during a
 * replace. The raw replace comes first and the scaling follows it.
 */
#include "app/SceneSwitch.h"

#include "app/Globals.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"

void installReplaceWrapper() {
    vx::Director::getInstance()->setReplaceWrapper(&replaceWithStoredScale);
}

float storedScaleRatio() {
    vx::UserDefault* store = vx::UserDefault::getInstance();
    if (!store->hasKey(kScaleRatioKey)) return 1.0f;
    const float ratio = store->getFloatForKey(kScaleRatioKey);
    // NaN fails the comparison too.
    return ratio > 0.0f ? ratio : 1.0f;
}

void replaceWithStoredScale(vx::Scene* scene) {
    vx::Director* director = vx::Director::getInstance();
    if (!scene) return;
    if (!director->getRunningScene()) {
        director->replaceSceneRaw(scene);
        return;
    }
    if (scene == director->getNextScene()) return;
    director->replaceSceneRaw(scene);

    // Resetting comes before the ratio is applied, so if both pointers name the same scene, the
    // ratio wins.
    if (vx::Scene* running = director->getRunningScene()) {
        running->stopAllActions();
        running->setScaleY(1.0f);
    }
    const float ratio = storedScaleRatio();
    if (scene->getScaleY() != ratio) scene->setScaleY(ratio);
}

bool applyFirstTimeScale() {
    vx::Scene* running = vx::Director::getInstance()->getRunningScene();
    // A call made before a scene runs leaves the flag clear, so a later call can still act.
    if (!running || isFirstTimeScale) return false;
    isFirstTimeScale = true;
    running->setScaleY(kBannerSquash);
    vx::UserDefault* store = vx::UserDefault::getInstance();
    store->setFloatForKey(kScaleRatioKey, kBannerSquash);
    store->flush();
    return true;
}
