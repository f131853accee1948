/*
 * Plays sounds, changes pictures, sets z-orders and tags, fades skeleton slots and switches
 * skeleton animations, each as an action. Sound, picture, z-order and tag work begins in
 * startWithTarget(); slot fades and skeleton animations do theirs in update(). A picture change is
 * split in two: FxImageChange only keeps the time, while the ImageChangeRun it starts on the
 * target swaps the picture, and the two share one Clock that the first writes and the second
 * reads. clone() goes back through create() with the stored parameters, so a copy carries no
 * running state such as a sound id or a clock.
 */
#include "common/FxActions.h"

#include <new>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/Animation.h"

using namespace vx;

namespace {

// Allocates without throwing and runs the given set-up; autoreleased, or null.
template <class T, class Init>
T* make(Init init) {
    T* action = new (std::nothrow) T();
    if (action && init(action)) {
        action->autorelease();
        return action;
    }
    // Also reached with a null action, on which delete does nothing.
    delete action;
    return nullptr;
}

// Serves as a stamp: updateAtTime() stores it in the clock and leadAt() compares it, to tell
// whether both actions stepped in the same frame.
unsigned long long currentFrame() {
    return Director::getInstance()->getTotalFrames();
}

// The picture change an FxImageChange runs on its sprite. An action run while
// the actions step takes its first step a frame later, from 0; this one
// starts where its FxImageChange's clock stands instead, so the change lands
// exactly `delay` after the FxImageChange started and chains do not drift.
class ImageChangeRun : public ActionInterval {
  public:
    static ImageChangeRun* create(ActionInterval* inner, std::shared_ptr<FxImageChange::Clock> clock) {
        return make<ImageChangeRun>([&](ImageChangeRun* a) {
            a->_inner = inner;
            a->_clock = std::move(clock);
            // A null inner action fails here before its duration is read, so create() returns
            // null.
            return inner && a->initWithDuration(inner->getDuration());
        });
    }

    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        // The inner action needs its target before step() can drive it, since it is run from here
        // and not by the target.
        _inner->startWithTarget(target);
    }

    void step(float dt) override {
        // The inner action's own first step counts as time zero, so it is spent on step(0) and the
        // lead follows as a second step. Later frames pass dt through unchanged.
        if (_firstTick) {
            _firstTick = false;
            _inner->step(0);
            const double lead = leadAt(currentFrame(), dt);
            if (lead > 0 && !_inner->isDone()) _inner->step(static_cast<float>(lead));
        } else {
            _inner->step(dt);
        }
    }

    // Asks the inner action because step() never advances this wrapper's own elapsed time.
    bool isDone() const override { return _inner->isDone(); }

    void stop() override {
        _inner->stop();
        ActionInterval::stop();
    }

    // The copy gets no clock, so leadAt() gives 0 and its inner action begins at time zero.
    ImageChangeRun* clone() const override { return create(_inner->clone(), nullptr); }
    ImageChangeRun* reverse() const override { return clone(); }

  private:
    // The FxImageChange's time now: its last step's time, plus this frame's
    // time when it has not stepped in this frame yet (or has ended).
    double leadAt(unsigned long long frame, float dt) const {
        // With no clock, or one that has not been stepped yet, there is no time to catch up.
        if (!_clock || !_clock->stepped) return 0;
        // Example: the clock reads 0.50 and dt is 0.016. If it was stamped in this frame the lead
        // is 0.50; if its last stamp is from the frame before, this frame's time is still to be
        // added and the lead is 0.516. Either order of stepping the two actions thus gives the
        // same moment.
        return _clock->frame == frame ? _clock->time : _clock->time + dt;
    }

    RefPtr<ActionInterval> _inner;
    std::shared_ptr<FxImageChange::Clock> _clock;
};

}  // namespace

// --- FxSoundAction ---------------------------------------------------------------

FxSoundAction* FxSoundAction::create(const std::string& file, float duration, int loop) {
    return createAutoreleased<FxSoundAction>(file, duration, loop);
}

