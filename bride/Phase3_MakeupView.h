#pragma once
// The bride's makeup: her face fills the upper screen, twelve tool pages run
// along the bottom and six shelves slide in from the left with the lenses,
// eyeliner colours, eye shadows, earrings and necklaces. Every choice is drawn
// on the face and kept in the makeup record (SelectedItem) for the later
// scenes; tapping the chosen item again takes it off. Once every kind of
// makeup has been touched the next button pulses.
//
// Set-up is in Phase3_MakeupView.cpp, the pages and shelves in
// Phase3_MakeupViewPanels.cpp, what a tap does in Phase3_MakeupViewTouch.cpp,
// the tables in Phase3_MakeupViewData.
#include <vector>

#include "bride/Phase3_MakeupViewData.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace vx {
class Scene;
}
class HintAnimation;
class ParticleSetup;

class Phase3_MakeupView : public vx::Layer {
  public:
    static vx::Scene* createScene();
    static Phase3_MakeupView* create();
    ~Phase3_MakeupView() override;
    bool init() override;

    void update(float dt) override {}
    void onKeyReleased(int keyCode, vx::Event* event) override {}
    bool onTouchBegan(vx::Touch* touch, vx::Event* event) override;
    void onTouchMoved(vx::Touch* touch, vx::Event* event) override;
    void onTouchEnded(vx::Touch* touch, vx::Event* event) override;
    // A touch the system takes away lets the eyes rest again but picks no
    // shelf item: picking is a lift's.
    void onTouchCancelled(vx::Touch* touch, vx::Event* event) override;

    void CreatePannel();
    void CreateSidePannel();
    void Touch_Enable();
    void Touch_Disable();
    void EnabledKeyBack();
    void Start_Vocal();
    void Entry_Sound();
    void Tap_Sound();
    void hideHint();
    void PlayVocal();
    void setVocal();
    void CallNext();
    void CallLevel();
    // Places the eyeball as a finger at the last touch point would; the
    // argument is not consulted.
    void Eye_Rotate(const vx::Vec2& point);
    // One bounce-eased jump on the spot, 50 high, in 1 s.
    void Jumping(vx::Sprite* sprite);
    // Cuts the scene, with `picture` moved to (x, y), through `mask`: the scene
    // is saved as "FullIMage.png", the cut as "Character_BDay.png", and a
    // sprite of the cut is returned, placed where the mask stood. Both
    // pictures go back to where they stood right after.
    vx::Sprite* maskedSpriteWithSprite(vx::Sprite* picture, vx::Sprite* mask, float x, float y);
    // Draws the lips render node at once, when there is one (this scene makes none).
    void SetLips();

    // --- what the scene shows (tests and the bench look here) ---------------------
    vx::Sprite* face(makeup::Face f) const { return _face[static_cast<int>(f)].get(); }
    vx::Sprite* nextButton() const { return _next.get(); }
    vx::Sprite* menuButton() const { return _menu.get(); }
    vx::Sprite* nextPageButton() const { return _nextPage.get(); }
    vx::Sprite* prevPageButton() const { return _prevPage.get(); }
    int currentPage() const { return _page; }
    vx::Layer* page(int number) const { return _pages[number - 1].get(); }
    // Tap target k (from 0) of a page, in the order of its table.
    vx::Sprite* pageTarget(int page, int k) const;
    // Picture k (from 0) of a page, targets and dressing alike.
    vx::Sprite* pageTool(int page, int k) const;
    vx::Layer* shelf(int s) const { return _shelves[s].layer.get(); }
    vx::Sprite* shelfItem(int s, int i) const { return _shelves[s].items[i].get(); }
    vx::Sprite* shelfMark(int s, int i) const { return _shelves[s].marks[i].get(); }
    vx::Sprite* downArrow(int s) const { return _shelves[s].down.get(); }
    vx::Sprite* upArrow(int s) const { return _shelves[s].up.get(); }
    int shelfNextIndex(int s) const { return _shelves[s].next; }
    vx::Sprite* hintPicture(int i) const { return _hints[i].get(); }
    int stepFlag(int step) const { return _steps[step]; }
    bool praiseBusy() const { return _praiseBusy != 0; }
    int activeEyeliner() const { return _activeLiner; }
    int activeEyeShadow() const { return _activeShadow; }
    const vx::Vec2& eyeRest() const { return _eyeRest; }
    ParticleSetup* particles() const { return _particles.get(); }

