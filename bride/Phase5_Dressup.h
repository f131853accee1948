#pragma once
// The bride's dress-up: the dressed bride in the middle, a bar of ten
// category icons along the bottom (four at a time), and per category a shelf
// that slides in from the right with its items four at a time. Tapping an
// item puts it on the bride, or takes it off when she already wears it, and
// records the choice for the later scenes. Her eyes follow the finger. Once
// every category has been used, the next button pulses and a big burst plays.
// Next leads to the photo show, menu back to the bride hub.
#include "bride/BrideCharacter.h"
#include "bride/Phase5_DressupData.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonNode.h"

namespace vx {
class Scene;
}
class HintAnimation;
class ParticleSetup;

class Phase5_Dressup : public vx::Layer {
  public:
    static vx::Scene* createScene();
    static Phase5_Dressup* create();
    ~Phase5_Dressup() override;
    bool init() override;

    void update(float dt) override {}
    void onKeyReleased(int keyCode, vx::Event* event) override {}
    bool onTouchBegan(vx::Touch* touch, vx::Event* event) override;
    void onTouchMoved(vx::Touch* touch, vx::Event* event) override;
    void onTouchEnded(vx::Touch* touch, vx::Event* event) override;
    // A touch the system takes away lets the eyes rest again but wears nothing:
    // wearing is a lift's.
    void onTouchCancelled(vx::Touch* touch, vx::Event* event) override;

    void Start_Vocal();
    void Entry_Sound();
    void Tap_Sound();
    // Every slot of the skeleton transparent; the slots stay in place.
    void HideSlotSubStr(vx::skel::SkeletonNode* skeleton);
    void CreateBottomPannel();
    void CreateSidePannel();
    void EnabledKeyBack();
    void Touch_Enable();
    void TouchEnable();
    void Touch_Disable();
    void CallLevel();
    void CallNext();
    // The eyes by the last touch point (the point passed is not used).
    void Eye_Rotate(const vx::Vec2& point);
    // A random praise voice, unless one started less than 1.5 s ago.
    void PlayVocal();
    void setVocal();

    // --- what tests and the desktop walk look at
    // --------------------------------
    const BrideCharacter& character() const { return _bride; }
    vx::Sprite* nextButton() const { return _next.get(); }
    vx::Sprite* menuButton() const { return _menu.get(); }
    vx::Sprite* background() const { return _background.get(); }
    HintAnimation* hintLayer() const { return _hint.get(); }
    ParticleSetup* particleLayer() const { return _particles.get(); }
    vx::Layer* barLayer() const { return _barLayer.get(); }
    // Category 1..10.
    vx::Sprite* barIcon(int category) const { return _icons[category - 1].get(); }
    vx::Sprite* rightArrow() const { return _rightArrow.get(); }
    vx::Sprite* leftArrow() const { return _leftArrow.get(); }
    int barPageEnd() const { return _barPageEnd; }
    vx::Layer* shelfLayer(int category) const { return _shelves[category - 1].get(); }
    vx::Sprite* downArrow(int category) const { return _downArrows[category - 1].get(); }
    vx::Sprite* upArrow(int category) const { return _upArrows[category - 1].get(); }
    // Item 0-based on the category's shelf; null beyond its count.
    vx::Sprite* shelfItem(int category, int item) const;
    vx::Sprite* marker(int category, int item) const;
    int pageEnd(int category) const { return _pageEnd[category - 1]; }
    int itemCount(int category) const { return _itemCount[category - 1]; }
    int currentCategory() const { return _currentCategory; }
    bool categoryUsed(int category) const { return _used[category - 1] != 0; }
    bool celebrated() const { return _used[dressup::kCategoryCount - 1] == 2; }
    unsigned int voiceId() const { return _voiceId; }
    bool praiseBusy() const { return _praiseBusy != 0; }
    const vx::Vec2& lastTouchPoint() const { return _lastTouch; }
    const vx::Vec2& eyeRest() const { return _eyeRest; }

