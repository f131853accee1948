/*
 * Answers the game's host calls inside the process. A fixed table names the known methods, and
 * installDesktopHost() registers a handler for each through defineHostMethod(). That function
 * wraps the given handler in one that logs the call, then runs it or returns a default result.
 * Installing the table replaces handlers set earlier, so special behaviour has to be defined after
 * it.
 */
#include "desktop/DesktopHost.h"

#include "engine/base/Log.h"

namespace desktop {

namespace {
// Class paths in JNI form, with slashes for dots. They are part of a method's key:
// showInterstitialAd is listed under two classes.
constexpr const char* kActivity = "org/vanto2dx/cpp/AppActivity";
constexpr const char* kPromotion = "org/vanto2dx/lib/QELActivity";
constexpr const char* kBridge = "com/quillfen/vanto2dx/jni/AndroidJNI";
constexpr const char* kMedia = "org/vanto2dx/cpp/MediaManager";
constexpr const char* kSurface = "org/vanto2dx/lib/Vanto2dxGLSurfaceView";
constexpr const char* kAnalytics = "org/vanto2dx/lib/Vanto2dxGoogleAnalytics";
constexpr const char* kEngineActivity = "org/vanto2dx/lib/Vanto2dxActivity";
}  // namespace

const std::vector<HostMethod>& knownHostMethods() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Signatures are JNI descriptors: (Ljava/lang/String;I)V takes a string and an int and
    // returns nothing, and ()Z returns a boolean.
    static const std::vector<HostMethod> methods = {
        {kActivity, "getInstance", "()V"},
        {kActivity, "showMore", "()V"},
        {kActivity, "hideMore", "()V"},
        {kActivity, "mainScreenTrue", "()V"},
        {kActivity, "mainScreenFalse", "()V"},
        {kActivity, "adshow", "()V"},
        {kActivity, "adhide", "()V"},
        {kActivity, "MoreAppBTNOnClickListenerF", "()V"},
        {kActivity, "CheckInstalledAppVersion", "()Z"},
        {kActivity, "signin", "()V"},
        {kActivity, "signout", "()V"},
        {kActivity, "submitScore", "(Ljava/lang/String;I)V"},
        {kActivity, "showLeaderboard", "(Ljava/lang/String;)V"},
        {kPromotion, "showInterstitialAd", "()V"},
        {kPromotion, "isInternetAvailable", "()V"},
        {kPromotion, "showRectAd", "()V"},
        {kPromotion, "hideRectAd", "()V"},
        {kBridge, "deleteFile", "(Ljava/lang/String;)V"},
        {kBridge, "rateThisApp", "()V"},
        {kBridge, "taskbarRemoveCallback", "()V"},
        {kMedia, "getTotalDuration", "(Ljava/lang/String;)F"},
        {kSurface, "multitouchon", "()V"},
        {kSurface, "multitouchoff", "()V"},
        {kAnalytics, "setTrackUncaughtExceptions", "(Z)V"},
        {kAnalytics, "setDispatchInterval", "(I)V"},
        {kAnalytics, "setTrackerWithTrackingId", "(Ljava/lang/String;)V"},
        {kAnalytics, "setCustomDimension", "(ILjava/lang/String;)V"},
        {kAnalytics, "sendScreen", "(Ljava/lang/String;)V"},
        {kAnalytics, "sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"},
        {kEngineActivity, "showInterstitialAd", "()V"},
    };
    return methods;
}

std::string describeHostCall(std::string_view classPath, std::string_view method, std::string_view signature,
                             const vx::host::Args& args) {
    vx::host::HostCall call{
        {std::string(classPath), std::string(method), std::string(signature)}, args, true};
    return call.describe();
}

void defineHostMethod(std::string_view classPath, std::string_view method, std::string_view signature,
                      vx::host::Handler handler) {
    // The lambda outlives this call, so it owns string copies of the three views, whose text may
    // be gone by then. The handler is moved in, and an empty one is allowed: the call is then
    // logged and answered with a default Result.
    vx::host::InProcessHost::instance().define(
        classPath, method, signature,
        [c = std::string(classPath), m = std::string(method), s = std::string(signature),
         handler = std::move(handler)](const vx::host::Args& args) -> vx::host::Result {
            vx::logTag(vx::host::kLogTag, "%s", describeHostCall(c, m, s, args).c_str());
            return handler ? handler(args) : vx::host::Result();
        });
}

void installDesktopHost() {
    for (const auto& m : knownHostMethods()) defineHostMethod(m.classPath, m.method, m.signature);
}

}  // namespace desktop
