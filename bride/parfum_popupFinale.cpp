// The perfume scene's finale: the liquid leaves the bowl for a new bottle,
// which sparkles, and the scene gives way to the hair salon.
#include "bride/BrideScenes.h"
#include "bride/parfum_popup.h"
#include "common/FxActions.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

using namespace vx;
namespace pd = parfum_data;

void parfum_popup::bottl_liquid() {
    _liquid = AddParticle(this, pd::kLiquidParticle, pd::kLiquidStart, false, false, 50);
    if (_fire) {
        _fire->setPosition(pd::kPark);
        _fire->stopSystem();
    }
    const Vec2 wandAt = _wand ? _wand->getPosition() : pd::kPark;
    if (_wand) _wand->runAction(MoveTo::create(1.0f, wandAt - Vec2(200, 0)));

    if (_liquid) {
        _liquid->setPosition(pd::kLiquidStart);
        _liquid->resetSystem();
        _liquid->runAction(Sequence::create(
            Spawn::create(JumpTo::create(1.0f, pd::kLiquidEnd, 190, 1),
                          FxSoundAction::create(pd::kLiquidSound, 1.0f, 0), nullptr),
            DelayTime::create(0.3f), CallFunc::create([this] { go_to_netx_level(); }), nullptr));
    }

    if (_panel)
        _newBottle = createSprite(_panel.get(), pd::kNewBottlePicture,
                                  place({pd::kNewBottle.x, pd::kNewBottle.y}), 95);
    const Vec2 barTo = wandAt - Vec2(200, 0);
    if (_barBack) _barBack->runAction(MoveTo::create(1.0f, barTo));
    if (_bar) _bar->runAction(MoveTo::create(1.0f, barTo));
    scheduleOnce([this](float) { spre_bottle_partilc(); }, 0.8f, "spre_bottle_partilc");
}

void parfum_popup::spre_bottle_partilc() {
    if (!_newBottle) return;
    const Size size = _newBottle->getContentSize();
    _bottleSparkle = AddParticle(_newBottle.get(), pd::kBottleSparkleParticle,
                                 Vec2(size.width / 2, size.height / 2), false, false, 0);
}

void parfum_popup::go_to_netx_level() {
    // No transition and no stop of the effects: the liquid's sound runs on
    // into the salon.
    if (Scene* salon = bride::hairSalonScene()) Director::getInstance()->replaceScene(salon);
}
