#pragma once
// What the audio engine was asked to do and what ended, frame by frame. Game
// tests read it instead of listening; it needs no sound device.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct AudioLogEntry {
    enum class Kind {
        PlayMusic,
        StopMusic,
        MusicEnded,  // a one-shot music reached its end
        MusicVolume,
        PlayEffect,
        StopEffect,
        EffectEnded,  // a one-shot effect reached its end
        StopAllEffects,
        PauseAllEffects,
        ResumeAllEffects,
        EffectsVolume,
    };

    Kind kind = Kind::PlayEffect;
    std::uint64_t frame = 0;  // AudioEngine::frame() when it happened
    std::string file;         // as the caller named it (plays, stops and ends of one play)
    bool loop = false;
    unsigned id = 0;      // effect id; 0 for music, the empty name and the all-effects operations
    float volume = 1;     // music or effects volume at that moment (the new one for volume changes)
    float pitch = 1;      // effect plays only
    float pan = 0;        // effect plays only
    float gain = 1;       // effect plays only
    bool silent = false;  // a play whose file was missing or undecodable, heard as silence
};

const char* audioLogKindName(AudioLogEntry::Kind kind);

class AudioLog {
  public:
    void add(AudioLogEntry entry) { _entries.push_back(std::move(entry)); }
    const std::vector<AudioLogEntry>& entries() const { return _entries; }
    // The latest PlayEffect or PlayMusic of exactly this name.
    std::optional<AudioLogEntry> lastPlayOf(std::string_view file) const;
    void clear() { _entries.clear(); }

  private:
    std::vector<AudioLogEntry> _entries;
};

}  // namespace vx
