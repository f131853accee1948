/*
 * Plays music and effects through SDL_mixer, but keeps its own list of live plays, and update()
 * alone decides from that list when a one-shot ends. A play call resolves the name to a path,
 * loads the sound or takes it from the cache, claims a mixer channel, then stores a Play and a log
 * entry. Calls that act on running effects touch a channel only while _channelOwner still holds
 * that play's id; 0 marks an unclaimed channel. Music is a single separate slot. With no device
 * open no chunk is loaded, yet timing and logging run the same way.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace vx {

namespace {

using Kind = AudioLogEntry::Kind;

// Frame times are sums of float steps; a one-shot of 1 s must end on the 60th
// 1/60 s step, not on the 61st.
constexpr double kEndTolerance = 1e-6;

// A function-local static is built on the first call, so the engine does not depend on the order
// in which globals are initialised. Keeping a pointer here, not the engine itself, is what lets
// existingInstance() look without creating one.
std::unique_ptr<AudioEngine>& holder() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

// Also maps NaN to 0: the mixer takes these as integers.
float clampUnit(float v) {
    return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f;
}
float clampPan(float v) {
    // NaN fails both comparisons and lands on 0, the centre; -3 gives -1 and 3 gives 1.
    return v > -1 ? (v < 1 ? v : 1.0f) : (v <= -1 ? -1.0f : 0.0f);
}
// Scales 0..1 to the mixer's 0..128 and rounds to the nearest step, so 0.5 becomes 64. The clamp
// also keeps a negative value away from the mixer, which would take it as a query and change
// nothing.
int mixerVolume(float v) {
    return static_cast<int>(std::lround(clampUnit(v) * MIX_MAX_VOLUME));
}

// The header stores mixer objects as void* so that its users need no SDL headers; these helpers
// turn them back.
Mix_Chunk* chunkOf(void* p) {
    return static_cast<Mix_Chunk*>(p);
}
Mix_Music* musicOf(void* p) {
    return static_cast<Mix_Music*>(p);
}

// A trial open, closed again at once, which lets the callers log a missing file differently from
// one that cannot be decoded.
bool canOpen(const std::string& path) {
    if (path.empty()) return false;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

}  // namespace

// After shutdown() this builds a fresh engine, with the default resolver and ids counting from 1
// again, unlike after reset().
AudioEngine& AudioEngine::getInstance() {
    auto& engine = holder();
    if (!engine) engine.reset(new AudioEngine());
    return *engine;
}

AudioEngine* AudioEngine::existingInstance() {
    return holder().get();
}

// Destroying the engine runs closeDevice(), and references handed out by getInstance() dangle from
// here on.
void AudioEngine::shutdown() {
    holder().reset();
}

AudioEngine::AudioEngine() {
    // Bare names are packaged sounds; a name no asset root holds is opened as
    // given, fails, and plays silence.
    _resolver = [](const std::string& name) {
        std::string path = FileUtils::getInstance()->fullPathForFilename(name);
        return path.empty() ? name : path;
    };
    openDevice();
}

AudioEngine::~AudioEngine() {
    closeDevice();
}

// If both attempts fail, _open stays false. soundFor() then loads no chunks, so playEffect() never
// gets as far as choosing a channel.
void AudioEngine::openDevice() {
    // Decoders are loaded on demand as well; this only makes MP3 and Ogg ready early.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // SDL counts subsystem starts and picks the driver only on the first one. A failed attempt
    // must therefore undo its start, or the second attempt would keep the driver that has just
    // failed.
    auto tryOpen = []() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        // Two output channels, since panning needs a left and a right side.
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    };
    bool ok = tryOpen();
    if (!ok) {
        // Without a sound card SDL does not fall back by itself.
        logTag("audio", "cannot open the sound device (%s); trying the dummy driver", SDL_GetError());
        // Override priority is needed to win over a driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ok = tryOpen();
        // Drops the override once the attempt is over, so that a later openDevice() does not begin
        // with the dummy driver.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!ok) {
        logTag("audio", "no audio device (%s); running silent", SDL_GetError());
        // Balances Mix_Init here, because closeDevice() returns early when the device never
        // opened.
        Mix_Quit();
        return;
    }
    _open = true;
    _sdlAudioStarted = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    // SDL may return null, which a std::string cannot be built from.
    _driver = driver ? driver : "";
    // Raises the mixer's channel count to match _channelOwner, which has one slot per channel.
    Mix_AllocateChannels(kChannels);
    // The mixer marks a paused channel with SDL's tick count, so a pause while
    // the count is still 0 (within 1 ms of SDL starting) would be lost.
    while (SDL_GetTicks64() == 0) SDL_Delay(1);
    Mix_VolumeMusic(mixerVolume(_musicVolume));
}

// Tears down in reverse: playback stops first, then music and chunks are freed while the mixer is
// still open, and only then do the mixer and SDL's audio close. Clearing _open makes a second call
// do nothing.
void AudioEngine::closeDevice() {
    if (!_open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_music.handle) Mix_FreeMusic(musicOf(_music.handle));
    _music = Music{};
    for (auto& [path, sound] : _sounds)
        if (sound.chunk) Mix_FreeChunk(chunkOf(sound.chunk));
    _sounds.clear();
    _plays.clear();
    std::fill(std::begin(_channelOwner), std::end(_channelOwner), 0u);
    Mix_CloseAudio();
    Mix_Quit();
    if (_sdlAudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _sdlAudioStarted = false;
    _open = false;
    _driver.clear();
}

// An empty function makes names serve directly as paths. Cached sounds stay valid after a change,
// since the cache is keyed by the resolved path and not by the name.
void AudioEngine::setFileResolver(FileResolver resolver) {
    _resolver = std::move(resolver);
}

// Stamps the current frame, 0 before the first update(); the caller fills in the rest, and fields
// it leaves alone keep their defaults.
AudioLogEntry AudioEngine::entry(Kind kind) const {
    AudioLogEntry e;
    e.kind = kind;
    e.frame = _frame;
    return e;
}

// Failures are cached too, with no chunk and the silence length, so a bad file is logged once and
// not tried again until the cache is cleared. The returned reference survives later insertions,
// because an unordered_map does not move its elements.
const AudioEngine::Sound& AudioEngine::soundFor(const std::string& file) {
    std::string path = _resolver ? _resolver(file) : file;
    auto found = _sounds.find(path);
    if (found != _sounds.end()) return found->second;

    Sound sound;
    if (_open) {
        if (!canOpen(path)) {
            logTag("audio", "missing sound \"%s\": playing %g s of silence", file.c_str(), kSilenceSeconds);
        } else if (Mix_Chunk* chunk = Mix_LoadWAV(path.c_str())) {
            int frequency = 0, channels = 0;
            Uint16 format = 0;
            Mix_QuerySpec(&frequency, &format, &channels);
            // Mix_LoadWAV has already converted the samples to the device's format, so the length
            // comes from the device's spec, not the file's. At 44100 Hz, stereo, 16 bits, a second
            // takes 176400 bytes, and a chunk of 88200 bytes lasts 0.5 s.
            double bytesPerSecond = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
            sound.chunk = chunk;
            sound.length = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : kSilenceSeconds;
        } else {
            logTag("audio", "cannot decode \"%s\" (%s): playing %g s of silence", file.c_str(),
                   SDL_GetError(), kSilenceSeconds);
        }
    }
    return _sounds.emplace(std::move(path), sound).first->second;
}

// A gain of 0.5 under an effects volume of 0.5 gives 0.25, or 32 of 128. The mixer keeps a
// channel's volume between sounds, so it is set again for every play.
void AudioEngine::applyVolume(int channel, float gain) const {
    Mix_Volume(channel, mixerVolume(gain * _effectsVolume));
}

// ---- music ----

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    // Built up front but added last, once it is known whether the music can be heard.
    AudioLogEntry e = entry(Kind::PlayMusic);
    e.file = file;
    e.loop = loop;
    e.volume = _musicVolume;
    if (file.empty()) {
        e.silent = true;
        _log.add(std::move(e));
        return;
    }
    // Replacing music writes no StopMusic entry; the new PlayMusic is the only trace in the log.
    if (_music.handle) {
        Mix_HaltMusic();
        Mix_FreeMusic(musicOf(_music.handle));
    }
    // Starts out as a silent play, and only a successful start below fills in the handle and real
    // length. A missing one-shot thus ends after 1 s, while a missing loop counts as playing until
    // stopped.
    _music = Music{file, loop, true, kSilenceSeconds, 0, nullptr};

    if (_open) {
        std::string path = _resolver ? _resolver(file) : file;
        if (!canOpen(path)) {
            logTag("audio", "missing music \"%s\": playing %g s of silence", file.c_str(), kSilenceSeconds);
        } else if (Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromFile(path.c_str(), "rb"), 1)) {
            // Loaded from a stream so that the decoder follows the content, as
            // for effects, rather than the file name's extension.
            Mix_VolumeMusic(mixerVolume(_musicVolume));
            if (Mix_PlayMusic(music, loop ? -1 : 0) == 0) {
                _music.handle = music;
                // The mixer reports a negative length when it cannot tell; update() then never
                // ends the music.
                _music.length = Mix_MusicDuration(music);
            } else {
                logTag("audio", "cannot play music \"%s\" (%s)", file.c_str(), SDL_GetError());
                // The handle was never stored in _music, so nothing else would free it.
                Mix_FreeMusic(music);
            }
        } else {
            logTag("audio", "cannot decode music \"%s\" (%s): playing %g s of silence", file.c_str(),
                   SDL_GetError(), kSilenceSeconds);
        }
    }
    e.silent = _music.handle == nullptr;
    _log.add(std::move(e));
}

// Shared by an explicit stop and by the end of a one-shot; how tells them apart in the log. The
// entry is written before _music is cleared because it copies the file name from there. A stop
// with no music is logged too, with an empty name.
void AudioEngine::endMusic(Kind how) {
    AudioLogEntry e = entry(how);
    e.file = _music.file;
    e.loop = _music.loop;
    e.volume = _musicVolume;
    _log.add(std::move(e));
    if (_music.handle) {
        Mix_HaltMusic();
        Mix_FreeMusic(musicOf(_music.handle));
    }
    _music = Music{};
}

void AudioEngine::stopBackgroundMusic() {
    endMusic(Kind::StopMusic);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    _musicVolume = clampUnit(volume);
    if (_open) Mix_VolumeMusic(mixerVolume(_musicVolume));
    AudioLogEntry e = entry(Kind::MusicVolume);
    e.volume = _musicVolume;
    _log.add(std::move(e));
}

// ---- effects ----

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    AudioLogEntry e = entry(Kind::PlayEffect);
    e.file = file;
    e.loop = loop;
    e.volume = _effectsVolume;
    e.pitch = pitch;
    // The channel setup below uses these clamped values, so the log and the mixer agree.
    e.pan = clampPan(pan);
    e.gain = clampUnit(gain);
    // Returns before an id is taken, so empty names leave no gaps in the numbering.
    if (file.empty()) {
        e.silent = true;
        _log.add(std::move(e));
        return 0;
    }
    // When the counter wraps from its maximum to 0 it steps on to 1, since 0 means both "no play"
    // and "channel unclaimed".
    if (++_lastId == 0) ++_lastId;
    const Sound& sound = soundFor(file);
    Play play{_lastId, file, loop, e.gain, sound.length, 0, false, -1};

    if (sound.chunk) {
        // Pick the channel ourselves so that volume and panning are set before
        // the first sample plays; prefer channels no live play still claims.
        int channel = -1;
        // Takes the first idle, unclaimed channel, else the first idle one whose owner has not yet
        // reached its frame-time end. If channel 0 is idle but claimed by play 7 and channel 1 is
        // idle and unclaimed, 1 wins. Paused channels count as playing for the mixer, so a paused
        // effect keeps its channel.
        for (int c = 0; c < kChannels; ++c) {
            if (Mix_Playing(c)) continue;
            if (_channelOwner[c] == 0) {
                channel = c;
                break;
            }
            if (channel < 0) channel = c;
        }
        if (channel >= 0) {
            // The earlier play stays in the list and ends on frame time as usual; it only loses
            // its channel.
            if (unsigned previous = _channelOwner[channel]) {
                // The mixer finished that play before its frame time did.
                for (Play& p : _plays)
                    if (p.id == previous) p.channel = -1;
            }
            applyVolume(channel, play.gain);
            // The near side stays at full level while the far side fades: pan 0.5 gives left 128
            // and right 255, and pan 0 gives 255 on both.
            auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - e.pan)));
            auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + e.pan)));
            Mix_SetPanning(channel, left, right);
            // The count is of repeats, so 0 plays once and -1 repeats until halted.
            if (Mix_PlayChannel(channel, chunkOf(sound.chunk), loop ? -1 : 0) == channel) {
                play.channel = channel;
                _channelOwner[channel] = play.id;
            } else {
                _channelOwner[channel] = 0;
            }
        }
        // With every channel busy the play goes on unheard; it still has its id.
    }
    e.id = play.id;
    // Silent tells of a missing chunk, not of a missing channel: a play that found all channels
    // busy is still logged as not silent.
    e.silent = sound.chunk == nullptr;
    _plays.push_back(std::move(play));
    _log.add(std::move(e));
    return _lastId;
}

// The call is logged even when the id matches nothing; the entry then carries the id but no file
// name.
void AudioEngine::stopEffect(unsigned id) {
    AudioLogEntry e = entry(Kind::StopEffect);
    e.id = id;
    e.volume = _effectsVolume;
    auto it = std::find_if(_plays.begin(), _plays.end(), [id](const Play& p) { return p.id == id; });
    if (id != 0 && it != _plays.end()) {
        e.file = it->file;
        e.loop = it->loop;
        // The channel may have passed to a newer play, and halting it then would cut off the wrong
        // sound.
        if (it->channel >= 0 && _channelOwner[it->channel] == id) {
            Mix_HaltChannel(it->channel);
            _channelOwner[it->channel] = 0;
        }
        _plays.erase(it);
    }
    _log.add(std::move(e));
}

// Writes one entry for the whole call, not one for each effect stopped.
void AudioEngine::stopAllEffects() {
    for (const Play& p : _plays) {
        if (p.channel >= 0 && _channelOwner[p.channel] == p.id) {
            Mix_HaltChannel(p.channel);
            _channelOwner[p.channel] = 0;
        }
    }
    _plays.clear();
    AudioLogEntry e = entry(Kind::StopAllEffects);
    e.volume = _effectsVolume;
    _log.add(std::move(e));
}

// Pausing is a mark on each live play, not a mode of the engine, so an effect started afterwards
// plays normally.
void AudioEngine::pauseAllEffects() {
    for (Play& p : _plays) {
        if (p.paused) continue;
        p.paused = true;
        if (p.channel >= 0 && _channelOwner[p.channel] == p.id) Mix_Pause(p.channel);
    }
    AudioLogEntry e = entry(Kind::PauseAllEffects);
    e.volume = _effectsVolume;
    _log.add(std::move(e));
}

// Elapsed time stood still during the pause, so each effect carries on with the time it had left.
void AudioEngine::resumeAllEffects() {
    for (Play& p : _plays) {
        if (!p.paused) continue;
        p.paused = false;
        if (p.channel >= 0 && _channelOwner[p.channel] == p.id) Mix_Resume(p.channel);
    }
    AudioLogEntry e = entry(Kind::ResumeAllEffects);
    e.volume = _effectsVolume;
    _log.add(std::move(e));
}

void AudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = clampUnit(volume);
    // Each play keeps its own gain, so the new volume is combined with that and not with the
    // previous result.
    for (const Play& p : _plays)
        if (p.channel >= 0 && _channelOwner[p.channel] == p.id) applyVolume(p.channel, p.gain);
    AudioLogEntry e = entry(Kind::EffectsVolume);
    e.volume = _effectsVolume;
    _log.add(std::move(e));
}

bool AudioEngine::isEffectPlaying(unsigned id) const {
    return std::any_of(_plays.begin(), _plays.end(), [id](const Play& p) { return p.id == id && !p.paused; });
}

bool AudioEngine::isEffectPaused(unsigned id) const {
    return std::any_of(_plays.begin(), _plays.end(), [id](const Play& p) { return p.id == id && p.paused; });
}

// New plays are appended and erasing keeps the order, so no sorting is needed.
std::vector<unsigned> AudioEngine::playingEffectIds() const {
    std::vector<unsigned> ids;
    for (const Play& p : _plays)
        if (!p.paused) ids.push_back(p.id);
    return ids;
}

// ---- frame time ----

void AudioEngine::update(float dt) {
    // Counted first, so that endings found below are logged under the new frame.
    ++_frame;
    // A negative or NaN dt counts as no time, though the frame is still counted.
    double step = dt > 0 ? dt : 0.0;
    for (auto it = _plays.begin(); it != _plays.end();) {
        Play& p = *it;
        if (!p.paused) p.elapsed += step;
        // A 0.5 s one-shot under steps of 0.25 stays after the first update and ends on the
        // second.
        if (p.loop || p.paused || p.elapsed + kEndTolerance < p.length) {
            ++it;
            continue;
        }
        if (p.channel >= 0 && _channelOwner[p.channel] == p.id) {
            // Headless runs step faster than real time; free the channel on time.
            Mix_HaltChannel(p.channel);
            _channelOwner[p.channel] = 0;
        }
        // The entry must be filled before the erase, because p refers to the element being
        // removed.
        AudioLogEntry e = entry(Kind::EffectEnded);
        e.file = p.file;
        e.id = p.id;
        e.volume = _effectsVolume;
        _log.add(std::move(e));
        it = _plays.erase(it);
    }
    if (_music.playing && !_music.loop && _music.length > 0) {
        _music.elapsed += step;
        if (_music.elapsed + kEndTolerance >= _music.length) endMusic(Kind::MusicEnded);
    }
}

// Decoded sounds, remembered load failures, the file resolver and the device all carry over. Live
// plays vanish without log entries.
void AudioEngine::reset() {
    if (_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    if (_music.handle) Mix_FreeMusic(musicOf(_music.handle));
    _music = Music{};
    _plays.clear();
    std::fill(std::begin(_channelOwner), std::end(_channelOwner), 0u);
    _musicVolume = 1;
    _effectsVolume = 1;
    if (_open) Mix_VolumeMusic(mixerVolume(_musicVolume));
    _frame = 0;
    _log.clear();
}

// ---- log ----

const char* audioLogKindName(Kind kind) {
    // There is no default case, so a compiler that checks enum switches can point out a kind added
    // later.
    switch (kind) {
        case Kind::PlayMusic:
            return "PlayMusic";
        case Kind::StopMusic:
            return "StopMusic";
        case Kind::MusicEnded:
            return "MusicEnded";
        case Kind::MusicVolume:
            return "MusicVolume";
        case Kind::PlayEffect:
            return "PlayEffect";
        case Kind::StopEffect:
            return "StopEffect";
        case Kind::EffectEnded:
            return "EffectEnded";
        case Kind::StopAllEffects:
            return "StopAllEffects";
        case Kind::PauseAllEffects:
            return "PauseAllEffects";
        case Kind::ResumeAllEffects:
            return "ResumeAllEffects";
        case Kind::EffectsVolume:
            return "EffectsVolume";
    }
    return "?";
}

// Walks from the newest entry back and returns a copy, which stays valid when the log grows or is
// cleared.
std::optional<AudioLogEntry> AudioLog::lastPlayOf(std::string_view file) const {
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
        if ((it->kind == Kind::PlayEffect || it->kind == Kind::PlayMusic) && it->file == file) return *it;
    return std::nullopt;
}

}  // namespace vx
