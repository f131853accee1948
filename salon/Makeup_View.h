#pragma once
// The fourth series' makeup: the character's face in the middle, a bottom
// panel of fourteen category thumbnails on seven pages, one side list per
// category (four entries a page, entry 0 "none"), a hue slider, the menu
// button back to the hub, an eye button that slides the bottom panel away
// and a next button out of reach.
//
// Categories 1..7 put makeup on with a tap, 8..14 are jewels dragged from the
// side list onto their place on the character. Each choice goes into the look
// record (Menage_ALl_Item, Color_Piker, ToolDone) for the series' later
// scenes, and the face is restored from it at every visit. Using categories
// 2..14 once each in a visit brings the celebration.
//
// Set-up is in Makeup_View.cpp, the panels and their paging in
// Makeup_ViewPanels.cpp, the touches, the record, the voices and the exits in
// Makeup_ViewTouch.cpp, the tables in Makeup_ViewData.
#include <array>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Slider.h"
#include "engine/scene/Sprite.h"
#include "salon/Makeup_ViewData.h"

namespace vx {
class Scene;
}
class HintAnimation;
class ParticleSetup;

class Makeup_View : public vx::Layer {
  public:
    static vx::Scene* createScene();
    static Makeup_View* create();
    ~Makeup_View() override;
    bool init() override;

    void update(float dt) override {}
    void onKeyReleased(int keyCode, vx::Event* event) override {}
    bool onTouchBegan(vx::Touch* touch, vx::Event* event) override;
    void onTouchMoved(vx::Touch* touch, vx::Event* event) override;
    void onTouchEnded(vx::Touch* touch, vx::Event* event) override;
    void onTouchCancelled(vx::Touch* touch, vx::Event* event) override;

    void CreateSidePannel();
    // One step of the background twinkle loop.
    void bg_Paritlc();
    // Turns the category panel by the direction the touch set (0 next, 1 previous).
    void Next_Prv_Item();
    void hide_main_Panle();
    void show_main_panle();
    void EnableKeyBack();
    void DisableKeyBack();
    void EnableTouch();
    void DisableTouch();
    // Touch off now, on again `seconds` later.
    void Touch_Method(float seconds);
    void Touch_End_MovingSprite(vx::Sprite* sprite, const vx::Vec2& point);
    void Tap_Sound();

    void valueChanged(vx::Ref* sender, vx::Slider::EventType event);
    // "None" in the current category.
    void Set_Defult_Img();
    void PhaseDone();
    void Start_Vocal();
    void staring_vocal();
    void Appreciation();

    void DoEyeRotation();
    void StopEyeRotation();
    void show_Item_Particl();
    void ShakingJelly(vx::Sprite* sprite, float step, float delay);
    void setRotateEffect(vx::Node* node, float angle);
    void stopRotateEffect(vx::Node* node, float angle);
    void HideUIBtn();
    void ShowUIBtn();

    // --- what the scene shows (tests and the bench look here) -------------
    // Category c's worn picture, thumbnail, side layer and entry j.
    vx::Sprite* worn(int c) const { return _worn[c].get(); }
    vx::Sprite* thumbnail(int c) const { return _thumbs[c].get(); }
    vx::Sprite* thumbnailSparkle(int c) const { return _thumbSparkles[c].get(); }
    vx::Sprite* wornSparkle(int c) const { return _wornSparkles[c].get(); }
    vx::Layer* sideLayer(int c) const { return _sides[c].layer.get(); }
    vx::Sprite* entry(int c, int j) const;
    int entryCount(int c) const { return static_cast<int>(_sides[c].entries.size()); }
    vx::Sprite* sideNext(int c) const { return _sides[c].next.get(); }
    vx::Sprite* sidePrev(int c) const { return _sides[c].prev.get(); }
    int sidePageEnd(int c) const { return _sides[c].pageEnd; }
    int wornEntry(int c) const { return _sides[c].wornEntry; }
    const std::string& wornName(int c, int n) const { return _names[c][n]; }
    vx::Sprite* eyeBrows() const { return _eyeBrows.get(); }
    vx::Sprite* background() const { return _background.get(); }
    vx::Sprite* panel() const { return _panel.get(); }
    vx::Sprite* strip() const { return _strip.get(); }
    vx::Sprite* nextArrow() const { return _nextArrow.get(); }
    vx::Sprite* prevArrow() const { return _prevArrow.get(); }
    vx::Sprite* dot(int page) const { return _dots[page].get(); }
    int categoryPage() const { return _categoryPage; }
    int shownThumbnailEnd() const { return _shownEnd; }
    vx::Sprite* menuButton() const { return _menu.get(); }
    vx::Sprite* nextButton() const { return _next.get(); }
    vx::Sprite* eyeButton() const { return _eye.get(); }
    vx::Slider* slider() const { return _slider.get(); }
    vx::Sprite* twinkle(int i) const { return _twinkles[i].get(); }
    vx::Sprite* draggedCopy() const { return _dragged.get(); }
    ParticleSetup* particles() const { return _particles.get(); }
    HintAnimation* hint() const { return _hint.get(); }
    vx::EventListenerTouchOneByOne* touchListener() const { return _touchListener.get(); }
    vx::EventListenerKeyboard* keyListener() const { return _keyListener.get(); }
    const vx::Vec2& eyeRest() const { return _eyeRest; }
    const vx::Vec2& touchPoint() const { return _touchPoint; }
    int currentCategory() const { return _current; }
    bool isDragging() const { return _dragging; }
    bool used(int c) const { return _used[c - 1] != 0; }
    bool voiceHeard(int c) const { return _heard[c - 1]; }
    bool praiseLocked() const { return _praiseLock; }
    unsigned voiceId() const { return _voiceId; }