bool FxSoundAction::init(const std::string& file, float duration, int loop) {
    if (!initWithDuration(duration)) return false;
    _fileName = file;
    _loop = loop;
    return true;
}

void FxSoundAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The duration is not handed to the audio engine; it ends the play only through stop(). Any
    // non-zero _loop loops the effect until then.
    _soundId = AudioEngine::getInstance().playEffect(_fileName, _loop != 0, 1.0f, 0.0f, 1.0f);
}

void FxSoundAction::stop() {
    ActionInterval::stop();
    // An id of 0 means there is no play to stop. The id is kept afterwards, so getID() still
    // answers for the last start.
    if (_soundId) AudioEngine::getInstance().stopEffect(_soundId);
}

FxSoundAction* FxSoundAction::clone() const {
    return create(_fileName, _duration, _loop);
}

FxSoundAction* FxSoundAction::reverse() const {
    return clone();
}

// --- FxImageChange ---------------------------------------------------------------

FxImageChange* FxImageChange::create(const std::string& file, float delay) {
    return make<FxImageChange>([&](FxImageChange* a) { return a->init(file, delay); });
}

FxImageChange* FxImageChange::create(const std::string& file) {
    return make<FxImageChange>([&](FxImageChange* a) { return a->init(file); });
}

bool FxImageChange::init(const std::string& file, float delay) {
    const bool ok = initWithDuration(delay);
    if (ok) _fileName = file;
    return ok;
}

// Sets no duration, so _duration keeps the value the base class gave it, and startWithTarget()
// uses that as the delay.
bool FxImageChange::init(const std::string& file) {
    _fileName = file;
    return true;
}

void FxImageChange::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Each start gets a fresh clock. A change still under way from an earlier start holds the old
    // one through its shared_ptr, so restarting this action does not shift it.
    _clock = std::make_shared<Clock>();
    if (!target) return;
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithFile(_fileName);
    animation->setDelayPerUnit(0.1f);
    animation->setLoops(1);
    // Keeps the new picture on the sprite once the one-frame animation has ended.
    animation->setRestoreOriginalFrame(false);
    auto* change = Sequence::create(DelayTime::create(_duration), Animate::create(animation), nullptr);
    target->runAction(ImageChangeRun::create(change, _clock));
}

void FxImageChange::updateAtTime(float t, double time) {
    // There is no clock before the first start. The fraction t is not used, because the change has
    // to be placed in seconds.
    if (!_clock) return;
    _clock->stepped = true;
    _clock->time = time;
    _clock->frame = currentFrame();
}

void FxImageChange::stop() {
    ActionInterval::stop();
}

FxImageChange* FxImageChange::clone() const {
    return create(_fileName, _duration);
}

FxImageChange* FxImageChange::reverse() const {
    return clone();
}

// --- z-order and tag -------------------------------------------------------------

bool FxValueAction::init(const unsigned int& value) {
    _value = value;
    return true;
}

FxZorderLocal* FxZorderLocal::create(const unsigned int& value) {
    return createAutoreleased<FxZorderLocal>(value);
}

void FxZorderLocal::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The unsigned value is converted to int, so 4294967295 arrives as -1; that is how a negative
    // order is passed through this interface.
    if (target) target->setLocalZOrder(static_cast<int>(_value));
}

FxZorderLocal* FxZorderLocal::clone() const {
    return create(_value);
}

FxZorderLocal* FxZorderLocal::reverse() const {
    return clone();
}

FxZorderGlobal* FxZorderGlobal::create(const unsigned int& value) {
    return createAutoreleased<FxZorderGlobal>(value);
}

void FxZorderGlobal::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Goes straight from unsigned to float, so large values stay positive here, unlike the local
    // order. A float holds whole numbers exactly up to 16777216; 16777217 would be rounded to
    // that.
    if (target) target->setGlobalZOrder(static_cast<float>(_value));
}

FxZorderGlobal* FxZorderGlobal::clone() const {
    return create(_value);
}

FxZorderGlobal* FxZorderGlobal::reverse() const {
    return clone();
}

