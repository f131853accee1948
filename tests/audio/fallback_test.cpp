#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

using namespace vx;

// Its own program: the device opens once per engine, and this one must start
// from a driver that cannot open.
TEST(AudioStartUp, FallsBackToTheDummyDriverWhenTheConfiguredOneFails) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture capture;
    AudioEngine& audio = AudioEngine::getInstance();
    EXPECT_EQ(audio.deviceDriver(), "dummy");
    EXPECT_TRUE(capture.contains("trying the dummy driver"));
    unsigned id = audio.playEffect("Missing.mp3");
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(audio.isEffectPlaying(id));
    AudioEngine::shutdown();
}
