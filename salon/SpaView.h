#pragma once
// The fourth series' face spa: a close-up of the character's face and a
// paged tool panel along the bottom. The child foams, showers and towels the
// face, paints and washes two masks, lays cucumbers on the eyes, rubs away
// dark circles, plucks stray brow hairs, blushes and creams; each finished
// step is praised, and once all are done the character thanks the child.
// Entering starts a new look (the look record is reset).
//
// Masks, cream and dark circles show through two window-sized render
// targets: a copy of the face (or of the dark circles) is laid over what is
// to appear and wiped along the finger's path.
//
// The code is split by concern: set-up, pager and small members
// (SpaView.cpp), the shared wash work (SpaViewWash.cpp), the tools under the
// finger and completion (SpaViewTouch.cpp); the tables live in SpaViewData.
// Members keep the names the game's documents give them; tests read them.
#include <array>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "salon/SpaViewData.h"

namespace vx {
class Scene;
class Touch;
}  // namespace vx

class SpaView : public vx::Layer {
  public:
    static vx::Scene* createScene();
    static SpaView* create();
    ~SpaView() override;
    bool init() override;

    bool onTouchBegan(vx::Touch* touch, vx::Event* event) override;
    void onTouchMoved(vx::Touch* touch, vx::Event* event) override;
    void onTouchEnded(vx::Touch* touch, vx::Event* event) override;
    // A touch taken away (the app leaving the screen) ends like a lifted
    // finger, so no tool is left in the hand with its sound looping.
    void onTouchCancelled(vx::Touch* touch, vx::Event* event) override { onTouchEnded(touch, event); }
    void onKeyReleased(int, vx::Event*) override {}  // the back key does nothing here

    // --- set-up, pager and the small members (SpaView.cpp) -------------------------
    void createPlayArea();
    // The arrows' callback.
    void controlNextPrev(vx::Ref* sender);
    // Ends whatever the panel page was doing and hides every tool.
    void scaleAllPanelItems();
    void Show_faceDummy();
    void Hide_Bubble();
    void Hide_Water_Drops();
    void Show_Water_Drops();
    void openEye();
    void closeEye();
    void EyeBlink();
    void bg_Paritlc();
    void Entry_Sound();
    void EnableKeyBack();
    void Tap_Sound();
    // With even odds, stops every effect and plays the voice.
    void Start_Vocal(const char* file);
    void HideUIBtn();
    void ShowUIBtn();
    // Switches the touch listener off, and on again after `seconds`.
    void touchOff(float seconds);
    void EnableTouch();
    void DisableTouch();
    void DisableKeyBack();
    void homeExit();
    void nextExit();

    // --- shared wash work (SpaViewWash.cpp) -----------------------------------------
    void ToolCompleteFun(int step);
    void bubbleVisibleFun();
    bool maskVisibleFun();
    void setSmoothRender(vx::Touch* touch);
    void captureFaceCopy(vx::Node* node, vx::RenderTarget* texture, bool clearFirst);
    bool showerVisibleFun();
    void cucumberVisibleFun();
    // Plays a rub sound unless the background's throttle runs, then starts it.
    void rubSound(const char* file, float throttle);

    // --- the tools and completion (SpaViewTouch.cpp) --------------------------------
    void showerCallback();
    void CompleteView();
    // Both eyes covered: the step, and the cucumbers' return once.
    void cucumberCheck();

    static constexpr const char* kShowerKey = "SHOWER";
    static constexpr const char* kTouchKey = "TOUCH";
    static constexpr const char* kCucumberKey = "cucumberVisibleFun";
    static constexpr const char* kBlinkKey = "EyeBlink";

