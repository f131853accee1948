#pragma once
// The game's own timed actions: a sound, a picture change, a z-order or tag
// change, a fade of one skeleton slot and a change of skeleton animation, each
// as an action that can take its place in a sequence or a spawn.
#include <memory>
#include <string>

#include "engine/action/Actions.h"
#include "engine/base/Ref.h"
#include "skeleton/SkeletonNode.h"

// Plays one effect when it starts and stops that play (and only that one)
// when it stops: at the end of its time, or early with its target's actions.
class FxSoundAction : public vx::ActionInterval {
  public:
    static FxSoundAction* create(const std::string& file, float duration, int loop);
    bool init(const std::string& file, float duration, int loop);

    void startWithTarget(vx::Node* target) override;
    void stop() override;

    const std::string& getFileName() const { return _fileName; }
    unsigned int getID() const { return _soundId; }  // of the last start; 0 before
    int getIDD() const { return _loop; }             // the loop flag

    FxSoundAction* clone() const override;
    FxSoundAction* reverse() const override;  // the same sound

  private:
    std::string _fileName;
    unsigned int _soundId = 0;
    int _loop = 0;
};

// Shows another picture on its sprite `delay` seconds after it starts and
// lasts those seconds itself, so a chain of changes d1, d2, d3 shows its
// pictures at d1, d1 + d2 and d1 + d2 + d3. The change runs on the sprite as
// an action of its own: stopping only the chain leaves a change under way to
// happen; stopping the sprite's actions cancels it.
class FxImageChange : public vx::ActionInterval {
  public:
    static FxImageChange* create(const std::string& file, float delay);
    // The change happens at once (next frame); the action lasts nothing.
    static FxImageChange* create(const std::string& file);
    bool init(const std::string& file, float delay);
    bool init(const std::string& file);

    void startWithTarget(vx::Node* target) override;
    void stop() override;
    void updateAtTime(float t, double time) override;

    const std::string& getFileName() const { return _fileName; }

    FxImageChange* clone() const override;
    FxImageChange* reverse() const override;  // a clone

    // Where this action's clock stood at its latest step; the change it runs
    // on the sprite starts from there, so chains keep their times exactly.
    struct Clock {
        bool stepped = false;
        double time = 0;
        unsigned long long frame = 0;
    };

  private:
    std::string _fileName;
    std::shared_ptr<Clock> _clock;
};

// Base of the instant value setters: acts when it starts, lasts nothing.
class FxValueAction : public vx::ActionInterval {
  public:
    bool init(const unsigned int& value);
    // The stored value (the name is the game's own).
    const unsigned int& getFileName() const { return _value; }

  protected:
    unsigned int _value = 0;
};

// Sets the target's local z-order (as a signed int) when it starts.
class FxZorderLocal : public FxValueAction {
  public:
    static FxZorderLocal* create(const unsigned int& value);
    void startWithTarget(vx::Node* target) override;
    FxZorderLocal* clone() const override;
    FxZorderLocal* reverse() const override;  // a clone
};

// Sets the target's global z-order when it starts.
class FxZorderGlobal : public FxValueAction {
  public:
    static FxZorderGlobal* create(const unsigned int& value);
    void startWithTarget(vx::Node* target) override;
    FxZorderGlobal* clone() const override;
    FxZorderGlobal* reverse() const override;  // a clone
};

// Sets the target's tag when it starts.
class FxTagChange : public FxValueAction {
  public:
    static FxTagChange* create(const unsigned int& value);
    void startWithTarget(vx::Node* target) override;
    FxTagChange* clone() const override;
    FxTagChange* reverse() const override;  // a clone
};

// Fades one named slot of a skeleton target: alpha = t (in) or 1 - t (out).
// The slot is looked up at every step; a target that is no skeleton, or has
// no such slot, is left alone while the time still runs.
class FxSlotFade : public vx::ActionInterval {
  public:
    using vx::ActionInterval::initWithDuration;
    bool initWithDuration(float duration, const char* slotName);
    void update(float t) override;
    const std::string& getSlotName() const { return _slotName; }
    // A plain fade-out of the whole target node over the same time.
    vx::ActionInterval* reverse() const override;
    // The old-style copy entry; gives a copy.
    FxSlotFade* copyWithZone(void* zone) const { return clone(); }
    FxSlotFade* clone() const override = 0;

  protected:
    virtual float alphaAt(float t) const = 0;
    std::string _slotName;
};

class FxFadeInSlot : public FxSlotFade {
  public:
    static FxFadeInSlot* create(float duration, const char* slotName);
    FxFadeInSlot* clone() const override;

  protected:
    float alphaAt(float t) const override { return t; }
};

class FxFadeOutSlot : public FxSlotFade {
  public:
    static FxFadeOutSlot* create(float duration, const char* slotName);
    FxFadeOutSlot* clone() const override;

  protected:
    float alphaAt(float t) const override { return 1 - t; }
};

// Base of the two animation actions: they act on the skeleton given at
// creation, whatever node runs them, and keep it alive until they go.
class FxSkeletonAction : public vx::ActionInterval {
  public:
    bool initWithAniamtion(vx::skel::SkeletonNode* skeleton, const char* animationName, bool loop);
    vx::skel::SkeletonNode* getSkeleton() const { return _skeleton.get(); }
    const std::string& getAnimationName() const { return _animationName; }
    bool getLoop() const { return _loop; }

  protected:
    vx::RefPtr<vx::skel::SkeletonNode> _skeleton;
    std::string _animationName;
    bool _loop = false;
};

// Puts the skeleton in its set-up pose and sets the animation on track 0.
class FxSetAnimation : public FxSkeletonAction {
  public:
    static FxSetAnimation* create(vx::skel::SkeletonNode* skeleton, const char* animationName, bool loop);
    void update(float t) override;
    FxSetAnimation* clone() const override;
    FxSetAnimation* reverse() const override;  // a clone
};

// Queues the animation on track 0, after what plays there now.
class FxAddAnimation : public FxSkeletonAction {
  public:
    static FxAddAnimation* create(vx::skel::SkeletonNode* skeleton, const char* animationName, bool loop);
    void update(float t) override;
    FxAddAnimation* clone() const override;
    FxAddAnimation* reverse() const override;  // a clone
};
