/*
 * Passes each analytics call to a static method of the host's class through one helper, forward().
 * Every wrapper supplies the Java method name, its JNI signature and the arguments, which must
 * agree in number, order and type. Nothing is kept or returned, so a caller cannot tell whether
 * the host took the call; a failed one only leaves a log line.
 */
#include "app/GoogleAnalytics.h"

#include <cstdint>

#include "app/HostClasses.h"
#include "engine/base/Log.h"
#include "engine/platform/host/Host.h"

namespace {
constexpr const char* kTag = "GoogleAnalyticsJni";

void forward(const char* method, const char* signature, const vx::host::Args& args) {
    if (!vx::host::callStaticVoid(hostclass::kAnalytics, method, signature, args))
        vx::logTag(kTag, "Failed to find static method of %s", method);
}
}  // namespace

void GoogleAnalytics::setTrackUncaughtExceptions(bool on) {
    forward("setTrackUncaughtExceptions", "(Z)V", {on});
}
void GoogleAnalytics::setDispatchInterval(int seconds) {
    forward("setDispatchInterval", "(I)V", {seconds});
}
void GoogleAnalytics::setTrackerWithTrackingId(const std::string& id) {
    forward("setTrackerWithTrackingId", "(Ljava/lang/String;)V", {id});
}
void GoogleAnalytics::setCustomDimension(int index, const std::string& value) {
    // The signature reads as an int, then a String, returning void.
    forward("setCustomDimension", "(ILjava/lang/String;)V", {index, value});
}
void GoogleAnalytics::sendScreen(const std::string& name) {
    vx::logTag(kTag, "called");
    forward("sendScreen", "(Ljava/lang/String;)V", {name});
}
void GoogleAnalytics::sendEvent(const std::string& category, const std::string& action,
                                const std::string& label, long value) {
    // The host takes a 32-bit int.
    forward("sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
            {category, action, label, static_cast<int>(static_cast<int32_t>(value))});
}
