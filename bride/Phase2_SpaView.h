#pragma once
// The face spa: the bride's face fills the screen and the player works through
// the treatments laid out on an eight-page tool panel along the bottom edge
// (soap and shower, two clay masks, eye masks, nose strip, dark circles, brows,
// glow pack, powder). Each step sets a flag; when every flag is set the scene
// celebrates once and the next button pulses.
//
// The code is split by concern: set-up (Phase2_SpaView.cpp), panel paging,
// completion and the small members (Phase2_SpaViewPaging.cpp), the tools
// (Phase2_SpaViewTouch.cpp) and the painting of masks into the canvases
// (Phase2_SpaViewPaint.cpp); positions and the tool table live in
// Phase2_SpaViewData.
#include "bride/Phase2_SpaViewData.h"
#include "engine/base/Geometry.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"

namespace vx {
class ParticleSystem;
class RenderTarget;
class Scene;
class Sprite;
class Texture2D;
}  // namespace vx

class Phase2_SpaView : public vx::Layer {
  public:
    static vx::Scene* createScene();
    static Phase2_SpaView* create();
    ~Phase2_SpaView() override;
    bool init() override;

    // The shower rinse; runs from the first touch on.
    void update(float dt) override;
    void onKeyReleased(int keyCode, vx::Event* event) override;
    bool onTouchBegan(vx::Touch* touch, vx::Event* event) override;
    void onTouchMoved(vx::Touch* touch, vx::Event* event) override;
    void onTouchEnded(vx::Touch* touch, vx::Event* event) override;
    // A touch the system takes away ends as a lift: a lift only puts the tool
    // back (a piece already laid on an eye stays), so nothing is left in the
    // hand with its sound playing.
    void onTouchCancelled(vx::Touch* touch, vx::Event* event) override { onTouchEnded(touch, event); }

    // --- paging, completion, leaving -----------------------------------------
    void Next_Previous_Touch();
    void resetAllInNextPrev();
    void viewComplete();
    void navigateToLevel();
    void navigateToNext();
    void Start_Vocal();
    void Entry_Sound();
    void Tap_Sound();
    void EnabledKeyBack();
    void Touch_Enable();
    void Touch_Disable();
    // Prepare the mask canvas (the glow canvas): a snapshot of the face as it
    // looks now, laid over the picture the brush reveals. Once per tag-1 period.
    void reset();
    void reset2();
    void clear();
    void clear2();
    void EyeOpen();
    void hideUI();
    void showUI();
    void Hide_Water_Drops();

    // --- tools ----------------------------------------------------------------
    void toolBegan(int id, bool unused = false);
    void toolEnd(int id, bool all);
    void soundReset();
    void Show_Water_Drops();
    void Towel_Tool();
    void Draw_Render();
    void Draw_Render2();
    void checkCorrectEyeMask();
    void checkEyeMaskVisible();
    void eyeBlink();
    void EyeClose();
    void EnableFall();

    // --- what tests and the bench look at ------------------------------------
    int currentPage() const { return pageNo; }
    int currentTool() const { return selectedTool; }
    int covered() const { return coveredCount; }
    int shownBubbles() const { return bubbleCount; }
    int dropsStillOn() const { return dropsLeft; }
    int powderMoves() const { return powderStrokes; }
    bool isSoapInHand() const { return soapInHand; }
    // Step flags by name, for the completion test and its checks.
    struct Steps {
        bool soapDone, shower1Done, towel1Done, blueMaskDone, towel2Done, shower2Done, pimplesDone, marksDone,
            orangeMaskDone, towel3Done, shower3Done, eyeMaskDone, noseStripDone, darkCirclesDone,
            eyebrowsDone, glowPackDone, powderDone;
    };
    Steps steps() const;
    void setSteps(const Steps& s);

