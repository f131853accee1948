#pragma once
// The host as C++ handlers, for the desktop program and tests: the backend
// whenever no JavaVM is attached. Thread-safe; handlers run outside its lock,
// so a handler may itself call the host or change the registry.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <vector>

#include "engine/platform/host/Host.h"

namespace vx::host {

using Handler = std::function<Result(const Args& args)>;

class InProcessHost {
  public:
    static InProcessHost& instance();

    // Replaces any handler with the same key.
    void define(std::string_view classPath, std::string_view method, std::string_view signature,
                Handler handler);
    void remove(std::string_view classPath, std::string_view method, std::string_view signature);
    bool has(std::string_view classPath, std::string_view method, std::string_view signature) const;
    void clear();

    // The backend's entry; the call has already been checked against its
    // signature. nullopt when the method is missing.
    std::optional<Result> call(const MethodKey& key, const Args& args);

  private:
    friend class RecordingHost;
    struct Recorder;

    mutable std::mutex _mutex;
    std::map<MethodKey, Handler> _handlers;
    std::shared_ptr<Recorder> _recorder;
};

struct HostCall {
    MethodKey key;
    Args args;
    bool found = false;  // false: the method counted as missing and nothing ran

    std::string describe() const;  // "com/example/Bridge.show (Ljava/lang/String;I)V \"x\", 3"
};

// Records every call that reaches the in-process host while it lives, and
// decides which methods exist. Resolution order: simulated missing methods and
// classes, then the answers scripted here, then the handlers defined on the
// in-process host, then (unless turned off) every other method counts as
// present and answers its default. Only one may live at a time.
class RecordingHost {
  public:
    RecordingHost();
    ~RecordingHost();
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    // Calls in the order they were made.
    std::vector<HostCall> calls() const;
    std::vector<HostCall> callsTo(std::string_view method) const;
    void clearCalls();

    // Scripted answers override the in-process host's handlers.
    void answer(std::string_view classPath, std::string_view method, std::string_view signature,
                Result value);
    void answer(std::string_view classPath, std::string_view method, std::string_view signature,
                Handler handler);

    void setMissing(std::string_view classPath, std::string_view method, std::string_view signature);
    void setMissingClass(std::string_view classPath);
    // With false, only scripted and defined methods exist.
    void setUnknownMethodsPresent(bool present);

  private:
    std::shared_ptr<InProcessHost::Recorder> _state;
};

}  // namespace vx::host
