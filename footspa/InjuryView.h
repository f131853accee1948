#pragma once
// Leg injury care, the foot spa's first level: a pair of legs with dirt,
// three laser injuries, two cuts and painted, overgrown toe nails, a paged
// tray of tools along the bottom edge, and the settings panel that leads home
// or on to leg decoration.
//
// Entering wipes every toe painting of leg decoration. Touches work at once;
// the keypad switch comes on after 2 s (the back key does nothing). The tray
// shows pages 0, 2 and 3; page 1 (laser, ear bud, bandages) is never paged
// to, and its four tasks start done.
//
// A tool is taken up from the tray page in view at touch-began, works on
// every move while it is held (one tool at a time: the scene listens to one
// finger) and goes back to its tray place at touch-ended unless finishing its
// task put it back already. When the soap, shower, towel, remover, nail file
// and both masks are done, the closing burst plays and the panel's next
// button pulses.
//
// The code is split by concern: set-up (InjuryView.cpp), the tray
// (InjuryViewTray.cpp), taking up and putting back (InjuryViewTouch.cpp),
// the tools at work and completion (InjuryViewTools.cpp); the tables live in
// InjuryViewData. Members keep the names the game's documents give them
// (numbered ones from 1, as the game counts them); tests read them.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "footspa/InjuryViewData.h"

namespace vx {
class Scene;
}
class HintAnimation;
class ParticleSetup;
class SettingPanel;

class InjuryView : public vx::Layer {
  public:
    static vx::Scene* scene();
    static InjuryView* create();
    ~InjuryView() override;
    bool init() override;

    void onKeyReleased(int keyCode, vx::Event* event) override {}
    bool onTouchBegan(vx::Touch* touch, vx::Event* event) override;
    void onTouchMoved(vx::Touch* touch, vx::Event* event) override;
    void onTouchEnded(vx::Touch* touch, vx::Event* event) override;
    // A touch the system takes away (the app leaving the screen) ends as a
    // lift: a lift here only puts the tool back, so nothing is left in the
    // hand with its loop playing and the panel hidden.
    void onTouchCancelled(vx::Touch* touch, vx::Event* event) override { onTouchEnded(touch, event); }

    // Starts (or restarts) the water drops, each with a delay of its own.
    void setDropAnimation();
    void WelcomeSound();
    void setTouchON();
    void key_back_stop();
    // --- the tray -----------------------------------------------------------------
    // Both arrows' callback; the sender's tag tells which.
    void menu_Action(vx::Ref* item);
    // Every frame: off page 0 the drops are gone and the towel dimmed.
    void touchOn();

    static constexpr const char* kDropAnimationKey = "setDropAnimation";

    // --- taking up and putting back ---------------------------------------------------
    // Brings the hand tray in, to take a bandage back.
    void TrayAction();
    // The legs drawn into maskTexture as they are now, when a snapshot is due
    // (the two are one operation under two names).
    void setRenderTexture();
    void setGreenRenderTexture();
    // The removal hint on each bandage lying on its own cut.
    void baindageRemoveAction();
    // The shower put back and the drops started.
    void showerTouchEnd();
    // maskTexture emptied.
    void clear();
    void laserSoundStop();
    void shop_drop_wokring() {}

    // --- the tools at work ----------------------------------------------------------------
    // Rinsing the dirt without a full soaping: the foam goes, the towel may be used.
    void setShower();
    // Re-arm callbacks of the rubbing sounds.
    void soapSoundStop();
    void towelSoundStop();
    void budSoundStop();
    void polishSoundStop();
    void nailFileSoundStop();
    void setSndMask();
    void check_LaserInjury();
    void check_BudAction();
    void baindage1Touch();
    void baindage2Touch();
    void baindageDoneAction();
    // A mask finished or let go: it fades out, then maskTexture is emptied.
    void clearRenderTexture();
    void clearGreenRenderTexture();
    // --- completion ------------------------------------------------------------------------
    // Nothing until every task is done; then, once, the closing burst.
    void PhaseComplete();
    // One praise voice at random.
    void Appreciation();

    // --- the scene layer's children -------------------------------------------------
    vx::RefPtr<vx::Layer> mainLayer;
    vx::RefPtr<HintAnimation> hintLayer;
    vx::RefPtr<SettingPanel> settingPanel;
    vx::RefPtr<vx::Sprite> imgCheckPoint[injury::kCheckPoints];

