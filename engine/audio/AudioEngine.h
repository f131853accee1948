#pragma once
// Music and sound effects on SDL2_mixer, with a recording log.
//
// Whether a sound is still playing is decided on frame time, never by the
// mixer: update(dt) advances every play, and a one-shot ends once its length
// has passed. The mixer only makes it audible, so the same inputs give the
// same log on a real card, on SDL's dummy driver and with no device at all.
// A file that is missing or cannot be decoded plays as 1 s of silence.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioLog.h"

namespace vx {

class AudioEngine {
  public:
    static constexpr int kChannels = 32;
    static constexpr double kSilenceSeconds = 1.0;

    // Opens the device on first use: the configured SDL driver, then SDL's
    // dummy driver, else no device (everything still works, silently).
    static AudioEngine& getInstance();
    // The engine if something has used it yet, else null (the frame loop
    // advances sounds without opening a device for scenes that play none).
    static AudioEngine* existingInstance();
    // Ends the engine: stops every sound and closes the device. The next
    // getInstance() starts a new one. Call before SDL_Quit.
    static void shutdown();

    // Maps a name the game uses to a path to open. By default the file
    // utilities' lookup (bare name -> packaged assets; full paths as given).
    using FileResolver = std::function<std::string(const std::string& name)>;
    void setFileResolver(FileResolver resolver);

    // Music. An empty name plays nothing and leaves the current music alone.
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return _music.playing; }
    const std::string& backgroundMusicFile() const { return _music.file; }  // "" when none
    void setBackgroundMusicVolume(float volume);                            // clamped to 0..1
    float getBackgroundMusicVolume() const { return _musicVolume; }

    // Effects. Each play gets a new id, never 0; the empty name plays nothing
    // and returns 0. Pitch is recorded but not applied (the mixer cannot
    // resample). Pan -1 is left, 1 right; gain scales the effects volume.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);  // 0, ended and unknown ids do nothing
    void stopAllEffects();         // not the music
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);  // clamped to 0..1; applies to effects already playing
    float getEffectsVolume() const { return _effectsVolume; }

    bool isEffectPlaying(unsigned id) const;  // started, not stopped, not ended, not paused
    bool isEffectPaused(unsigned id) const;
    std::vector<unsigned> playingEffectIds() const;  // in play order; paused ones excluded

    // The frame loop calls this once at the start of every frame with that
    // frame's dt: it counts the frame and advances every unpaused play.
    void update(float dt);
    std::uint64_t frame() const { return _frame; }

    const AudioLog& log() const { return _log; }
    AudioLog& log() { return _log; }

    // Back to the start-up state (no sounds, volumes 1, frame 0, empty log)
    // for a fresh test. Ids keep counting, so an old id never matches a new play.
    void reset();

    // The SDL audio driver in use, or "" when running without a device.
    const std::string& deviceDriver() const { return _driver; }

    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

  private:
    AudioEngine();
    void openDevice();
    void closeDevice();

    struct Sound {
        void* chunk = nullptr;  // Mix_Chunk; null when silent
        double length = kSilenceSeconds;
    };
    const Sound& soundFor(const std::string& file);
    void applyVolume(int channel, float gain) const;
    void endMusic(AudioLogEntry::Kind how);
    AudioLogEntry entry(AudioLogEntry::Kind kind) const;

    struct Play {
        unsigned id;
        std::string file;
        bool loop;
        float gain;
        double length;
        double elapsed;
        bool paused;
        int channel;  // -1 when silent or when the mixer reused the channel
    };
    struct Music {
        std::string file;
        bool loop = false;
        bool playing = false;
        double length = 0;  // <= 0: unknown, runs until stopped
        double elapsed = 0;
        void* handle = nullptr;  // Mix_Music
    };

    FileResolver _resolver;
    std::unordered_map<std::string, Sound> _sounds;  // by path, decoded once; freed with the device
    std::vector<Play> _plays;                        // effects not yet stopped or ended
    unsigned _channelOwner[kChannels] = {};
    Music _music;
    float _musicVolume = 1;
    float _effectsVolume = 1;
    unsigned _lastId = 0;
    std::uint64_t _frame = 0;
    AudioLog _log;
    bool _open = false;
    bool _sdlAudioStarted = false;
    std::string _driver;
};

}  // namespace vx