  private:
    // --- shelves (Phase5_DressupShelves.cpp) ---------------------------------
    bool tapBarArrows(const vx::Vec2& barPoint);
    void tapCategoryIcons(const vx::Vec2& barPoint);
    void tapShelfArrows(vx::Touch* touch);
    void openCategory(int category);
    void pageShelf(int category, bool down);

    // --- choosing (Phase5_DressupTouch.cpp) ------------------------------------
    // The item of the open shelf the touch lifted over, or -1.
    int itemUnder(vx::Touch* touch) const;
    void chooseItem(int category, int p);
    void chooseJewel(int category, int p);
    void chooseHairPiece(int category, int p);
    void chooseDress(int category, int p);
    void chooseAccessory(int category, int p);
    // Menu or next: the click, the squash, input off and the way out 0.3 s later.
    bool tapNavigation(const vx::Vec2& point);

    // Event dispatcher off now, on again after the lock.
    void lockTouch();
    void hideMarker(int category, int position);
    void showMarkerLater(int category, int p);
    void smallBurst(int category);
    // Every pin (decoration) slot of every style that shows fades out, but
    // piece `keep` of the current style.
    void fadeOutHairPieces(int category, int keep);
    void setSlotAlpha(int category, int number, float alpha);
    float slotAlpha(int category, int number) const;

    vx::RefPtr<vx::Sprite> _background;
    vx::Vec2 _lastTouch;
    vx::RefPtr<HintAnimation> _hint;
    vx::RefPtr<ParticleSetup> _particles;
    BrideCharacter _bride;
    vx::RefPtr<vx::Sprite> _markers[dressup::kCategoryCount][dressup::kMaxItems];
    vx::RefPtr<vx::Sprite> _next;
    vx::RefPtr<vx::Sprite> _menu;

    vx::RefPtr<vx::Layer> _barLayer;
    vx::RefPtr<vx::Sprite> _barBackdrop;
    vx::RefPtr<vx::Sprite> _icons[dressup::kCategoryCount];
    vx::RefPtr<vx::Sprite> _iconBacks[dressup::kCategoryCount];
    vx::RefPtr<vx::Sprite> _rightArrow;
    vx::RefPtr<vx::Sprite> _leftArrow;
    vx::Vec2 _iconPositions[dressup::kCategoryCount];
    vx::RefPtr<vx::Layer> _shelves[dressup::kCategoryCount];
    int _barPageEnd = 0;

    int _pageEnd[dressup::kMaxItems] = {};
    int _pageSize[dressup::kMaxItems] = {};
    int _itemCount[dressup::kMaxItems] = {};
    int _itemSpacing[dressup::kMaxItems] = {};
    int _currentCategory = 0;
    vx::RefPtr<vx::Sprite> _shelfBacks[dressup::kCategoryCount];
    vx::RefPtr<vx::Sprite> _shelfFronts[dressup::kCategoryCount];
    vx::RefPtr<vx::Sprite> _downArrows[dressup::kCategoryCount];
    vx::RefPtr<vx::Sprite> _upArrows[dressup::kCategoryCount];
    vx::RefPtr<vx::Sprite> _items[dressup::kCategoryCount][dressup::kMaxItems];
    vx::RefPtr<vx::Sprite> _boards[dressup::kCategoryCount][dressup::kShelfBoards];
    vx::RefPtr<vx::Sprite> _itemBacks[dressup::kCategoryCount][dressup::kMaxItems];
    vx::Vec2 _boardPositions[dressup::kShelfBoards];
    int _categoryCount = 0;

    unsigned int _voiceId = 0;
    int _praiseBusy = 0;
    int _voiceCut[dressup::kCategoryCount] = {};
    vx::Vec2 _eyeRest;
    int _used[dressup::kCategoryCount] = {};

    vx::RefPtr<vx::EventListenerTouchOneByOne> _touchListener;
    vx::RefPtr<vx::EventListenerKeyboard> _keyListener;
};
