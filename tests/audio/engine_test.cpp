/*
 * The tests drive the process-wide audio engine and check its answers against its event log and
 * SDL_mixer's own channel state. Engine time moves only when step() feeds update() fixed 1/60 s
 * frames, so lengths are asserted to the exact frame without waiting. Two real WAV files are
 * written once for the suite, and a name that matches neither plays as timed silence. Each test
 * starts from a reset engine with names resolved into that directory, and the engine is shut down
 * before the directory is deleted.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

using namespace vx;
using Kind = AudioLogEntry::Kind;
namespace fs = std::filesystem;

namespace {

// Sixty steps make one second of engine time, so a 0.5 s sound ends on step 30.
constexpr float kStep = 1.0f / 60;

// A 16-bit stereo PCM WAV at the mixer's rate, so its decoded length is exact.
void writeWav(const fs::path& path, double seconds) {
    // The product is cut to whole frames: at a rate of 44100, 0.25 s gives 11025 frames, hence
    // 44100 data bytes.
    const std::uint32_t rate = MIX_DEFAULT_FREQUENCY, frames = std::uint32_t(rate * seconds);
    const std::uint32_t dataBytes = frames * 4;
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the host's byte order, which matches RIFF on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    out.write("RIFF", 4), u32(36 + dataBytes), out.write("WAVEfmt ", 8), u32(16);
    // In order: PCM, two channels, frame rate, bytes per second, bytes per frame, bits per sample.
    // The 4 here must agree with the 4 in dataBytes.
    u16(1), u16(2), u32(rate), u32(rate * 4), u16(4), u16(16);
    out.write("data", 4), u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        auto s = std::int16_t(3000 * std::sin(i * 0.05));
        u16(std::uint16_t(s)), u16(std::uint16_t(s));
    }
}

class Audio : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The driver has to be chosen before the first getInstance(), because the device opens
        // once per engine. The final 1 overrides a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/vx-audio-XXXXXX";
        assets = mkdtemp(tmpl);
        // SDL_mixer detects the format from the content, so WAV data under the
        // game's .mp3 names decodes for real.
        writeWav(assets / "Tap button.mp3", 0.5);
        writeWav(assets / "Girl's  laugh & clap .mp3", 0.25);
    }
    static void TearDownTestSuite() {
        AudioEngine::shutdown();
        fs::remove_all(assets);
    }
    void SetUp() override {
        // Besides stopping sounds, the tests rely on this to empty the log, return the frame count
        // to 0 and put both volumes back to 1. The resolver survives it: the exact-name test
        // resets between cases and still finds its files.
        audio().reset();
        audio().setFileResolver([](const std::string& name) { return (assets / name).string(); });
    }

    static AudioEngine& audio() { return AudioEngine::getInstance(); }
    static void step(int frames) {
        for (int i = 0; i < frames; ++i) audio().update(kStep);
    }
    // Entries keep their log order, so front() is the earliest of a kind and back() the latest.
    static std::vector<AudioLogEntry> entriesOf(Kind kind) {
        std::vector<AudioLogEntry> out;
        for (const auto& e : audio().log().entries())
            if (e.kind == kind) out.push_back(e);
        return out;
    }
    // The mixer channel a looping real sound landed on.
    static int onlyBusyChannel() {
        // Stays -1 when no channel is busy, which is also how tests show that silent sounds take
        // no channel. A paused channel still counts as busy, since Mix_Playing ignores pausing.
        int found = -1;
        for (int c = 0; c < AudioEngine::kChannels; ++c)
            if (Mix_Playing(c)) {
                EXPECT_EQ(found, -1) << "more than one channel busy";
                found = c;
            }
        return found;
    }

    // Static because the suite set-up runs without a fixture object; the resolver lambda can also
    // read it without a capture.
    static inline fs::path assets;
};

TEST_F(Audio, OpensADeviceOnTheDummyDriver) {
    EXPECT_EQ(audio().deviceDriver(), "dummy");
}

TEST_F(Audio, EveryPlayGetsAFreshNonZeroIdAndTheEmptyNameGetsZero) {
    // A set drops repeats, so a size of 6 after six plays proves that no id was given twice,
    // across both silent and real sounds.
    std::set<unsigned> ids;
    for (int i = 0; i < 5; ++i) ids.insert(audio().playEffect("Missing.mp3"));
    ids.insert(audio().playEffect("Tap button.mp3", true));
    EXPECT_EQ(ids.size(), 6u);
    EXPECT_FALSE(ids.count(0));

    // Starts after the missing-file plays, so it would hold only what the empty name reports.
    LogCapture capture;
    EXPECT_EQ(audio().playEffect(""), 0u);
    EXPECT_EQ(audio().playEffect("", true), 0u);
    EXPECT_EQ(audio().playingEffectIds().size(), 6u);
    EXPECT_TRUE(capture.lines().empty());
    // An empty name starts nothing, yet the request is still logged, with id 0.
    auto last = audio().log().lastPlayOf("");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->id, 0u);

    // Ids keep counting across a reset so that a held id never stops a new play.
    unsigned before = *ids.rbegin();
    audio().reset();
    unsigned after = audio().playEffect("Missing.mp3");
    EXPECT_GT(after, before);
    audio().stopEffect(before);
    EXPECT_TRUE(audio().isEffectPlaying(after));
}

TEST_F(Audio, OverlappingPlaysOfOneFileStopOnlyByTheirOwnId) {
    unsigned a = audio().playEffect("Shower.mp3", true);
    unsigned b = audio().playEffect("Shower.mp3", true);
    unsigned real1 = audio().playEffect("Tap button.mp3", true);
    unsigned real2 = audio().playEffect("Tap button.mp3", true);
    audio().stopEffect(a);
    audio().stopEffect(real1);
    // The survivors are expected in the order they were started, silent and real ones together.
    EXPECT_EQ(audio().playingEffectIds(), (std::vector<unsigned>{b, real2}));

    // 0, a stopped id, an ended id and an id never given are all harmless.
    unsigned shortOne = audio().playEffect("Put sound.mp3");
    // This name has no file, so the one-shot lasts exactly 60 frames and its id is stale after
    // this.
    step(60);
    ASSERT_FALSE(audio().isEffectPlaying(shortOne));
    for (unsigned id : {0u, a, real1, shortOne, 999999u}) audio().stopEffect(id);
    EXPECT_EQ(audio().playingEffectIds(), (std::vector<unsigned>{b, real2}));
    int c = onlyBusyChannel();
    EXPECT_GE(c, 0) << "the surviving real play lost its channel";

    // The first stop was for a. The caller passed only an id, so the file name must come from the
    // engine's own record.
    auto stop = entriesOf(Kind::StopEffect).front();
    EXPECT_EQ(stop.id, a);
    EXPECT_EQ(stop.file, "Shower.mp3");
}

TEST_F(Audio, StopAllEffectsLeavesTheMusic) {
    audio().playBackgroundMusic("MAIN  SCRREN.mp3", true);
    audio().playEffect("Powder.mp3", true);
    audio().playEffect("Tap button.mp3", true);
    audio().stopAllEffects();
    EXPECT_TRUE(audio().playingEffectIds().empty());
    EXPECT_EQ(onlyBusyChannel(), -1);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().backgroundMusicFile(), "MAIN  SCRREN.mp3");
    EXPECT_EQ(entriesOf(Kind::StopAllEffects).size(), 1u);
}

TEST_F(Audio, PausedEffectsHoldTheirPlaceUntilResumed) {
    unsigned oneShot = audio().playEffect("Missing.mp3");
    unsigned loop = audio().playEffect("Tap button.mp3", true);
    // Uses up 30 of the one-shot's 60 frames; the 29 after the resume bring it to 59, and one more
    // ends it.
    step(30);
    audio().pauseAllEffects();
    // Paused and playing exclude each other: a paused effect also drops out of playingEffectIds().
    EXPECT_TRUE(audio().isEffectPaused(oneShot));
    EXPECT_FALSE(audio().isEffectPlaying(loop));
    EXPECT_TRUE(audio().playingEffectIds().empty());
    EXPECT_TRUE(Mix_Paused(onlyBusyChannel()));

    step(600);  // paused time does not count
    unsigned fresh = audio().playEffect("Missing.mp3");
    EXPECT_TRUE(audio().isEffectPlaying(fresh)) << "a play after the pause is not paused";
    audio().resumeAllEffects();
    // With -1, Mix_Paused returns how many channels are paused.
    EXPECT_FALSE(Mix_Paused(-1));
    step(29);
    EXPECT_TRUE(audio().isEffectPlaying(oneShot));
    step(1);
    EXPECT_FALSE(audio().isEffectPlaying(oneShot));
    EXPECT_TRUE(audio().isEffectPlaying(loop));
    EXPECT_EQ(entriesOf(Kind::PauseAllEffects).size(), 1u);
    EXPECT_EQ(entriesOf(Kind::ResumeAllEffects).size(), 1u);
}

TEST_F(Audio, VolumesClampAndEffectsVolumeReachesPlayingChannels) {
    // NaN needs its own row because it fails both range comparisons, so a plain clamp could let it
    // through.
    struct Case {
        float in, out;
    } cases[] = {{0.5f, 0.5f}, {0, 0}, {1, 1}, {-2, 0}, {3, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        audio().setEffectsVolume(c.in);
        audio().setBackgroundMusicVolume(c.in);
        EXPECT_EQ(audio().getEffectsVolume(), c.out) << c.in;
        EXPECT_EQ(audio().getBackgroundMusicVolume(), c.out) << c.in;
        // A volume of -1 only queries. With a maximum of 128, 0.5 comes to 64.
        EXPECT_EQ(Mix_VolumeMusic(-1), std::lround(c.out * MIX_MAX_VOLUME)) << c.in;
    }

    audio().setEffectsVolume(1);
    // The last argument is the play's own gain: 1 * 0.5 * 128 gives 64, and halving the effects
    // volume gives 32. Each change is worked out from the gain again, not from the channel's
    // current volume.
    audio().playEffect("Tap button.mp3", true, 1, 0, 0.5f);
    int channel = onlyBusyChannel();
    ASSERT_GE(channel, 0);
    EXPECT_EQ(Mix_Volume(channel, -1), 64);
    audio().setEffectsVolume(0.5f);
    EXPECT_EQ(Mix_Volume(channel, -1), 32);
    audio().setEffectsVolume(0);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);

    auto changes = entriesOf(Kind::EffectsVolume);
    EXPECT_EQ(changes.back().volume, 0);
    // The log keeps the gain as requested, untouched by later changes to the effects volume.
    EXPECT_EQ(audio().log().lastPlayOf("Tap button.mp3")->gain, 0.5f);
}

TEST_F(Audio, MissingSoundsPlaySilenceForOneSecondOrLoopUntilStopped) {
    // Must exist before the first play, since the name is reported only once. No other test here
    // plays this name, so the report cannot have been used up earlier.
    LogCapture capture;
    unsigned oneShot = audio().playEffect("Other button.mp3");
    unsigned again = audio().playEffect("Other button.mp3");
    unsigned loop = audio().playEffect("laser.mp3", true);
    EXPECT_NE(oneShot, 0u);
    EXPECT_EQ(capture.count("Other button.mp3"), 1u) << "a missing name is reported once";
    EXPECT_EQ(onlyBusyChannel(), -1);

    auto play = audio().log().lastPlayOf("Other button.mp3");
    ASSERT_TRUE(play);
    EXPECT_TRUE(play->silent);
    // Of two plays with the same name, the later one is returned.
    EXPECT_EQ(play->id, again);

    step(59);
    EXPECT_TRUE(audio().isEffectPlaying(oneShot));
    step(1);
    EXPECT_FALSE(audio().isEffectPlaying(oneShot));
    EXPECT_FALSE(audio().isEffectPlaying(again));
    // Only the two one-shots end; the loop adds no entry. Both end on frame 60, logged in starting
    // order.
    auto ended = entriesOf(Kind::EffectEnded);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0].id, oneShot);
    EXPECT_EQ(ended[0].frame, 60u);

    step(600);
    EXPECT_TRUE(audio().isEffectPlaying(loop));
    audio().stopEffect(loop);
    EXPECT_TRUE(audio().playingEffectIds().empty());
}

TEST_F(Audio, NamesAreUsedExactlyAndRealFilesLastTheirDecodedLength) {
    struct Case {
        const char* name;
        bool real;
        // Real lengths follow from the files written at set-up: 0.5 s is 30 frames and 0.25 s is
        // 15. Missing names get 60.
        int frames;  // one-shot length in 1/60 s frames
    } cases[] = {
        {"Tap button.mp3", true, 30},
        {"Tap Button.mp3", false, 60},
        {"tap button.mp3", false, 60},
        {"Tap button.mp3 ", false, 60},
        {"Tap  button.mp3", false, 60},
        {"Girl's  laugh & clap .mp3", true, 15},
        {"Girl's laugh & clap .mp3", false, 60},
    };
    for (const Case& c : cases) {
        // Clears the previous case, so the log and the channel check concern this name alone.
        audio().reset();
        unsigned id = audio().playEffect(c.name);
        auto play = audio().log().lastPlayOf(c.name);
        ASSERT_TRUE(play) << c.name;
        EXPECT_EQ(play->silent, !c.real) << c.name;
        EXPECT_EQ(onlyBusyChannel() >= 0, c.real) << c.name;
        step(c.frames - 1);
        EXPECT_TRUE(audio().isEffectPlaying(id)) << c.name;
        step(1);
        EXPECT_FALSE(audio().isEffectPlaying(id)) << c.name;
        EXPECT_EQ(onlyBusyChannel(), -1) << c.name << ": the channel is freed on frame time";
    }
}

TEST_F(Audio, MusicPlaysReplacesAndStops) {
    audio().playBackgroundMusic("MAIN  SCRREN.mp3", true);
    step(600);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic("", true);  // plays nothing, changes nothing
    EXPECT_EQ(audio().backgroundMusicFile(), "MAIN  SCRREN.mp3");
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().backgroundMusicFile(), "");

    audio().playBackgroundMusic("LEVEL SCREEN.mp3", false);
    step(59);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    step(1);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    // Real music through the music decoder, replaced by another.
    audio().playBackgroundMusic("Tap button.mp3", true);
    EXPECT_FALSE(audio().log().lastPlayOf("Tap button.mp3")->silent);
    EXPECT_TRUE(Mix_PlayingMusic());
    // The new track has no file, so the decoder must fall silent although the engine reports music
    // playing.
    audio().playBackgroundMusic("LEVEL SCREEN.mp3", true);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(audio().backgroundMusicFile(), "LEVEL SCREEN.mp3");

    std::vector<Kind> kinds;
    for (const auto& e : audio().log().entries()) kinds.push_back(e.kind);
    // The second entry is the empty name, logged though it changed nothing. Replacing a track adds
    // no StopMusic.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PlayMusic, Kind::PlayMusic, Kind::StopMusic, Kind::PlayMusic,
                                        Kind::MusicEnded, Kind::PlayMusic, Kind::PlayMusic}));
}

TEST_F(Audio, LogRecordsEachOperationWithItsFrame) {
    audio().playBackgroundMusic("MAIN  SCRREN.mp3", true);
    step(3);
    unsigned id = audio().playEffect("Shower.mp3", true, 1.5f, -0.5f, 0.8f);
    step(2);
    audio().pauseAllEffects();
    audio().setEffectsVolume(0);
    audio().setBackgroundMusicVolume(0);
    step(1);
    audio().resumeAllEffects();
    audio().stopEffect(id);
    audio().stopAllEffects();

    // Frames add up from the steps above: 0, 3, 3 + 2 = 5, then 6. Both volumes are 1 until they
    // drop to 0 together on frame 5, so the volume column reads the same whichever of the two an
    // entry reports.
    struct Want {
        Kind kind;
        std::uint64_t frame;
        const char* file;
        unsigned id;
        float volume;
    } want[] = {
        {Kind::PlayMusic, 0, "MAIN  SCRREN.mp3", 0, 1},
        {Kind::PlayEffect, 3, "Shower.mp3", id, 1},
        {Kind::PauseAllEffects, 5, "", 0, 1},
        {Kind::EffectsVolume, 5, "", 0, 0},
        {Kind::MusicVolume, 5, "", 0, 0},
        {Kind::ResumeAllEffects, 6, "", 0, 0},
        {Kind::StopEffect, 6, "Shower.mp3", id, 0},
        {Kind::StopAllEffects, 6, "", 0, 0},
    };
    const auto& got = audio().log().entries();
    // Must be fatal, since the loop indexes want by the log's size.
    ASSERT_EQ(got.size(), std::size(want));
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(audioLogKindName(got[i].kind));
        EXPECT_EQ(got[i].kind, want[i].kind);
        EXPECT_EQ(got[i].frame, want[i].frame);
        EXPECT_EQ(got[i].file, want[i].file);
        EXPECT_EQ(got[i].id, want[i].id);
        EXPECT_EQ(got[i].volume, want[i].volume);
    }
    const auto& play = got[1];
    EXPECT_TRUE(play.loop);
    EXPECT_EQ(play.pitch, 1.5f);
    EXPECT_EQ(play.pan, -0.5f);
    EXPECT_EQ(play.gain, 0.8f);

    // Comes last because got and play may still refer to entries inside the log.
    audio().log().clear();
    EXPECT_TRUE(audio().log().entries().empty());
    EXPECT_FALSE(audio().log().lastPlayOf("Shower.mp3"));
}

}  // namespace
