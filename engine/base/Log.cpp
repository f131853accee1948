/*
 * Formats printf-style messages and hands each finished line to one process-wide sink, or to
 * stderr when no sink is set. Both logging calls end in emit, which formats first and takes the
 * sink mutex only for delivery. The mutex stays locked while the sink runs, so a sink must not log
 * or set a sink itself. LogCapture installs a sink of its own and puts the previous one back when
 * destroyed.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>

namespace vx {

namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

void emit(const char* tag, const char* format, va_list args) {
    char stackBuf[1024];
    va_list copy;
    // Formatting uses up an argument list, so the first try works on a copy and leaves args for
    // the second.
    va_copy(copy, args);
    int n = std::vsnprintf(stackBuf, sizeof stackBuf, format, copy);
    va_end(copy);
    std::string line;
    if (n < 0) {
        line = format;
    } else if (static_cast<size_t>(n) < sizeof stackBuf) {
        line.assign(stackBuf, static_cast<size_t>(n));
    } else {
        // The returned length excludes the terminator, so 1024 characters already miss the buffer:
        // the line grows to 1025 for the write and is cut back to 1024.
        line.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(line.data(), line.size(), format, args);
        line.resize(static_cast<size_t>(n));
    }
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (currentSink()) {
        currentSink()(tag ? tag : "", line);
    } else if (tag && *tag) {
        std::fprintf(stderr, "[%s] %s\n", tag, line.c_str());
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(nullptr, format, args);
    va_end(args);
}

void logTag(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(tag, format, args);
    va_end(args);
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    currentSink() = std::move(sink);
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<std::string> lines;
    LogSink previous;
};

LogCapture::LogCapture() : _state(new State) {
    State* s = _state;
    std::lock_guard<std::mutex> lock(sinkMutex());
    s->previous = currentSink();
    currentSink() = [s](std::string_view tag, std::string_view line) {
        std::lock_guard<std::mutex> l(s->mutex);
        s->lines.push_back(tag.empty() ? std::string(line) : std::string(tag) + ": " + std::string(line));
    };
}

LogCapture::~LogCapture() {
    {
        // The previous sink returns before the state is freed, because the lambda holds a plain
        // pointer to it.
        std::lock_guard<std::mutex> lock(sinkMutex());
        currentSink() = std::move(_state->previous);
    }
    delete _state;
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> l(_state->mutex);
    return _state->lines;
}

bool LogCapture::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

std::size_t LogCapture::count(std::string_view fragment) const {
    std::lock_guard<std::mutex> l(_state->mutex);
    std::size_t n = 0;
    for (const auto& line : _state->lines)
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> l(_state->mutex);
    _state->lines.clear();
}

}  // namespace vx
