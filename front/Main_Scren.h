#pragma once
// The title screen: a blinking girl, the title, a play button that pops in
// and wobbles, a music switch that slides in, twinkles on the background, a
// privacy-policy link and the host's more-apps button. Play leads to the
// series chooser. Each arrival resets the fourth series' look record, starts
// the title music and voice, and applies the one-time banner squash.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace vx {
class Scene;
}
class MoreAppBTNCommon;
class ParticleSetup;

class Main_Scren : public vx::Layer {
  public:
    static constexpr int kTwinkleCount = 11;
    static constexpr const char* kScreenName = "velmora : Main_Scren";
    static constexpr const char* kTitleVoice = "velmora.mp3";
    static constexpr const char* kTitleMusic = "MAIN  SCRREN.mp3";
    static constexpr const char* kMusicOnPicture = "sound_on.png";
    static constexpr const char* kMusicOffPicture = "Setting_33.png";
    static constexpr const char* kPrivacyPath = "/home/privacy-policy";

    // A new scene holding one main menu (an empty scene if it fails).
    static vx::Scene* createScene();
    static Main_Scren* create();
    ~Main_Scren() override;
    bool init() override;

    // The address the privacy label opens: https, the host the build names,
    // and the page's path.
    static std::string privacyPolicyURL();

    void update(float dt) override;
    void onKeyReleased(int keyCode, vx::Event* event) override;
    bool onTouchBegan(vx::Touch* touch, vx::Event* event) override;
    void onTouchMoved(vx::Touch* touch, vx::Event* event) override;
    void onTouchEnded(vx::Touch* touch, vx::Event* event) override;

    // After `delay`: 1.2 avg, (sx, 1.2 sy), (1.2 sx, sy), (sx, 1.2 sy), avg,
    // each a scale-to of `duration`.
    void ShakingJelly(vx::Node* sprite, float duration, float delay);
    void bg_Paritlc();
    void Start_Vocal();
    void showCustomPopup();
    // Unschedules itself once the squash has been applied.
    void ViewScaleFirstTime(float dt);

    void EnableKeyBack();
    void DisableKeyBack();
    void EnableTouch();
    void DisableTouch();
    // Touch off now, on again `seconds` later (a pending switch-on is dropped).
    void Touch_Method(float seconds);
    void Touch_End_MovingSprite(vx::Sprite* sprite, const vx::Vec2& point);
    // Rotation 0, then a wobble of 5 degrees each way, 0.4 s a side, forever.
    void setRotateEffect(vx::Node* node, float angle);
    void Tap_Sound();
    void Entry_Sound();
    void EnableShareButton();
    void Create_PlayArea() {}

    // What tests and the chooser look at.
    vx::Sprite* playButton() const { return _playButton.get(); }
    vx::Sprite* musicSwitch() const { return _musicSwitch.get(); }
    vx::Sprite* title() const { return _title.get(); }
    vx::Sprite* girl() const { return _girl.get(); }
    vx::Sprite* background() const { return _background.get(); }
    vx::Sprite* twinkle(int i) const { return _twinkles[i].get(); }
    vx::Label* privacyLabel() const { return _privacyLabel.get(); }
    MoreAppBTNCommon* moreApps() const { return _moreApps.get(); }
    ParticleSetup* particles() const { return _particles.get(); }
    bool isTapLocked() const { return _tapLock; }
    unsigned int titleVoiceId() const { return _titleVoiceId; }
    vx::EventListenerTouchOneByOne* touchListener() const { return _touchListener.get(); }
    vx::EventListenerKeyboard* keyListener() const { return _keyListener.get(); }

  private:
    void resetFourthSeriesLook();
    void tapPlay();
    void tapMusic();
    void tapTitle();
    void leave();

    vx::RefPtr<ParticleSetup> _particles;
    vx::RefPtr<vx::Sprite> _background;
    vx::RefPtr<vx::Sprite> _twinkles[kTwinkleCount];
    vx::RefPtr<vx::Sprite> _musicSwitch;
    vx::RefPtr<vx::Sprite> _playButton;
    vx::RefPtr<vx::Sprite> _girl;
    vx::RefPtr<vx::Sprite> _title;
    vx::RefPtr<vx::Label> _privacyLabel;
    vx::RefPtr<MoreAppBTNCommon> _moreApps;
    vx::RefPtr<vx::EventListenerKeyboard> _keyListener;
    vx::RefPtr<vx::EventListenerTouchOneByOne> _touchListener;
    bool _tapLock = false;
    unsigned int _titleVoiceId = 0;
};
