#pragma once
// Platform log: printf-style lines, optionally tagged. Tests capture it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logTag(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Where lines go; the default writes "[tag] line" to stderr. Setting a null
// sink restores the default. Thread-safe.
using LogSink = std::function<void(std::string_view tag, std::string_view line)>;
void setLogSink(LogSink sink);

// Collects every line logged while it lives (and still forwards none to stderr).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;  // "tag: line", or the line when untagged
    bool contains(std::string_view fragment) const;
    std::size_t count(std::string_view fragment) const;
    void clear();

  private:
    struct State;
    State* _state;
};

}  // namespace vx