FxTagChange* FxTagChange::create(const unsigned int& value) {
    return createAutoreleased<FxTagChange>(value);
}

void FxTagChange::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Same conversion as for the local z-order: 4294967295 sets the tag -1.
    if (target) target->setTag(static_cast<int>(_value));
}

FxTagChange* FxTagChange::clone() const {
    return create(_value);
}

FxTagChange* FxTagChange::reverse() const {
    return clone();
}

// --- slot fades --------------------------------------------------------------------

bool FxSlotFade::initWithDuration(float duration, const char* slotName) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    // A std::string must not be built from a null pointer, so a null name is stored as an empty
    // one.
    _slotName = slotName ? slotName : "";
    return true;
}

void FxSlotFade::update(float t) {
    // The cast also gives null for a null target, so one test covers both cases.
    auto* skeleton = dynamic_cast<skel::SkeletonNode*>(_target);
    if (!skeleton) return;
    // At t = 0.25 a fade-in sets alpha 0.25 and a fade-out 0.75. The value is set outright, so
    // whatever alpha the slot had before is replaced.
    if (skel::Slot* slot = skeleton->findSlot(_slotName)) slot->setAlpha(alphaAt(t));
}

ActionInterval* FxSlotFade::reverse() const {
    return FadeOut::create(_duration);
}

FxFadeInSlot* FxFadeInSlot::create(float duration, const char* slotName) {
    return make<FxFadeInSlot>([&](FxFadeInSlot* a) { return a->initWithDuration(duration, slotName); });
}

FxFadeInSlot* FxFadeInSlot::clone() const {
    return create(_duration, _slotName.c_str());
}

FxFadeOutSlot* FxFadeOutSlot::create(float duration, const char* slotName) {
    return make<FxFadeOutSlot>([&](FxFadeOutSlot* a) { return a->initWithDuration(duration, slotName); });
}

FxFadeOutSlot* FxFadeOutSlot::clone() const {
    return create(_duration, _slotName.c_str());
}

// --- skeleton animations -----------------------------------------------------------

bool FxSkeletonAction::initWithAniamtion(skel::SkeletonNode* skeleton, const char* animationName, bool loop) {
    // A null skeleton is accepted and the action is still created; the update() methods test for
    // it and then do nothing.
    _skeleton = skeleton;
    _animationName = animationName ? animationName : "";
    _loop = loop;
    return true;
}

FxSetAnimation* FxSetAnimation::create(skel::SkeletonNode* skeleton, const char* animationName, bool loop) {
    return make<FxSetAnimation>(
        [&](FxSetAnimation* a) { return a->initWithAniamtion(skeleton, animationName, loop); });
}

void FxSetAnimation::update(float t) {
    if (!_skeleton) return;
    // The set-up pose comes first, so that bones and slots the new animation does not key do not
    // keep values left by the old one. Every update() call does this and restarts the animation,
    // whatever t is.
    _skeleton->setToSetupPose();
    _skeleton->setAnimation(0, _animationName, _loop);
}

FxSetAnimation* FxSetAnimation::clone() const {
    // The copy acts on the same skeleton node; the node itself is not cloned.
    return create(_skeleton.get(), _animationName.c_str(), _loop);
}

FxSetAnimation* FxSetAnimation::reverse() const {
    return clone();
}

FxAddAnimation* FxAddAnimation::create(skel::SkeletonNode* skeleton, const char* animationName, bool loop) {
    return make<FxAddAnimation>(
        [&](FxAddAnimation* a) { return a->initWithAniamtion(skeleton, animationName, loop); });
}

void FxAddAnimation::update(float t) {
    // Every update() call queues one more entry, whatever t is.
    if (_skeleton) _skeleton->addAnimation(0, _animationName, _loop, 0);
}

FxAddAnimation* FxAddAnimation::clone() const {
    return create(_skeleton.get(), _animationName.c_str(), _loop);
}

FxAddAnimation* FxAddAnimation::reverse() const {
    return clone();
}
