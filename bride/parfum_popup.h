#pragma once
// The bride's perfume: eight coloured bottles on two shelves, three of their
// colours asked for in the top panel. The player opens a bottle, carries it
// over the bowl on the fire and pours it; each colour asked for lights its
// icon and the praise, the first one the fire. Three pours bring the magic
// wand and a bar; stirring the bowl fills the bar, and at 100 % the liquid
// flies into a new bottle and the scene hands over to the hair salon with no
// transition. Next skips to the dress-up, menu goes back to the bride hub.
//
// Shelves, bottles, targets, bowl and drops live in a panel layer squashed
// to 0.8; the buttons, the wand and the bar in the scene layer itself.
#include "bride/parfum_popupData.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace vx {
class Scene;
}
class ParticleSetup;

class parfum_popup : public vx::Layer {
  public:
    static constexpr int kBottles = parfum_data::kBottleCount;
    static constexpr int kTargets = parfum_data::kTargetCount;
    // Values of step() past the pours.
    static constexpr int kStirring = 3;
    static constexpr int kFinished = 500;

    static vx::Scene* createScene();
    static parfum_popup* create();
    ~parfum_popup() override;
    bool init() override;

    void Create_PanelItem4_popup();
    void Generate_Unique();
    void Start_Vocal();
    void EnabledKeyBack();
    void Touch_Enable();
    void Touch_Disable();
    void icon_effect();
    void Appreciation_Sound();
    void soud_mange();
    void fir_animaiton();
    void soundSFXManage();
    void bottl_liquid();
    void spre_bottle_partilc();
    void go_to_netx_level();
    void CallLevel();
    void CallNext();

    // Offered beside the scene's own flow.
    // values[j] = a random permutation of 1..count at j (the targets' shuffle).
    void GenerateRandomUniqueNSValue(int count, int* values);
    void DropProcess();
    void Tap_Sound();
    void Entry_Sound();
    void ResetSound() {}
    void Wrong_Appreciation() {}
    void dreop_effect() {}
    void update(float dt) override {}

    void onKeyReleased(int keyCode, vx::Event* event) override {}
    bool onTouchBegan(vx::Touch* touch, vx::Event* event) override;
    void onTouchMoved(vx::Touch* touch, vx::Event* event) override;
    void onTouchEnded(vx::Touch* touch, vx::Event* event) override;
    // A touch the system takes away ends as a lift: a lift only puts the
    // bottle or the wand back (pouring happens on the way).
    void onTouchCancelled(vx::Touch* touch, vx::Event* event) override { onTouchEnded(touch, event); }

    // What tests and the bench look at. Bottles are numbered 1..8, targets 0..2.
    vx::Layer* panel() const { return _panel.get(); }
    vx::Sprite* bottle(int n) const { return _bottle[n - 1].get(); }
    vx::Sprite* shadow(int n) const { return _shadow[n - 1].get(); }
    vx::Sprite* hitCopy(int n) const { return _hitCopy[n - 1].get(); }
    vx::Sprite* cap(int n) const { return _cap[n - 1].get(); }
    const vx::Vec2& home(int n) const { return _home[n - 1]; }
    const vx::Vec2& capHome(int n) const { return _capHome[n - 1]; }
    vx::Sprite* targetIcon(int k) const { return _targetIcon[k].get(); }
    int targetColour(int k) const { return _targetColour[k]; }
    const int* newAry() const { return NewAry; }
    vx::Sprite* drop(int j) const { return _drop[j].get(); }
    vx::Sprite* boilingLiquid() const { return _boilingLiquid.get(); }
    vx::Sprite* bowlInside() const { return _bowlInside.get(); }
    vx::ParticleSystem* fire() const { return _fire.get(); }
    vx::Sprite* wand() const { return _wand.get(); }
    vx::Sprite* wandTip() const { return _wandTip.get(); }
    vx::Sprite* barBack() const { return _barBack.get(); }
    vx::ProgressTimer* bar() const { return _bar.get(); }
    vx::ParticleSystem* barSparkle() const { return _barSparkle.get(); }
    vx::Sprite* nextButton() const { return _nextButton.get(); }
    vx::Sprite* menuButton() const { return _menuButton.get(); }
    vx::Sprite* newBottle() const { return _newBottle.get(); }
    vx::ParticleSystem* liquid() const { return _liquid.get(); }
    ParticleSetup* particles() const { return _particles.get(); }
    int step() const { return _step; }
    int selected() const { return _selected; }
    int pourCount() const { return _pourCount; }
    // The bottle of pour i (1..3); 0 before it.
    int poured(int i) const { return _poured[i]; }
    bool wandHeld() const { return _wandHeld; }
    bool praiseLocked() const { return _praiseLock; }

  private:
    // Design point of a spot under the design factors and the tall offset.
    vx::Vec2 place(const parfum_data::Spot& spot) const;
    bool isPoured(int n) const;
    // Touch moved with bottle `_selected` at `point` (scene-layer space).
    void carryBottle(const vx::Vec2& point);
    void pour(vx::Sprite* icon);
    void wrongBottle();
    void stir(const vx::Vec2& point);
    // Off now, on again `seconds` later.
    void lockInput(float seconds);

    float _tallOffset = 0;
    vx::RefPtr<vx::Layer> _panel;
    vx::RefPtr<vx::Sprite> _nextButton, _menuButton;
    vx::RefPtr<vx::Sprite> _bottle[kBottles], _shadow[kBottles], _hitCopy[kBottles], _cap[kBottles];
    vx::Vec2 _home[kBottles], _capHome[kBottles];
    vx::RefPtr<vx::Sprite> _targetIcon[kTargets];
    vx::Vec2 _targetPosition[kTargets];
    int _targetColour[kTargets] = {};
    int NewAry[kBottles] = {};
    vx::RefPtr<vx::Sprite> _drop[kTargets];
    vx::RefPtr<vx::Sprite> _bowlBack, _bowlInside, _bowlFront, _wood, _boilingLiquid;
    vx::RefPtr<vx::ParticleSystem> _fire;
    vx::RefPtr<vx::Sprite> _wand, _wandTip, _barBack;
    vx::RefPtr<vx::ProgressTimer> _bar;
    vx::RefPtr<vx::ParticleSystem> _barSparkle;
    vx::RefPtr<vx::ParticleSystem> _liquid, _bottleSparkle;
    vx::RefPtr<vx::Sprite> _newBottle;
    vx::RefPtr<ParticleSetup> _particles;
    vx::RefPtr<vx::EventListenerTouchOneByOne> _touchListener;
    vx::RefPtr<vx::EventListenerKeyboard> _keyListener;

    int _step = 0;
    int _selected = 0;
    // Entries 1..3 hold the bottles in pour order (the count is raised before
    // the write), so the record has room for a fourth entry; 0 stays unused.
    int _poured[kTargets + 1] = {};
    int _pourCount = 0;
    bool _wandHeld = false;
    bool _praiseLock = false;
    bool _stirSoundLock = false;
    unsigned int _stirSoundId = 0;
    unsigned int _praiseId = 0;
    bool _magicPlayed = false;
    bool _fireLit = false;
};