    // --- the legs (children of mainLayer) -------------------------------------------
    vx::RefPtr<vx::Sprite> imgBackground;
    vx::RefPtr<vx::Sprite> imgLeg;
    vx::RefPtr<vx::Sprite> imgCut1Back, imgCut1, imgCut2Back, imgCut2;
    vx::RefPtr<vx::Sprite> imgDirt;
    vx::RefPtr<vx::Sprite> ImgLegLaserInjury[injury::kLaserInjuries + 1];
    vx::RefPtr<vx::Sprite> imgNailPart2[injury::kNails + 1];
    vx::RefPtr<vx::Sprite> imgNailPart1[injury::kNails + 1];
    vx::RefPtr<vx::Sprite> imgNailPart3[injury::kNails + 1];

    // --- the tray ------------------------------------------------------------------
    vx::RefPtr<vx::Sprite> imgToolPanel;
    vx::RefPtr<vx::Layer> trayLayer;
    vx::RefPtr<vx::MenuItemImage> leftArrowItem, rightArrowItem;
    vx::RefPtr<vx::Sprite> imgSoapBoxBack, imgSoapBoxFront, imgSoap, imgShower, imgTowel;
    vx::RefPtr<vx::Sprite> imgLaser, imgBottle, imgBud, imgPlate, imgPlateShadow, imgBandage1, imgBandage2;
    vx::RefPtr<vx::Sprite> imgRemover, imgNailFile, imgScrub1, imgScrub2, imgShowerCopy;
    int trayPage = 0;  // only 0, 2 and 3 occur
    int lastTrayPage = 0;
    // The tray tools in the order of the tray table (injury::TrayTool).
    vx::Sprite* trayTool(int k) const { return (this->*trayMembers[k]).get(); }

    // --- tools, effects and hints (children of mainLayer) ----------------------------
    vx::RefPtr<vx::Sprite> imgIndicationHand;
    vx::RefPtr<vx::Sprite> imgUseTool[injury::kUseTools + 1];
    vx::RefPtr<vx::Sprite> imgShowerDummy, imgSoapDot, imgToolDot, imgTowelDummy;
    vx::RefPtr<vx::ParticleSystem> bubbleParticle;
    vx::RefPtr<vx::Sprite> imgFoam[injury::kFoam + 1];
    vx::RefPtr<vx::ParticleSystem> showerParticle;
    vx::RefPtr<vx::Sprite> imgDrop[injury::kDrops + 1];
    vx::RefPtr<vx::Sprite> imgHandTray, imgHandTrayBandage1, imgHandTrayBandage2, imgBandageDot;
    vx::RefPtr<vx::Sprite> imgRemoverHint[injury::kNails + 1];
    vx::RefPtr<vx::Sprite> imgFileHint[injury::kNails + 1];
    vx::RefPtr<vx::ParticleSystem> pinkNailParticle;
    vx::RefPtr<vx::Sprite> imgFileTip;
    vx::RefPtr<vx::ParticleSystem> yellowNailParticle;
    vx::RefPtr<vx::Sprite> imgPinkMask, imgGreenMask;
    // Owned here as well as by mainLayer, so it goes with the scene.
    vx::RefPtr<vx::RenderTarget> maskTexture;
    vx::RefPtr<vx::Sprite> imgEraser;
    vx::RefPtr<ParticleSetup> particleLayer;
    vx::RefPtr<vx::Sprite> imgInjuryHint[injury::kInjuryHintCount + 1];

    // --- plain state ------------------------------------------------------------------
    int layoutOffsetY = 0;  // never changes
    int laserInjuryOpacity[injury::kLaserInjuries + 1] = {};
    int cutOpacity[injury::kCuts + 1] = {};
    bool taskDone[injury::kTasks] = {};
    int nailsDone = 0;  // nails the remover has cleaned
    // Rubbing-sound throttles: 1 while the sound may not start again.
    int soapSoundOn = 0, towelSoundOn = 0, budSoundOn = 0, polishSoundOn = 0, fileSoundOn = 0;
    bool maskSoundOn = false;
    unsigned loopSoundId = 0;  // the shower's looping sound
    unsigned maskSoundId = 0;
    int laserSoundOn = 0;  // the looping laser sound was started

    // Held from the take-up to the release (or the task's end); the moved
    // byte of each pair tells the release which tool to put back.
    bool soapHeld = false, soapMoved = false;
    bool showerHeld = false, showerMoved = false;
    bool towelHeld = false, towelMoved = false;
    bool laserHeld = false, laserMoved = false;
    bool budHeld = false, budMoved = false;
    bool bandageHeld = false, bandageMoved = false;
    bool removerHeld = false, removerMoved = false;
    bool fileHeld = false, fileMoved = false;
    bool pinkMaskHeld = false, pinkMaskMoved = false;
    bool greenMaskHeld = false, greenMaskMoved = false;

