#pragma once
// The bride's hair salon. The bride arrives dressed and made up with long,
// unstyled hair; a potion bottle waits beside her. Pouring the potion grows
// the hair (two grow skeletons), combing shapes it into one of four styles
// and the colour tool dyes it (the style skeleton), with a vertical bar for
// each. A side panel offers styles, colours, crowns, decorations and pins.
// Next leads to the dress-up, menu back to the bride hub.
//
// Set-up lives in hair_salon.cpp, touch handling in hair_salonTouch.cpp,
// layout and slot tables in hair_salonData.
#include "bride/BrideCharacter.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonNode.h"

namespace vx {
class Scene;
}
class ParticleSetup;

class hair_salon : public vx::Layer {
  public:
    static vx::Scene* createScene();
    static hair_salon* create();
    ~hair_salon() override;
    bool init() override;

    void update(float dt) override {}
    void onKeyReleased(int keyCode, vx::Event* event) override {}
    bool onTouchBegan(vx::Touch* touch, vx::Event* event) override;
    void onTouchMoved(vx::Touch* touch, vx::Event* event) override;
    void onTouchEnded(vx::Touch* touch, vx::Event* event) override;

    // --- scheduled callbacks ---------------------------------------------------------
    void EnabledKeyBack();
    void loding_screen_remov();
    void CreateHairJson();
    void Touch_Enable();
    void Touch_Disable();
    void Start_Vocal() {}
    void soud_mange();  // clears the voice lock
    void CallLevel();
    void CallNext();

    // --- particles -------------------------------------------------------------------
    void hair_work_particl();
    void stop_hair_paricl();
    void hair_patical();
    void stop_hair_patical();

    // --- bars: the comb bar, and (the "1" forms) the colour bar -------------------------
    void progress_bar_move();
    void progress_bar_work();
    void progress_bar_work1();
    void progress_bar_move1();

    // --- hair --------------------------------------------------------------------------
    // Every hair slot of the three skeletons transparent at once.
    void secodn_json_haid();
    // Back to the grown, unstyled hair (a new style is picked).
    void all_img_json_hide();
    // The styling is finished: the grown hair gives way to the chosen style.
    void hair_set_prper();
    void hair_show(int) {}

    void Tap_Sound();
    void Entry_Sound();

    // --- what tests, the benchmark and the next scenes' code look at ---------------------
    const BrideCharacter& bride() const { return _bride; }
    vx::Sprite* nextButton() const { return _next.get(); }
    vx::Sprite* menuButton() const { return _menu.get(); }
    vx::Layer* loadingLayer() const { return _loadingLayer.get(); }
    vx::Sprite* background() const { return _background.get(); }
    ParticleSetup* particleLayer() const { return _particles.get(); }
    vx::Sprite* backHair() const { return _backHair.get(); }
    vx::Sprite* grownOverlay(int i) const { return _grownOverlays[i].get(); }  // i = 0, 1
    vx::Sprite* frontHair() const { return _frontHair.get(); }
    vx::Sprite* shadow() const { return _shadow.get(); }
    vx::Sprite* potion() const { return _potion.get(); }
    vx::ParticleSystem* potionGlow() const { return _potionGlow.get(); }
    vx::Sprite* sidePanel() const { return _sidePanel.get(); }
    vx::Sprite* sideUpArrow() const { return _sideUp.get(); }
    vx::Sprite* sideDownArrow() const { return _sideDown.get(); }
    vx::Sprite* combBarBack() const { return _combBack.get(); }
    vx::ProgressTimer* combBar() const { return _combBar.get(); }
    vx::Sprite* colourBarBack() const { return _colourBack.get(); }
    vx::ProgressTimer* colourBar() const { return _colourBar.get(); }
    vx::Sprite* combInHand() const { return _comb.get(); }
    vx::ParticleSystem* hairSparkle() const { return _hairSparkle.get(); }
    vx::ParticleSystem* pourSparkle() const { return _pourSparkle.get(); }
    vx::ParticleSystem* barSparkle() const { return _barSparkle.get(); }
    vx::skel::SkeletonNode* growSkeleton() const { return _grow.get(); }
    vx::skel::SkeletonNode* secondGrowSkeleton() const { return _secondGrow.get(); }
    vx::skel::SkeletonNode* styleSkeleton() const { return _style.get(); }
    vx::Sprite* crown() const { return _crown.get(); }
    vx::Sprite* extraBackHair() const { return _extraBackHair.get(); }
    vx::Sprite* secondBackHair() const { return _secondBackHair.get(); }
    vx::EventListenerTouchOneByOne* touchListener() const { return _touchListener.get(); }
    vx::EventListenerKeyboard* keyListener() const { return _keyListener.get(); }
    int currentTool() const { return _currentTool; }
    bool voiceLocked() const { return _voiceLock; }
    bool combing() const { return _combing; }
    const vx::Vec2& touchPoint() const { return _touchPoint; }

  private:
    void buildBride();
    void buildBars();
    // A bar's back and fill to a point.
    void placeBar(vx::Sprite* back, vx::ProgressTimer* fill, const vx::Vec2& at);
    // Squash, input off, every effect stopped, the click, then `go` 1.0 s later.
    void leaveBy(vx::Sprite* button, void (hair_salon::*go)());

    float _tallOffset = 0;
    int _currentTool = 0;  // 1 comb, 2 colour, 3 crown, 4 decoration, 5 pin
    vx::RefPtr<vx::Sprite> _next, _menu;
    vx::RefPtr<vx::Layer> _loadingLayer;
    vx::RefPtr<vx::Sprite> _loadingPicture;
    vx::RefPtr<ParticleSetup> _particles;
    vx::RefPtr<vx::Sprite> _background;
    BrideCharacter _bride;
    vx::RefPtr<vx::Sprite> _backHair, _grownOverlays[2], _frontHair, _shadow;
    vx::RefPtr<vx::Sprite> _potion;
    vx::RefPtr<vx::ParticleSystem> _potionGlow;
    vx::RefPtr<vx::Sprite> _sidePanel, _sideUp, _sideDown;
    vx::RefPtr<vx::Sprite> _combBack, _colourBack;
    vx::RefPtr<vx::ProgressTimer> _combBar, _colourBar;
    vx::RefPtr<vx::Sprite> _comb;
    vx::RefPtr<vx::ParticleSystem> _hairSparkle, _pourSparkle, _barSparkle;
    vx::RefPtr<vx::skel::SkeletonNode> _grow, _secondGrow, _style;
    vx::RefPtr<vx::Sprite> _crown, _extraBackHair, _secondBackHair;
    vx::RefPtr<vx::EventListenerTouchOneByOne> _touchListener;
    vx::RefPtr<vx::EventListenerKeyboard> _keyListener;

    // Play state (the panels, tools and touch handling build on these).
    int _lastStyle = 0;
    bool _voiceLock = false;
    bool _combing = false;
    bool _toolPanelReady = false;
    bool _sidePanelOpen[5] = {};
    vx::Vec2 _touchPoint;
    // The tools on the bottom panel once it has come in (null before).
    vx::RefPtr<vx::Sprite> _tools[5];
};

// Plays the voice only while flag `index` (0..29) of vocal_fist is clear,
// then sets the flag, so each such voice is heard once.
void fist_time_sound(const char* file, int index);
