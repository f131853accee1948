#pragma once
// Analytics, forwarded to the host's analytics class. A method the host lacks
// is skipped with a line under the tag "GoogleAnalyticsJni".
#include <string>

class GoogleAnalytics {
  public:
    GoogleAnalytics() = delete;

    static void setTrackUncaughtExceptions(bool on);
    static void setDispatchInterval(int seconds);
    static void setTrackerWithTrackingId(const std::string& id);
    static void setCustomDimension(int index, const std::string& value);
    // Screen names read "velmora : <scene class>".
    static void sendScreen(const std::string& name);
    static void sendEvent(const std::string& category, const std::string& action, const std::string& label,
                          long value);
};