    vx::Sprite* tool(int id) const { return toolIcon[id]; }
    vx::Sprite* hand(int id) const { return toolInHand[id]; }
    vx::Sprite* nextArrow() const { return panelNextArrow; }
    vx::Sprite* prevArrow() const { return panelPrevArrow; }
    vx::Sprite* home() const { return homeButton; }
    vx::Sprite* next() const { return nextButton; }
    vx::Sprite* backgroundSprite() const { return background; }
    vx::Sprite* mask() const { return maskSprite; }
    vx::Sprite* glow() const { return glowPack; }
    vx::Sprite* brush() const { return maskBrush; }
    vx::Sprite* openEyes() const { return eyesOpen; }
    vx::Sprite* closedEyes() const { return eyesClosed; }
    vx::Sprite* leftEyeMask() const { return eyeMaskLeft; }
    vx::Sprite* rightEyeMask() const { return eyeMaskRight; }
    vx::Sprite* bubble(int i) const { return bubbles[i]; }
    vx::Sprite* mark(int i) const { return coverageMarks[i]; }
    vx::Sprite* drop(int i) const { return waterDrops[i]; }
    vx::Sprite* pimple(int i) const { return pimples[i]; }
    vx::Sprite* pimpleDot(int i) const { return pimpleDots[i]; }
    vx::Sprite* hairLeft(int i) const { return eyebrowHairsLeft[i]; }
    vx::Sprite* hairRight(int i) const { return eyebrowHairsRight[i]; }
    vx::Sprite* darkRight() const { return darkCircleRight; }
    vx::Sprite* darkLeft() const { return darkCircleLeft; }
    vx::Sprite* nose() const { return noseDirt; }
    vx::Sprite* strip() const { return noseStrip; }
    vx::Sprite* soapDirtSprite() const { return soapDirt; }
    vx::Sprite* blueDirt() const { return blueMaskDirt; }
    vx::Sprite* orangeDirt() const { return orangeMaskDirt; }
    vx::Sprite* showerProbeSprite() const { return showerProbe; }
    vx::Sprite* tip() const { return tipProbe; }
    vx::Layer* faceSprites() const { return faceLayer; }
    vx::Layer* page(int n) const { return pageLayer[n]; }
    vx::RenderTarget* maskTarget() const { return maskCanvas; }
    vx::RenderTarget* glowTarget() const { return glowCanvas; }
    vx::ParticleSystem* spray() const { return showerSpray; }

  private:
    template <class T, class... Args>
    friend T* vx::createAutoreleased(Args&&... args);
    Phase2_SpaView();

    // Set-up pieces, in the order the scene builds itself.
    void buildFace();
    void buildOverlays();
    void buildPanel();
    void buildTools();
    void buildEffects();

    // Touch-began: buttons and arrows (true when one took the touch), then the tools.
    bool buttonsAndArrows(const vx::Vec2& pagePoint);
    void toolsBegan(const vx::Vec2& pagePoint);
    void leaveAfterTap(vx::Sprite* button, void (Phase2_SpaView::*go)());
    void squash(vx::Node* node);
    void turnPage(int delta);
    bool arrowAnswers(vx::Sprite* arrow) const;

    // Tool pieces.
    void chooseSoap(int n);
    void showerPickUp(int id, const char* voice);
    void towelPickUp(int id);
    void clayMaskPickUp(bool blue);
    void glowPickUp();
    void rubSoap();
    void showerMove();
    void towelMove();
    void brushMove();
    void clayMaskComplete();
    void glowComplete();
    void rinseFoam();
    void rinseMask(bool blue);
    void eyePiecePickUp(int id);
    void eyePieceMove();
    void takeEyeMaskOff(bool left);
    void noseStripPickUp();
    void noseStripMove();
    void darkCirclePickUp();
    void darkCircleMove();
    void tweezersPickUp();
    void tweezersMove();
    void powderPickUp();
    void powderMove();
    void pimpleRemoverPickUp();
    void pimpleRemoverMove();
    void earBudPickUp();
    void earBudMove();
    void rubSound(const char* file);
    void smallBurst(const vx::Vec2& at);
    vx::Vec2 facePoint() const;
    vx::Rect faceArea() const;
    void hideDrops();
    void paintInto(vx::RenderTarget* canvas);
    void prepareCanvas(vx::RenderTarget* canvas, vx::Sprite* revealed, bool withGlow);
    void clearCanvas(vx::RenderTarget* canvas);
    void showOnlyOver(vx::RenderTarget* canvas, vx::Sprite* revealed);
    void restartUpdate();

