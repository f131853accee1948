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
// The code is split by concern: set-up (InjuryView.cpp), the tray
// (InjuryViewTray.cpp), touch (InjuryViewTouch.cpp); the tables live in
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
    int soapSoundOn = 0, budSoundOn = 0, polishSoundOn = 0;
    bool maskSoundOn = false;
    unsigned loopSoundId = 0;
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

    static vx::RefPtr<vx::Sprite> InjuryView::*const trayMembers[injury::kTrayTools];
};
