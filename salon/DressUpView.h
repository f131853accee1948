#pragma once
// The fourth series' dress-up: the dressed character in the middle, eleven
// tools on a paged panel at the right, the current tool's thumbnails on a
// paged panel at the left. Hair and sari are worn by a tap on a thumbnail,
// the nine kinds of jewellery by dragging a thumbnail onto the character; a
// hue slider tints the sari. Every choice goes into the look record, so the
// photo scene shows the same look. Once all eleven tools have been used in
// one visit a big burst and a closing voice play and the home button pulses.
// Home leads back to the hub, next to the photo scene.
#include <array>
#include <string>

#include "common/SpriteWithHue.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Slider.h"
#include "engine/scene/Sprite.h"
#include "salon/DressUpViewData.h"
#include "salon/SalonCharacter.h"
#include "salon/SalonShared.h"

namespace vx {
class Scene;
}
class HintAnimation;
class ParticleSetup;

class DressUpView : public vx::Layer {
  public:
    static vx::Scene* createScene();
    static DressUpView* create();
    ~DressUpView() override;
    bool init() override;

    bool onTouchBegan(vx::Touch* touch, vx::Event* event) override;
    void onTouchMoved(vx::Touch* touch, vx::Event* event) override;
    void onTouchEnded(vx::Touch* touch, vx::Event* event) override;
    // A touch the system takes away ends a drag as a missed drop: the piece
    // flies back to its thumbnail and nothing is worn.
    void onTouchCancelled(vx::Touch* touch, vx::Event* event) override;
    void onKeyReleased(int keyCode, vx::Event* event) override {}
    // Shows the hue slider for the sari only, set to its stored hue.
    void update(float dt) override;

    void valueChanged(vx::Ref* sender, vx::Slider::EventType event);
    void subZero();
    void nextAndPreviwsThumb();
    void mainPanleUPDown();
    void OFfMainbtn();
    void hint_work_hand();
    void all_tool_Last_work();
    void PhaseDone();
    void Appreciation();
    void bg_Paritlc();
    void Start_Vocal();
    void EnableTouch();
    void EnableKeyBack();
    void DisableTouch();
    void DisableKeyBack();
    void Touch_Method(float seconds);
    void HideUIBtn();
    void ShowUIBtn();
    void mainPanlescaleZero();
    void Entry_Sound();
    void Tap_Sound();
    void DoEyeRotation();
    void StopEyeRotation();

    // --- what tests and the desktop walk look at ---------------------------------
    const salon::SalonCharacter& character() const { return _character; }
    int currentTool() const { return _currentTool; }
    int toolPage() const { return _toolPage; }
    int thumbPage() const { return _thumbPage; }
    int wornByTool(int tool) const { return _wornByTool[tool]; }
    int pickedByTool(int tool) const { return _pickedByTool[tool]; }
    bool usedThisVisit(int tool) const { return _usedThisVisit[tool - 1]; }
    bool isPhaseDone() const { return _isPhaseDone; }
    bool isDragging() const { return _isDragging; }
    const vx::Vec2& dropPoint() const { return _dropPoint; }
    const vx::Vec2& eyeBallRest() const { return _eyeBallRest; }
    const vx::Vec2& lastTouch() const { return _lastTouch; }
    unsigned int promptVoiceId() const { return _promptVoiceId; }
    vx::Slider* hueSlider() const { return _hueSlider.get(); }
    HintAnimation* hintLayer() const { return _hintLayer.get(); }
    ParticleSetup* particleLayer() const { return _particleLayer.get(); }
    vx::Sprite* dressBackground() const { return _dressBackground.get(); }
    vx::Sprite* menuButton() const { return _menuButton.get(); }
    vx::Sprite* nextButton() const { return _nextButton.get(); }
    vx::Sprite* toolButton(int tool) const { return _toolButtons[tool].get(); }
    vx::Sprite* toolButtonSparkle(int tool) const { return _toolButtonSparkles[tool].get(); }
    vx::Sprite* toolDownArrow() const { return _toolDownArrow.get(); }
    vx::Sprite* toolUpArrow() const { return _toolUpArrow.get(); }
    vx::Sprite* thumbDownArrow() const { return _thumbDownArrow.get(); }
    vx::Sprite* thumbUpArrow() const { return _thumbUpArrow.get(); }
    vx::Sprite* thumbPanelFrame() const { return _thumbPanelFrame.get(); }
    // Row 0..11 (tool - 1, then the flower necklace), slot 0..10; null where
    // the row has no thumbnail.
    vx::Sprite* thumb(int row, int slot) const { return _thumbs[row][slot].get(); }
    vx::Sprite* thumbSparkle(int row, int slot) const { return _thumbSparkles[row][slot].get(); }
    vx::Sprite* twinkle(int k) const { return _twinkles[k].get(); }
    vx::Sprite* dragPicture() const;
    // The worn picture of a tool (the sari: its front).
    SpriteWithHue* wornPicture(int tool) const;
    const std::array<std::string, 9>& toolSparkleFiles() const { return _toolSparkleFiles; }
    vx::EventListenerTouchOneByOne* touchListener() const { return _touchListener.get(); }
    vx::EventListenerKeyboard* keyListener() const { return _keyListener.get(); }

