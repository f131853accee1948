#pragma once
// A sticker: a sprite dragged with one finger, pinched to scale and twisted to
// rotate with two, and removed through its close button, a child sprite at
// its top-right corner.
//
// The sticker registers no listener: its owner feeds it the scene's touches
// through the four handlers, which do their own hit tests. Touch points are
// window coordinates (origin at the bottom left).
//
// Each sticker made with a close button takes the next number of the stored
// counter "GestureTag" as its tag (the close button gets the same), so all
// stickers of one picture can be found again under their parent.
//
// Entering and leaving the scene are empty for a sticker: the engine's own
// processing does not run, so actions and timers on it stay paused.
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/Event.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

class QELGestureSprite : public vx::Sprite {
  public:
    static constexpr const char* kTagKey = "GestureTag";
    static constexpr int kCloseButtonZ = 100;

    // Null when the picture cannot be had; no close button, no tag.
    static QELGestureSprite* create(const char* file);
    // With a close button; the counter moves on only when the sticker is made.
    static QELGestureSprite* create(const char* file, const char* closeFile);

    // Stores 0 under "GestureTag" (the next picture starts at 1).
    static void ReloadGestures();

    // For every tag 1..GestureTag: the close button of the parent's sticker
    // with that tag.
    void HideCloseButton();
    void ShowCloseButton();

    // The names are the other way round from their use.
    void SetMinScale(float scale) { _upperScale = scale; }  // largest scale a pinch may give
    void SetMaxScale(float scale) { _lowerScale = scale; }  // smallest scale a pinch may give
    float getUpperScaleLimit() const { return _upperScale; }
    float getLowerScaleLimit() const { return _lowerScale; }
    void SetScaleOff(bool off) { _scaleOff = off; }
    void SetRotateOff(bool off) { _rotateOff = off; }
    void SetMoveOff(bool off) { _moveOff = off; }
    void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
    bool isTouchEnabled() const { return _touchEnabled; }

    void RemoveParent();
    void registerWithTouchDispatcher() {}

    vx::Sprite* getCloseButton() const;
    bool isGrabbed() const { return _grabbed; }
    int getTouchCount() const { return _touchCount; }

    void touchesBegan(const std::vector<vx::Touch*>& touches, vx::Event* event);
    void touchesMoved(const std::vector<vx::Touch*>& touches, vx::Event* event);
    void touchesEnded(const std::vector<vx::Touch*>& touches, vx::Event* event);
    void touchesCancelled(const std::vector<vx::Touch*>& touches, vx::Event* event);

    void onEnter() override {}
    void onExit() override {}

  protected:
    QELGestureSprite();
    ~QELGestureSprite() override;

  private:
    void setCloseButtonsVisible(bool visible);
    void pinchAndTwist(const std::vector<vx::Touch*>& touches);
    void drag();

    bool _grabbed = true;
    int _touchCount = 0;
    vx::Vec2 _touchPoint;
    vx::RefPtr<vx::Touch> _firstTouch, _secondTouch;
    float _rotation = 0;
    vx::Vec2 _grabOffset;
    vx::Vec2 _moveTarget;
    float _upperScale = 1, _lowerScale = 0.5f;
    bool _scaleOff = false, _rotateOff = false, _moveOff = false;
    bool _touchEnabled = true;
    vx::RefPtr<vx::Sprite> _closeButton;
};
