#pragma once
// Persistent key-value settings, kept in "UserDefault.xml" in the writable
// folder. Writes are visible at once and reach the disk on flush(). Any thread
// may read or write (the host writes settings from its own thread).
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace vx {

class UserDefault {
  public:
    static constexpr const char* kFileName = "UserDefault.xml";

    // Loads the store from the writable folder on first use.
    static UserDefault* getInstance();
    // Drops everything in memory, flushed or not, and loads the store again
    // from the current writable folder, as a fresh start of the program would.
    static void reopen();

    bool getBoolForKey(const std::string& key) const { return getBoolForKey(key, false); }
    bool getBoolForKey(const std::string& key, bool defaultValue) const;
    int getIntegerForKey(const std::string& key) const { return getIntegerForKey(key, 0); }
    int getIntegerForKey(const std::string& key, int defaultValue) const;
    float getFloatForKey(const std::string& key) const { return getFloatForKey(key, 0.0f); }
    float getFloatForKey(const std::string& key, float defaultValue) const;
    double getDoubleForKey(const std::string& key) const { return getDoubleForKey(key, 0.0); }
    double getDoubleForKey(const std::string& key, double defaultValue) const;
    std::string getStringForKey(const std::string& key) const { return getStringForKey(key, {}); }
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    void deleteValueForKey(const std::string& key);

    // Writes the whole store atomically; false when the file could not be written.
    bool flush();

    // The file this store was loaded from and flushes to ("" when no writable
    // folder was set at load time; flush then fails).
    std::string getFilePath() const;

  private:
    enum class Kind { BOOL, INT, FLOAT, DOUBLE, STRING };
    // Values are held in their stored text form, so what flush writes is
    // exactly what the getters read.
    struct Entry {
        Kind kind;
        std::string text;
    };

    UserDefault() = default;
    void load();
    void set(const std::string& key, Kind kind, std::string text);
    bool lookup(const std::string& key, Entry& out) const;
    bool parse(const std::string& data);
    std::string serialize() const;

    std::mutex _flushMutex;  // taken before _mutex
    mutable std::mutex _mutex;
    std::map<std::string, Entry> _entries;
    std::string _path;
    bool _dirty = false;
};

}  // namespace vx