    vx::Layer* dropLayer = nullptr;
    vx::Sprite* background = nullptr;
    vx::Vec2 touchPoint;
    vx::Sprite* homeButton = nullptr;
    vx::Sprite* nextButton = nullptr;
    int coveredCount = 0;
    int dropsLeft = 0;
    int masksTakenOff = 0;
    int maskedEyes = 0;
    int rubSoundBusy = 0;
    int browPromptSaid = 0, funnyVoiceSaid = 0, darkPromptSaid = 0, maskPromptSaid = 0, eyeMaskPromptSaid = 0;
    int maskPainted = 0;
    int foamReady = 0;
    int blueDirtCleared = 0, orangeDirtCleared = 0;
    unsigned int rubSoundId = 0;
    int bubbleCount = 0;
    int soapNo = 0;
    bool soapInHand = false;
    bool soapDone = false, shower1Done = false, towel1Done = false, blueMaskDone = false, towel2Done = false,
         shower2Done = false, pimplesDone = false, marksDone = false, orangeMaskDone = false,
         towel3Done = false, shower3Done = false, eyeMaskDone = false, noseStripDone = false,
         darkCirclesDone = false, eyebrowsDone = false, glowPackDone = false, powderDone = false;
    int powderStrokes = 0;
    vx::Layer* faceLayer = nullptr;
    vx::Layer* hintLayer = nullptr;
    vx::Sprite* eyeMaskLeft = nullptr;
    vx::Sprite* eyeMaskRight = nullptr;
    vx::Sprite* body = nullptr;
    vx::Sprite* face = nullptr;
    vx::Sprite* eyesBack = nullptr;
    vx::Sprite* eyeBall = nullptr;
    vx::Sprite* eyebrows = nullptr;
    vx::Sprite* eyesOpen = nullptr;
    vx::Sprite* eyesClosed = nullptr;
    vx::Sprite* headTowel = nullptr;
    vx::Sprite* lips = nullptr;
    vx::Sprite* glowPack = nullptr;
    vx::Sprite* noseStrip = nullptr;
    vx::Sprite* eyebrowHairsLeft[spa::kBrowHairs] = {};
    vx::Sprite* eyebrowHairsRight[spa::kBrowHairs] = {};
    vx::Sprite* darkCircleRight = nullptr;
    vx::Sprite* darkCircleLeft = nullptr;
    vx::Sprite* noseDirt = nullptr;
    vx::Sprite* soapDirt = nullptr;
    vx::Sprite* blueMaskDirt = nullptr;
    vx::Sprite* orangeMaskDirt = nullptr;
    vx::Sprite* maskSprite = nullptr;
    vx::Sprite* pimples[spa::kPimples] = {};
    vx::Sprite* pimpleDots[spa::kPimples] = {};
    vx::Sprite* pimpleAnims[spa::kPimples] = {};
    vx::Vec2 pimplePoints[8];
    vx::Sprite* coverageMarks[spa::kCoverageMarks] = {};
    vx::Vec2 coveragePoints[200];
    vx::Sprite* soapHand = nullptr;
    vx::Sprite* waterDrops[spa::kDrops] = {};
    vx::Vec2 dropPoints[20];
    vx::Sprite* bubbles[spa::kBubbles] = {};
    vx::Vec2 bubblePoints[200];
    vx::Sprite* panelBase = nullptr;
    vx::Sprite* panelNextArrow = nullptr;
    vx::Sprite* panelPrevArrow = nullptr;
    vx::Layer* pageLayer[spa::kPages + 1] = {};  // by page 1..8
    int pageNo = 1;
    int selectedTool = 0;
    vx::Sprite* toolIcon[100] = {};    // by tool id 1..36
    vx::Sprite* toolInHand[100] = {};  // by tool id
    unsigned int toolSoundId = 0;
    int leftEyeTool = 0, rightEyeTool = 0;
    vx::ParticleSystem* showerSpray = nullptr;
    vx::ParticleSystem* hairOilParticle = nullptr;
    vx::ParticleSystem* hairOilParticle2 = nullptr;
    vx::ParticleSystem* hairParticle = nullptr;
    vx::Texture2D* hairTexture = nullptr;
    vx::Sprite* tipProbe = nullptr;
    vx::Sprite* tipProbe2 = nullptr;
    vx::Sprite* showerProbe = nullptr;
    float releaseX = 0;
    bool fallBlocked = false;
    vx::Sprite* maskBrush = nullptr;
    vx::RenderTarget* maskCanvas = nullptr;
    vx::RenderTarget* glowCanvas = nullptr;
    vx::Vec2 strokeFrom, strokeTo;

    vx::EventListenerKeyboard* keyListener = nullptr;
};
