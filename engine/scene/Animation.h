#pragma once
// Frame animation: a list of sprite frames shown one after another, each for
// the same delay, repeated a number of times. The Animate action plays it on a
// sprite, which takes each frame's size. With restore-original-frame on, the
// sprite gets back the frame it showed before when the action stops.
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

namespace vx {

class Sprite;

class Animation : public Ref {
  public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);

    // A frame of the whole picture; a picture that cannot be had adds nothing.
    void addSpriteFrameWithFile(const std::string& file);
    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return _frames; }

    void setDelayPerUnit(float delay) { _delayPerUnit = delay > 0 ? delay : 0; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    // Times the frames play; 0 counts as 1.
    void setLoops(unsigned loops) { _loops = loops; }
    unsigned getLoops() const { return _loops; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    // One pass over the frames.
    float getDuration() const { return _delayPerUnit * static_cast<float>(_frames.size()); }

  private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> _frames;
    float _delayPerUnit = 0;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

// Lasts frames x delay x loops. Frame i of a pass shows from i x delay on: the
// first frame at the first step (t = 0), the last at the end. A target that is
// not a sprite only lets the time pass.
class Animate : public ActionInterval {
  public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animation* getAnimation() const { return _animation.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateAtTime(float t, double time) override;
    Animate* clone() const override;
    // The frames in the opposite order.
    Animate* reverse() const override;

  private:
    Animate() = default;
    template <class T, class... A>
    friend T* createAutoreleased(A&&...);

    RefPtr<Animation> _animation;
    RefPtr<SpriteFrame> _originalFrame;
    Sprite* _sprite = nullptr;
    int _shown = -1;
};

}  // namespace vx
