/*
 * Builds frame lists and plays them on a sprite. An Animate takes its length from the Animation
 * once, in init; startWithTarget then finds the sprite, each update turns the elapsed time into a
 * frame index, and stop lets go of the sprite. The Animation is held by reference, not copied, so
 * actions made from the same one share its frames and delay.
 */
#include "engine/scene/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"

namespace vx {

Animation* Animation::create() {
    auto* a = new (std::nothrow) Animation();
    if (a) a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* a = create();
    if (!a) return nullptr;
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    addSpriteFrame(SpriteFrame::create(file));
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) _frames.emplace_back(frame);
}

// --- Animate -------------------------------------------------------------------

Animate* Animate::create(Animation* animation) {
    return createAutoreleased<Animate>(animation);
}

// The length is fixed here: 3 frames at 0.25 s and 2 loops last 1.5 s, and frames added to the
// animation later do not stretch it.
bool Animate::init(Animation* animation) {
    if (!animation) return false;
    _animation = animation;
    const unsigned loops = std::max(1u, animation->getLoops());
    return initWithDuration(animation->getDuration() * static_cast<float>(loops));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _sprite = dynamic_cast<Sprite*>(target);
    _shown = -1;
    _originalFrame = nullptr;
    if (_sprite && _animation->getRestoreOriginalFrame()) _originalFrame = _sprite->getSpriteFrame();
}

// The old frame goes back before _sprite is cleared, since it is set through that pointer.
void Animate::stop() {
    if (_sprite && _originalFrame && _animation->getRestoreOriginalFrame())
        _sprite->setSpriteFrame(_originalFrame);
    _sprite = nullptr;
    _originalFrame = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    updateAtTime(t, static_cast<double>(t) * _duration);
}

void Animate::updateAtTime(float t, double time) {
    const auto& frames = _animation->getFrames();
    if (!_sprite || frames.empty()) return;
    const int count = static_cast<int>(frames.size());
    const double delay = _animation->getDelayPerUnit();
    // At t = 1 the last frame is forced, as the modulo would wrap to frame 0. Before that, 3
    // frames at 0.25 s and time 1.0 give unit 4, so frame 1 of the second pass.
    int index = count - 1;
    if (t < 1.0f && delay > 0) {
        // Counted in seconds, with the same tolerance as action ends, so a
        // frame due at 0.4 s shows in the frame step that reaches 0.4 s.
        auto unit = static_cast<long long>(std::floor((time + kActionTimeTolerance) / delay));
        index = static_cast<int>(unit % count);
    }
    // Steps within one frame's delay leave the sprite alone; _shown starts at -1, so the first
    // step sets a frame.
    if (index == _shown) return;
    _shown = index;
    _sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)].get());
}

Animate* Animate::clone() const {
    return create(_animation.get());
}

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames;
    for (auto it = _animation->getFrames().rbegin(); it != _animation->getFrames().rend(); ++it)
        frames.push_back(it->get());
    Animation* reversed =
        Animation::createWithSpriteFrames(frames, _animation->getDelayPerUnit(), _animation->getLoops());
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(reversed);
}

}  // namespace vx
