/*
 * Runs the sparkle and background twinkles as endless action chains and picks a praise voice, all
 * from the engine's random generator. A sparkle repeats one fixed sequence, while the background
 * step calls itself again to draw a new twinkle, spot and rest.
 */
#include "salon/SalonShared.h"

#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"

namespace salon {

namespace {
constexpr float kPeak = 255;
}  // namespace

void runSparkleTwinkle(vx::Node* sparkle) {
    if (!sparkle) return;
    vx::Random& random = vx::rng();
    const float wait = 0.5f + 0.5f * random.unit();
    const float fadeIn = 1.0f + static_cast<float>(random.next() / 4294967296.0);
    const float fadeOut = 1.0f + 0.5f * random.unit();
    sparkle->runAction(vx::RepeatForever::create(vx::Sequence::create(
        vx::DelayTime::create(wait), vx::FadeTo::create(fadeIn, static_cast<uint8_t>(kPeak)),
        vx::FadeTo::create(fadeOut, 0))));
}

void backgroundTwinkleStep(vx::Node* layer, const Twinkles& twinkles) {
    if (!layer) return;
    vx::Random& random = vx::rng();
    vx::Node* twinkle = twinkles[random.below(static_cast<uint32_t>(twinkles.size()))];
    const float x = 100.0f + static_cast<float>(random.below(701));
    const float y = 100.0f + static_cast<float>(random.below(1101));
    // A null entry still takes its turn: nothing shows, but the timing and the next step go on.
    if (twinkle) {
        twinkle->setPosition(x, y);
        twinkle->setVisible(true);
    }
    const float rest = 1.0f + static_cast<float>(random.next() & 1u);
    // The last callback holds its own copy of the array, so the caller's may be a local. A round
    // lasts 2 or 3 s: 1 s shown, then the rest.
    layer->runAction(vx::Sequence::create(
        vx::DelayTime::create(1.0f), vx::CallFunc::create([twinkle] {
            if (twinkle) twinkle->setVisible(false);
        }),
        vx::DelayTime::create(rest),
        vx::CallFunc::create([layer, twinkles] { backgroundTwinkleStep(layer, twinkles); })));
}

const char* praiseVoice() {
    return (vx::rng().next() & 1u) ? "beautiful.mp3" : "awesome.mp3";
}

}  // namespace salon
