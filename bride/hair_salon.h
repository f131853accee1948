#pragma once
// The bride's hair salon. The bride arrives dressed and made up with long,
// unstyled hair; a potion bottle waits beside her. Pouring the potion grows
// the hair (two grow skeletons), combing shapes it into one of four styles
// and the colour tool dyes it (the style skeleton), with a vertical bar for
// each. A side panel offers styles, colours, crowns, decorations and pins.
// Next leads to the dress-up, menu back to the bride hub.
//
// Set-up lives in hair_salon.cpp, the panels in hair_salonPanels.cpp, touch
// handling in hair_salonTouch.cpp, the potion, combing and colouring drags in
// hair_salonPotion.cpp, layout and slot tables in hair_salonData. A crown
// pick opens the crown puzzle (Hairband_Popup) over the salon.
#include <string>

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
    // A touch the system takes away puts the held tool back as a lift does,
    // but opens no side panel: that is a tap's.
    void onTouchCancelled(vx::Touch* touch, vx::Event* event) override;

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

    // --- panels (hair_salonPanels.cpp) ------------------------------------------------------
    // The bottom tool panel, built once and slid in after the pour.
    void panle_come();
    // The side panel in with the item set of tool `type` (1..5).
    void side_all_pnael(int type);
    // Side panel, arrows and every item and mark parked at once; flags cleared.
    void all_side_panel_hide(int);
    // Every item and mark slides out; the panel and its arrows stay.
    void all_panel_img_work();
    // A pick of item `index` of the current tool's set.
    void seltctd_effect_choise(int index);
    void choise_char_used();
    void choise_char_hair_pin();

    // --- play (hair_salonTouch.cpp, hair_salonPotion.cpp) ------------------------------------------
    void Appreciation_Sound();
    // Scheduled by the crown puzzle 1.0 s after it closed.
    void char_scal();
    void crown_img_set();
    void soundSFXManage();  // clears the comb sound lock
    void ex_hair_hide();
    void paritc_come(std::string) {}
    void particl_remov() {}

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
    // Panels and play state.
    vx::Layer* toolPanel() const { return _toolPanel.get(); }
    vx::Sprite* tool(int k) const { return _tools[k - 1].get(); }  // k = 1..5
    vx::Sprite* panelBottle() const { return _panelBottle.get(); }
    vx::Sprite* leftToolArrow() const { return _leftArrow.get(); }
    vx::Sprite* rightToolArrow() const { return _rightArrow.get(); }
    // set = tool 1..5, i = 1..its item count.
    vx::Sprite* item(int set, int i) const { return _items[set - 1][i - 1].get(); }
    vx::Sprite* mark(int set, int i) const { return _marks[set - 1][i - 1].get(); }
    bool toolPanelReady() const { return _toolPanelReady; }
    bool sidePanelOpen(int k) const { return _sidePanelOpen[k - 1]; }
    int toolPage() const { return _toolPage; }
    int lastTappedTool() const { return _lastTappedTool; }
    bool potionHeld() const { return _potionHeld; }
    bool colouring() const { return _colouring; }
    int lastDecoration() const { return _lastDecoration; }
    int lastPin() const { return _lastPin; }
    int lastStyle() const { return _lastStyle; }
    bool combSoundLocked() const { return _combSoundLock; }

  private:
    void buildBride();
    void buildBars();
    // A bar's back and fill to a point.
    void placeBar(vx::Sprite* back, vx::ProgressTimer* fill, const vx::Vec2& at);
    // Squash, input off, every effect stopped, the click, then `go` 1.0 s later.
    void leaveBy(vx::Sprite* button, void (hair_salon::*go)());
    // The item sets and their marks, parked (hair_salonPanels.cpp).
    void buildSideItems();
    // Touch handling steps (hair_salonTouch.cpp).
    void pageTools(bool right);
    bool pickItem(int i);  // true when the touch-began ends there
    void pageSide(bool up);
    void openCrownPuzzle();
    // Moves (hair_salonPotion.cpp).
    void movePotion();
    void comb();
    void colour();
    void halfWayChange();
    void stylingDone();
    void colouringDone();
    void praise(const char* voice, float lock);
    void combSound();
    // The potion, comb or colour tool let go: back to its place, its bar parked.
    void releaseHeldTool();
    // A fade on one slot of the skeleton, or on a node; a missing one is left alone.
    static void fadeSlot(vx::skel::SkeletonNode* skeleton, const std::string& name, float seconds, bool in);
    static void fadeNode(vx::Node* node, float seconds, bool in);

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
    vx::RefPtr<vx::Layer> _toolPanel;
    vx::RefPtr<vx::Sprite> _toolPanelPicture, _panelBottle, _leftArrow, _rightArrow;
    vx::RefPtr<vx::Sprite> _items[5][6], _marks[5][6];
    int _toolPage = 0;
    int _lastTappedTool = 0;
    int _lastDecoration = 0;
    int _lastPin = 0;
    bool _potionHeld = false;
    bool _colouring = false;
    bool _combSoundLock = false;
    unsigned int _praiseId = 0;
};

// Plays the voice only while flag `index` (0..29) of vocal_fist is clear,
// then sets the flag, so each such voice is heard once.
void fist_time_sound(const char* file, int index);