  private:
    struct ShelfView {
        vx::RefPtr<vx::Layer> layer;
        vx::RefPtr<vx::Sprite> up, down;
        std::vector<vx::RefPtr<vx::Sprite>> items, marks;
        int next = 0, pageSize = 0, count = 0, spacing = 0;
    };

    // Set-up.
    void buildFace();
    void buildShelf(int s);
    // Panels: shelves slide and scroll, pages turn.
    void resetShelf(int s);
    void slideShelfIn(int s);
    void slideShelfOut(int s, float seconds);
    bool touchShelfArrows(const vx::Vec2& world);
    bool scrollDown(int s);
    bool scrollUp(int s);
    bool touchPaging(const vx::Vec2& point);
    void turnToNextPage();
    void turnPage(int from, int to, bool forward);
    void turnToPreviousPage();
    void closeLinerShelf(bool stopWiggles);
    void closeShadowShelves();
    // Taps.
    void lockInput(float seconds);
    void toolTap(float lock);
    void burst(const vx::Vec2& at);
    bool touchPageTools(const vx::Vec2& world);
    void tapLensCase(vx::Sprite* kase);
    void tapLinerButton(int number);
    void tapShadowBrush(int number);
    void tapLashStyle(vx::Sprite* icon, int style);
    void tapLashColour(vx::Sprite* icon, int colour);
    void tapLowerLash(vx::Sprite* icon, int number);
    void tapBlush(vx::Sprite* brush, int number);
    void toggleRecorded(int step, vx::Sprite* tool, makeup::Face overlay, int index, int number,
                        const vx::Vec2& burstAt);
    void tapBlushSet(vx::Sprite* brush, int overlay);
    void tapLipstick(vx::Sprite* lipstick, int number, bool secondPage);
    void tapJewelleryButton(int number);
    void checkCompletion();
    void touchShelfItems(const vx::Vec2& world);
    void pickItem(int s, int i);
    void pickLens(int i);
    void pickColour(int i);
    void pickShadow(int set, int i);
    void pickJewellery(int s, int i);
    // Marks of a shelf: hide the one a record value names, show another later.
    void hideMark(int s, int value);
    void showMarkLater(int s, int i);
    void setFace(makeup::Face f, const makeup::Look& look);
    void followFinger(const vx::Vec2& point);

    vx::RefPtr<vx::Sprite> _next, _menu, _background;
    vx::RefPtr<vx::Layer> _faceLayer;
    vx::RefPtr<vx::Sprite> _face[makeup::kFaceCount];
    vx::RefPtr<vx::Sprite> _panelBase, _nextPage, _prevPage;
    vx::RefPtr<vx::Layer> _pages[makeup::kPageCount];
    std::vector<vx::RefPtr<vx::Sprite>> _tools[makeup::kPageCount];
    std::vector<vx::RefPtr<vx::Sprite>> _targets[makeup::kPageCount];
    ShelfView _shelves[makeup::kShelfCount];
    vx::RefPtr<vx::Sprite> _hints[makeup::kHintCount];
    vx::RefPtr<ParticleSetup> _particles;
    vx::RefPtr<HintAnimation> _hint;
    vx::RefPtr<vx::EventListenerTouchOneByOne> _touchListener;
    vx::RefPtr<vx::EventListenerKeyboard> _keyListener;
    vx::RefPtr<vx::Node> _lipsRender;  // never made here; SetLips draws it when a caller gives one

    int _page = 0;
    int _shelfCount = 0;
    int _activeLiner = 0;
    int _activeShadow = 0;
    int _steps[makeup::kStepCount] = {};
    unsigned int _praiseId = 0;
    int _praiseBusy = 0;
    vx::Vec2 _lastTouch;
    vx::Vec2 _eyeRest;
};