  private:
    // --- set-up (DressUpView.cpp) ------------------------------------------------
    void buildPanels();
    void buildToolButtons();
    void buildThumbnails();
    void buildSlider();
    // The panels follow a restored slot (dressFromLookRecord's step).
    void restoreSlot(int slot, int item);
    vx::Vec2 slotPosition(salon::dressup::SlotList list, int slot) const;

    // --- tools and touch (DressUpViewTouch.cpp) ----------------------------------
    bool hits(vx::Node* node) const;
    void leave(vx::Sprite* button, bool home);
    void turnToolPage(int step);
    void chooseTool(int tool);
    void turnThumbPage(int step);
    // True when a thumbnail took the touch.
    bool touchThumbnails();
    void tapHair(int j);
    void tapSaree(int j);
    void startDrag(int j);
    void failedDrop();
    void resetHue(int tool);
    void wobble(vx::Node* thumbnail);
    void stopThumbs(int tool, int from, int to);
    void showWornThumb(int tool);
    void lockTouch(float seconds);
    void exitPulse(vx::Sprite* button);

    salon::SalonCharacter _character;
    vx::RefPtr<vx::Sprite> _dressBackground;
    std::array<vx::RefPtr<vx::Sprite>, 5> _twinkles;
    salon::Twinkles _twinkleNodes{};
    vx::RefPtr<HintAnimation> _hintLayer;
    vx::RefPtr<ParticleSetup> _particleLayer;
    vx::RefPtr<vx::Slider> _hueSlider;
    vx::RefPtr<vx::Sprite> _toolPanel, _toolPanelFrame, _toolDownArrow, _toolUpArrow;
    vx::RefPtr<vx::Sprite> _thumbPanel, _thumbPanelFrame, _thumbDownArrow, _thumbUpArrow;
    vx::RefPtr<vx::Sprite> _menuButton, _nextButton;
    std::array<vx::RefPtr<vx::Sprite>, salon::dressup::kToolCount + 1> _toolButtons;
    std::array<vx::RefPtr<vx::Sprite>, salon::dressup::kToolCount + 1> _toolButtonSparkles;
    std::array<std::string, 9> _toolSparkleFiles;
    vx::RefPtr<vx::Sprite> _thumbs[salon::dressup::kRowCount][salon::dressup::kRowSlots];
    vx::RefPtr<vx::Sprite> _thumbSparkles[salon::dressup::kRowCount][salon::dressup::kRowSlots];
    std::array<vx::Vec2, salon::dressup::kSlotCount> _thumbSlots, _sareeThumbSlots, _kandoroThumbSlots;

    int _currentTool = 1;
    int _toolPage = 1;
    int _thumbPage = 0;
    int _wornByTool[50] = {};
    int _pickedByTool[50] = {};
    bool _usedThisVisit[salon::dressup::kToolCount] = {};
    bool _isPhaseDone = false;
    bool _isDragging = false;
    vx::Vec2 _dropPoint;
    vx::Vec2 _eyeBallRest;
    vx::Vec2 _lastTouch;
    unsigned int _promptVoiceId = 0;

    vx::RefPtr<vx::EventListenerTouchOneByOne> _touchListener;
    vx::RefPtr<vx::EventListenerKeyboard> _keyListener;
};