    bool foamReady = false;  // every foam spot was filled: the shower may count
    bool maskSnapshotDue = false;
    bool laserFinished = false, budFinished = false;
    int nailFiled[injury::kNails + 1] = {};
    bool fileFinished = false;

    // 0 idle, 1 taken from the tray while a cut is open, 2 placed or put
    // back, 3 lying on its cut with the removal hint.
    int bandage1State = 0, bandage2State = 0;
    bool bandage1Touchable = false, bandage2Touchable = false;
    bool bandage1Removing = false, bandage2Removing = false;
    int bandage1OnCut1 = 0, bandage1OnCut2 = 0, bandage2OnCut1 = 0, bandage2OnCut2 = 0;

    // Voices played once a visit; the ear bud and the bandages share one.
    int cutVoicePlayed = 0, removerVoicePlayed = 0, fileVoicePlayed = 0;
    int pinkMaskVoicePlayed = 0, greenMaskVoicePlayed = 0;
    vx::Vec2 touchPoint;
    float foamX[injury::kFoam] = {};
    float foamY[injury::kFoam] = {};
    vx::Vec2 maskCheckPoint[injury::kCheckPointRoom];
    bool checkPointHit[injury::kCheckPoints] = {};
    // The delay each drop's cycles wait, as the last setDropAnimation drew it.
    float dropDelay[injury::kDrops + 1] = {};

    vx::RefPtr<vx::EventListenerKeyboard> keyListener;
    vx::RefPtr<vx::EventListenerTouchOneByOne> touchListener;

  private:
    // Set-up pieces, in the order the scene builds itself.
    void buildLegs();
    void buildTray();
    void buildHandHint();
    void buildTools();
    void buildCheckPoints();
    void buildLayers();

    // The drops stop, hide and go clear; the pending start is dropped; the
    // towel is dimmed.
    void endDrying();
    void pressArrow(vx::MenuItemImage* arrow, const char* selectedPicture);

    // Taking up and putting back (InjuryViewTouch.cpp).
    bool takeUp(const vx::Vec2& trayPoint, const vx::Vec2& point);
    void putBack();
    void releaseBandage();
    // A ring's pulse: after 0.1 s it fades in at `first`, then breathes
    // between `low` and `high` (times the node scale) forever.
    void hintPulse(vx::Sprite* ring, float first, float low, float high);
    // The soap's waiting pulse ends and the pointing hand goes.
    void soapStop();
    void voiceOnce(int& played, const char* voice);
    // A tray tool back in its place at the node scale.
    void backToTray(injury::TrayTool tool);
    // The bandage's wiggle on a cut, forever from its rest place.
    void wiggleOnCut(vx::Sprite* bandage, int cut);

    // The tools at work (InjuryViewTools.cpp); each is one move's work.
    void moveSoap(const vx::Vec2& layerPoint);
    void moveShower();
    void moveTowel();
    void moveLaser();
    void moveBud();
    void moveBandage();
    void moveRemover();
    void moveFile();
    void moveMask(bool green, const vx::Vec2& from, const vx::Vec2& to);
    void placeBandage(int bandage, int cut);
    void takeBandageOff(int bandage);
    void cleanCut(int cut);
    // The common start of every move: the panel's menu hides and the tool's
    // tray picture is lifted out (parked at scale 0).
    void lift(injury::TrayTool tool);
    void hideHint();
    // Plays `sound` unless its throttle is set, and re-arms it after `rearm`.
    void rubSound(int& throttle, const char* sound, float rearm, const char* key,
                  void (InjuryView::*rearmed)());
    // A small burst at a design point, 0.1 s from now.
    void burstAt(const vx::Vec2& design);
    void phaseCompleteAfter(float seconds);
    // A tool's sprite held in the hand: local z 50 at the node scale.
    void inHand(vx::Sprite* tool, const vx::Vec2& position, int z = injury::kInHandZ);

    // maskTexture's picture is drawn only over the snapshot it holds: it is
    // transparent everywhere else, so the frame comes out the same.
    void showMaskSnapshot(const vx::Rect& drawn);
    void emptyMaskTexture();

    static vx::RefPtr<vx::Sprite> InjuryView::*const trayMembers[injury::kTrayTools];
};
