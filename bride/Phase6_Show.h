#pragma once
// The bride's photo show, the last scene of the series: the dressed bride in
// a photo set. The player picks one of three backgrounds and one companion
// (a prince, a witch or a horse) or none from pop-ups, switches six particle
// effects on and off from a row that slides in, and drags the bride and her
// companion about the set. Voices invite a choice and a picture. The menu
// button goes back to the bride hub; there is no next.
#include "bride/BrideCharacter.h"
#include "bride/Phase6_ShowData.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonNode.h"

namespace vx {
class Scene;
}
class ParticleSetup;

class Phase6_Show : public vx::Layer {
  public:
    static vx::Scene* createScene();
    static Phase6_Show* create();
    ~Phase6_Show() override;
    bool init() override;

    void update(float dt) override {}
    void onKeyReleased(int keyCode, vx::Event* event) override {}
    bool onTouchBegan(vx::Touch* touch, vx::Event* event) override;
    void onTouchMoved(vx::Touch* touch, vx::Event* event) override;
    void onTouchEnded(vx::Touch* touch, vx::Event* event) override;
    // A touch the system takes away ends as a lift: whoever was dragged stays
    // where the finger left them and the menu shows again.
    void onTouchCancelled(vx::Touch* touch, vx::Event* event) override { onTouchEnded(touch, event); }

    void create_bg_layer();
    void create_charcter_layer();
    void idel_animation();
    void HideSlotSubStr(vx::skel::SkeletonNode* skeleton);
    void Start_Vocal();
    void sound_main();
    void PlayVocal();
    void setVocal();
    void buttons_in();
    void buttons_out();
    void partical_two_method();
    void CallLevel();
    void CallNext() {}
    void EnabledKeyBack();
    void Touch_Enable();
    void Touch_Disable();
    void Tap_Sound();
    void Entry_Sound();
    // The camera routine for a camera button: the scene without its buttons
    // rendered into a 768 x 1024 picture, saved as "Image_Save.png" (RGB),
    // shown in the photo pop-up for 3 s and handed to the gallery.
    void TakePhoto();

    // --- what tests and the desktop walk look at ---------------------------------
    const BrideCharacter& character() const { return _bride; }
    vx::Sprite* background() const { return _background.get(); }
    vx::Sprite* menuButton() const { return _menu.get(); }
    vx::Sprite* brideTouchArea() const { return _touchArea.get(); }
    vx::Sprite* sideButton(show::SideButton b) const { return _sideButtons[b].get(); }
    // i = 1..6.
    vx::Sprite* effectButton(int i) const { return _effectButtons[i - 1].get(); }
    vx::ParticleSystem* effectSystem(show::EffectSystem s) const { return _systems[s].get(); }
    vx::skel::SkeletonNode* horse() const { return _horse.get(); }
    vx::skel::SkeletonNode* prince() const { return _prince.get(); }
    vx::skel::SkeletonNode* witch() const { return _witch.get(); }
    ParticleSetup* particleLayer() const { return _particles.get(); }
    vx::Sprite* captureFrame() const { return _captureFrame.get(); }
    vx::Layer* photoPopup() const { return _photoPopup.get(); }
    vx::Sprite* photoPicture() const { return _photoPicture.get(); }

    bool backgroundPopupOpen() const { return _bgPopupOpen != 0; }
    bool companionPopupOpen() const { return _companionPopupOpen != 0; }
    vx::Layer* backgroundPopup() const { return _bgPopup.get(); }
    vx::Layer* companionPopup() const { return _companionPopup.get(); }
    // Choice k = 1..3.
    vx::Sprite* backgroundChoice(int k) const { return _bgChoices[k - 1].get(); }
    vx::Sprite* backgroundClose() const { return _bgClose.get(); }
    // Prince, witch, horse at 0, 1, 2.
    vx::Sprite* cardFrame(int i) const { return _cardFrames[i].get(); }
    vx::Sprite* card(int i) const { return _cards[i].get(); }
    vx::Label* caption(int i) const { return _captions[i].get(); }
    vx::Sprite* noneButton() const { return _none.get(); }

    int dragged() const { return _dragged; }
    int sparkleCounter() const { return _sparkleCounter; }
    const vx::Vec2& touchPoint() const { return _touchPoint; }
    unsigned int praiseVoiceId() const { return _praiseId; }
    bool praiseBusy() const { return _praiseBusy != 0; }
    unsigned int repeatingVoiceId() const { return _voiceId; }

  private:
    // --- touch (Phase6_ShowTouch.cpp) --------------------------------------------
    bool tapMenu();
    void tapCompanionPopup();
    void tapBackgroundPopup();
    void tapButtons();
    void toggleEffect(int i);
    void pickDragged();
    bool hit(vx::Node* node) const;
    // Input off now, on after t seconds.
    void lockFor(float seconds);
    // The repeating voice every 12 s, the first after `delay`.
    void voiceEvery12From(float delay);
    void burstAt(vx::Node* node);

    // --- pop-ups (Phase6_ShowPopups.cpp) -------------------------------------------
    // Shrinks the pop-up away and takes it out of the scene once it is gone.
    void closePopup(vx::RefPtr<vx::Layer>& popup);
    void buildPhotoPopup();

    // --- set-up (Phase6_Show.cpp) ----------------------------------------------------
    vx::skel::SkeletonNode* createCompanion(const show::CompanionSkeleton& c);
    void playIdle(vx::skel::SkeletonNode* skeleton, const char* const moves[5]);

    float _tallOffset = 0;
    vx::RefPtr<vx::Sprite> _background;
    vx::Vec2 _touchPoint;
    vx::RefPtr<vx::skel::SkeletonNode> _horse, _prince, _witch;
    vx::RefPtr<vx::Sprite> _menu;
    int _dragged = show::kNone;
    vx::RefPtr<vx::Sprite> _touchArea;
    vx::RefPtr<vx::Sprite> _sideButtons[show::kSideButtonCount];
    vx::RefPtr<vx::Sprite> _effectButtons[show::kEffectCount];
    vx::RefPtr<vx::Sprite> _cardFrames[3];
    std::vector<vx::Vec2> _slots;
    vx::RefPtr<vx::ParticleSystem> _systems[show::kSystemCount];
    int _sparkleCounter = 0;

    vx::RefPtr<vx::Layer> _photoPopup;
    vx::RefPtr<vx::Sprite> _photoBack, _photoFrame, _photoPicture, _captureFrame;

    int _companionPopupOpen = 0;
    vx::RefPtr<vx::Layer> _companionPopup;
    vx::RefPtr<vx::Sprite> _companionBack, _cards[3], _none;
    vx::RefPtr<vx::Label> _captions[3];

    int _bgPopupOpen = 0;
    vx::RefPtr<vx::Layer> _bgPopup;
    vx::RefPtr<vx::Sprite> _bgBack, _bgFrame, _bgChoices[show::kBackgroundChoices], _bgTitle, _bgClose;

    ParticleSetup* particles() const { return _particles.get(); }
    vx::RefPtr<ParticleSetup> _particles;
    BrideCharacter _bride;

    unsigned int _praiseId = 0;
    int _praiseBusy = 0;
    unsigned int _voiceId = 0;

    vx::RefPtr<vx::EventListenerTouchOneByOne> _touchListener;
    vx::RefPtr<vx::EventListenerKeyboard> _keyListener;
};