    // --- nodes --------------------------------------------------------------------------
    vx::RefPtr<vx::Sprite> background, faceTowel, character, eyelash;
    vx::RefPtr<vx::Layer> characterLayer;
    vx::RefPtr<vx::Sprite> greenMask, blueMask, whiteMask, eyeDarkPart;
    vx::RefPtr<vx::RenderTarget> faceCopyTexture, eyeDarkTexture;
    vx::RenderTarget* activeTexture = nullptr;
    std::array<vx::RefPtr<vx::Sprite>, 5> twinkles;
    std::array<vx::RefPtr<vx::Sprite>, salonspa::kBubbles> bubbleSprites;
    std::array<vx::RefPtr<vx::Sprite>, salonspa::kFaceProbes> faceProbes;
    std::array<vx::RefPtr<vx::Sprite>, salonspa::kEyeDirtProbes> eyeDirtProbes;
    std::array<vx::RefPtr<vx::Sprite>, salonspa::kPimples> pimpleSprites, pimpleRings;
    std::array<vx::RefPtr<vx::Sprite>, salonspa::kDrops> dropSprites;
    std::array<vx::RefPtr<vx::Sprite>, salonspa::kHairs> eyebrowHairs;
    std::array<vx::RefPtr<vx::Sprite>, salonspa::kDirtMasks> dirtMasks;
    std::array<vx::RefPtr<vx::Sprite>, salonspa::kPairs> plates, leftCucumbers, rightCucumbers;
    std::array<vx::RefPtr<vx::Sprite>, salonspa::kPages> pageDots, currentPageDots;
    vx::RefPtr<vx::Layer> toolPanel;
    vx::RefPtr<vx::Sprite> panelBar;
    vx::RefPtr<vx::MenuItemImage> nextArrow, prevArrow;
    vx::RefPtr<vx::Menu> pageMenu;
    std::array<vx::RefPtr<vx::Sprite>, 2> faceWashBottles, masks, maskBrushes;
    vx::RefPtr<vx::Sprite> towel, shower, pimpleRemover, markRemover, darkCircleRemover, tweezer;
    vx::RefPtr<vx::Sprite> creamJar, blusherBox, blusher, applicatorHand, toolProbe;
    vx::RefPtr<vx::Sprite> brushStamp;  // one stamp, drawn at every point of a stroke
    vx::RefPtr<vx::ParticleSystem> showerParticle, toolCompleteParticle, phaseCompleteParticle;
    vx::RefPtr<vx::ParticleSystem> talkParticle, pimpleParticle;
    vx::RefPtr<vx::Sprite> homeButton, nextButton;
    vx::RefPtr<vx::EventListenerTouchOneByOne> touchListener;
    vx::RefPtr<vx::EventListenerKeyboard> keyListener;

    // --- state --------------------------------------------------------------------------
    vx::Vec2 touchPoint;
    int currentPage = 0;
    int currentTool = 0;
    int lastWash = 0;
    unsigned loopSoundId = 0;
    bool leftEyeCovered = false, rightEyeCovered = false;
    bool stepDone[salonspa::kSteps] = {};
    int maskSet = 0;
    int liftedBottle = -1;
    int chosenPair = -1;
    int wipedDrops = 0, showerTicks = 0, hairsPicked = 0, blushRubs = 0;
    // Per-sprite marks.
    bool bubbleShown[salonspa::kBubbles] = {};
    int pimpleStage[salonspa::kPimples] = {};
    int hairMark[salonspa::kHairs] = {};
    bool leftPlaced[salonspa::kPairs] = {}, rightPlaced[salonspa::kPairs] = {};
    int brushState[2] = {salonspa::kBrushFresh, salonspa::kBrushFresh};
    int darkCircleCopied = 0;
    // Stamps drawn into the render targets this visit (tests and the benchmark read it).
    long stampsDrawn = 0;

    // The brush of the mask set on show.
    vx::Sprite* currentBrush() const { return maskBrushes[maskSet == 1 ? 1 : 0].get(); }
    vx::Sprite* currentMask() const { return (maskSet == 1 ? blueMask : greenMask).get(); }
    // The face area: the green mask's box.
    vx::Rect faceArea() const;
    // A design point under the design factors, lowered by the tall-screen offset.
    static vx::Vec2 lowered(const vx::Vec2& design);
    static vx::Vec2 scaled(const vx::Vec2& design);

  private:
    template <class T, class... Args>
    friend T* vx::createAutoreleased(Args&&... args);
    SpaView();

    void buildFace();
    void buildOverlays();
    void buildPanel();
    void buildEffects();
    void popIn(vx::Node* node);
    void bottleBack();
    void jarBack();
    void parkHand();
    void voiceFor(int step, const char* voice);
    void sendBack(vx::Sprite* tool, const vx::Vec2& spot, const std::string& picture);

    // Touch-began's tools, tried in order; true when one took the touch.
    bool pickBottle();
    bool pickHand();
    bool pickTowel();
    bool pickShower();
    bool pickBrush();
    bool pickPimpleRemover();
    bool pickMarkRemover();
    bool pickDarkCircleRemover();
    bool pickTweezer();
    bool pickBlusher();
    bool pickCream();
    bool pickCucumber();
    void moveTowel(vx::Touch* touch, vx::Event* event);
    void moveBrush(vx::Touch* touch, vx::Event* event);
    void movePimpleRemover(vx::Touch* touch, vx::Event* event);
    void moveMarkRemover(vx::Touch* touch, vx::Event* event);
    void moveCucumber(bool left);
    void moveDarkCircleRemover(vx::Touch* touch, vx::Event* event);
    void moveTweezer(vx::Touch* touch, vx::Event* event);
    void moveCream(vx::Touch* touch, vx::Event* event);
    void moveBlusher(vx::Touch* touch, vx::Event* event);
    void putToolBack();
};
