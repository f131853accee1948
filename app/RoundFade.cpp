/*
 * Runs a scene change as one timed sequence on a picture laid over both scenes. onEnter() hides
 * the incoming scene and starts the sequence, whose callbacks swap the scenes halfway and finish
 * the transition at the end. onExit() takes the picture away again.
 */
#include "app/RoundFade.h"

#include <new>

#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"

TransitionRoundFade* TransitionRoundFade::create(float duration, vx::Scene* scene) {
    auto* t = new (std::nothrow) TransitionRoundFade();
    if (t && t->initWithDuration(duration, scene)) {
        t->autorelease();
        return t;
    }
    // Reached when allocation or set-up failed; deleting null does nothing.
    delete t;
    return nullptr;
}

void TransitionRoundFade::onEnter() {
    vx::TransitionScene::onEnter();
    _inScene->setVisible(false);

    // With a duration of 1 second the swap comes at 0.5 and the hand-over at 1.0, on both paths
    // below.
    const float half = _duration / 2;
    vx::Sprite* picture = vx::Sprite::create(kPicture);
    if (!picture) {
        vx::log("round fade: %s cannot be had; swapping without it", kPicture);
        scheduleOnce([this](float) { hideOutShowIn(); }, half, "round fade swap");
        scheduleOnce([this](float) { finish(); }, _duration, "round fade finish");
        return;
    }
    const vx::Size win = vx::Director::getInstance()->getWinSize();
    picture->setPosition(win.width / 2, win.height / 2);
    picture->setScale(kOpenScale);
    addChild(picture, 2, kPictureTag);
    picture->runAction(vx::Sequence::create(
        vx::ScaleTo::create(half, 1.0f), vx::CallFunc::create([this] { hideOutShowIn(); }),
        vx::ScaleTo::create(half, kOpenScale), vx::CallFunc::create([this] { finish(); }), nullptr));
}

void TransitionRoundFade::onExit() {
    removeChildByTag(kPictureTag);
    vx::TransitionScene::onExit();
}