  private:
    struct Side {
        vx::RefPtr<vx::Layer> layer;
        vx::RefPtr<vx::Sprite> next, prev;
        std::vector<vx::RefPtr<vx::Sprite>> entries;
        int count = 0, pageSize = 0, pageEnd = 0, spacing = 0;
        int wornEntry = salon_makeup::kNoWornEntry;
        int picked = 0;
    };

    // Set-up.
    void buildSlider();
    void buildFace();
    void restore(int c);
    void buildPanel();
    void buildSide(int c);
    // Panels.
    bool touchEyeButton();
    bool touchCategoryArrows();
    void turnCategoryPage(bool forward);
    void bringThumbnail(int c, float seconds);
    void touchSideArrows();
    void sideNextPage(int c);
    void sidePrevPage(int c);
    void firstSidePage(int c);
    void moveBottomPanel(float dy);
    void wiggle(vx::Node* node);
    // Touches.
    bool touchExits();
    bool touchThumbnails();
    void chooseCategory(int c);
    void touchEntries();
    void chooseItem(int j);
    void tapItem(int c, int j);
    void startDrag(int c, int j);
    void endDrag(bool mayWear);
    void leave(bool toHub);
    void showHint(int c);
    // Sets the slider and puts its value on the current picture whether or
    // not the slider reports a value it already holds.
    void setSliderValue(float value);
    void burstAt(int c);

    vx::RefPtr<vx::EventListenerKeyboard> _keyListener;
    vx::RefPtr<vx::EventListenerTouchOneByOne> _touchListener;
    vx::RefPtr<ParticleSetup> _particles;
    vx::RefPtr<HintAnimation> _hint;
    vx::RefPtr<vx::Slider> _slider;
    vx::RefPtr<vx::Sprite> _background, _whiteBody, _body, _eyeBrows, _strip, _panel;
    vx::RefPtr<vx::Sprite> _nextArrow, _prevArrow, _menu, _next, _eye, _dragged;
    std::array<vx::RefPtr<vx::Sprite>, salon_makeup::kTwinkles> _twinkles;
    // Index c (1..14); index 0 stays empty.
    std::array<vx::RefPtr<vx::Sprite>, salon_makeup::kCategories + 1> _worn, _thumbs, _thumbSparkles,
        _wornSparkles;
    std::array<vx::Vec2, salon_makeup::kCategories + 1> _thumbPositions;
    std::array<Side, salon_makeup::kCategories + 1> _sides;
    std::array<std::vector<std::string>, salon_makeup::kCategories + 1> _names;
    std::array<vx::Vec2, salon_makeup::kCategories + 1> _sideTouch;
    // Index c - 1.
    std::array<int, salon_makeup::kCategories> _used{};
    std::array<bool, salon_makeup::kCategories> _heard{};
    std::array<vx::RefPtr<vx::Sprite>, salon_makeup::kPages> _dots;
    std::array<int, salon_makeup::kPages> _pageSizes{};
    vx::Vec2 _eyeRest, _touchPoint;
    int _categoryPage = 0, _shownEnd = 0, _direction = 0, _current = 1;
    bool _dragging = false, _praiseLock = false;
    unsigned _voiceId = 0;
};
