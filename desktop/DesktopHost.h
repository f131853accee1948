#pragma once
// The host the desktop program plays: the in-process backend answers every
// host method the game calls. For now each call is only logged (tag "host")
// and answers the default (nothing, false, 0.0, "").
//
// The game gives a method real behaviour with defineHostMethod; the call is
// still logged first.
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/host/InProcessHost.h"

namespace desktop {

struct HostMethod {
    const char* classPath;
    const char* method;
    const char* signature;
};

// Every static host method the game calls, with its signature.
const std::vector<HostMethod>& knownHostMethods();

// Defines a logging handler for each known method, replacing earlier ones.
void installDesktopHost();

// Replaces one method's handler with one that logs the call and then runs
// `handler`. A method not in the known list may be defined too.
void defineHostMethod(std::string_view classPath, std::string_view method, std::string_view signature,
                      vx::host::Handler handler = nullptr);

// "org/example/Host.method (I)V 3": the line each call logs.
std::string describeHostCall(std::string_view classPath, std::string_view method, std::string_view signature,
                             const vx::host::Args& args);

}  // namespace desktop
