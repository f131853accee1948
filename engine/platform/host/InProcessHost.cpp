/*
 * Runs host calls as C++ handlers looked up in a map by class path, method and signature. A
 * recorder can sit in front of that map: it logs the call and may replace the handler, hide the
 * method or let an undefined one count as present. The recorder's state is shared between the
 * singleton and the RecordingHost that installed it. The singleton's mutex guards the map and the
 * recorder pointer, the recorder's own mutex guards its log and rules; a call takes them one after
 * the other and holds neither while a handler runs.
 */
#include "engine/platform/host/InProcessHost.h"

#include "engine/base/Log.h"

namespace vx::host {

// Held by shared_ptr, so a call that has already copied the pointer can still write its entry if
// the RecordingHost is destroyed meanwhile.
struct InProcessHost::Recorder {
    mutable std::mutex mutex;
    std::vector<HostCall> calls;
    std::map<MethodKey, Handler> answers;
    std::set<MethodKey> missing;
    std::set<std::string, std::less<>> missingClasses;
    bool unknownPresent = true;
};

namespace {
MethodKey makeKey(std::string_view c, std::string_view m, std::string_view s) {
    return MethodKey{std::string(c), std::string(m), std::string(s)};
}
}  // namespace

InProcessHost& InProcessHost::instance() {
    static InProcessHost host;
    return host;
}

void InProcessHost::define(std::string_view classPath, std::string_view method, std::string_view signature,
                           Handler handler) {
    std::lock_guard lock(_mutex);
    _handlers[makeKey(classPath, method, signature)] = std::move(handler);
}

void InProcessHost::remove(std::string_view classPath, std::string_view method, std::string_view signature) {
    std::lock_guard lock(_mutex);
    _handlers.erase(makeKey(classPath, method, signature));
}

bool InProcessHost::has(std::string_view classPath, std::string_view method,
                        std::string_view signature) const {
    std::lock_guard lock(_mutex);
    return _handlers.count(makeKey(classPath, method, signature)) != 0;
}

void InProcessHost::clear() {
    std::lock_guard lock(_mutex);
    _handlers.clear();
}

// Picks the handler in two locked steps, then runs it unlocked. The result separates a missing
// method (nullopt) from one that is present but has no handler (an empty Result).
std::optional<Result> InProcessHost::call(const MethodKey& key, const Args& args) {
    Handler handler;
    std::shared_ptr<Recorder> recorder;
    {
        std::lock_guard lock(_mutex);
        recorder = _recorder;
        // Copied rather than referenced, so the handler can remove or replace its own entry while
        // it runs.
        if (auto it = _handlers.find(key); it != _handlers.end()) handler = it->second;
    }
    bool found = static_cast<bool>(handler);
    if (recorder) {
        std::lock_guard lock(recorder->mutex);
        // Tested before the scripted answers, so a key that is both answered and set missing stays
        // missing.
        if (recorder->missing.count(key) || recorder->missingClasses.count(key.classPath)) {
            handler = nullptr;
            found = false;
        } else if (auto it = recorder->answers.find(key); it != recorder->answers.end()) {
            handler = it->second;
            found = true;
        } else if (!found) {
            // Reached only with neither a scripted nor a defined handler. The handler stays empty,
            // so a method that counts as present gives the default Result below.
            found = recorder->unknownPresent;
        }
        // Recorded before the handler runs, so calls a handler makes come after its own.
        recorder->calls.push_back(HostCall{key, args, found});
    }
    if (!found) return std::nullopt;
    if (!handler) return Result();
    return handler(args);
}

std::string HostCall::describe() const {
    std::string s = key.describe();
    for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : " ") + args[i].describe();
    if (!found) s += " (missing)";
    return s;
}

RecordingHost::RecordingHost() : _state(std::make_shared<InProcessHost::Recorder>()) {
    auto& host = InProcessHost::instance();
    std::lock_guard lock(host._mutex);
    // The replaced recorder keeps the calls it has logged but receives no new ones.
    if (host._recorder) logTag(kLogTag, "a second recording host replaces the first");
    host._recorder = _state;
}

RecordingHost::~RecordingHost() {
    auto& host = InProcessHost::instance();
    std::lock_guard lock(host._mutex);
    // A recorder that was replaced must not uninstall its successor, hence the comparison.
    if (host._recorder == _state) host._recorder.reset();
}

std::vector<HostCall> RecordingHost::calls() const {
    std::lock_guard lock(_state->mutex);
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // recording.
    return _state->calls;
}

std::vector<HostCall> RecordingHost::callsTo(std::string_view method) const {
    std::lock_guard lock(_state->mutex);
    std::vector<HostCall> out;
    for (const auto& c : _state->calls) {
        if (c.key.method == method) out.push_back(c);
    }
    return out;
}

void RecordingHost::clearCalls() {
    std::lock_guard lock(_state->mutex);
    _state->calls.clear();
}

void RecordingHost::answer(std::string_view classPath, std::string_view method, std::string_view signature,
                           Result value) {
    // The lambda owns the value and ignores the arguments, so each matching call gets a copy of
    // the same answer.
    answer(classPath, method, signature, [value = std::move(value)](const Args&) { return value; });
}

void RecordingHost::answer(std::string_view classPath, std::string_view method, std::string_view signature,
                           Handler handler) {
    std::lock_guard lock(_state->mutex);
    _state->answers[makeKey(classPath, method, signature)] = std::move(handler);
}

void RecordingHost::setMissing(std::string_view classPath, std::string_view method,
                               std::string_view signature) {
    std::lock_guard lock(_state->mutex);
    _state->missing.insert(makeKey(classPath, method, signature));
}

void RecordingHost::setMissingClass(std::string_view classPath) {
    std::lock_guard lock(_state->mutex);
    _state->missingClasses.emplace(classPath);
}

void RecordingHost::setUnknownMethodsPresent(bool present) {
    std::lock_guard lock(_state->mutex);
    _state->unknownPresent = present;
}

}  // namespace vx::host
