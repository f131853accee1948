/*
 * Turns host events into writes to the shared globals or calls on the director. Callbacks that
 * touch such state wrap the work in a lambda for runOnEngineThread(), which runs it at once or
 * queues it. A lambda may therefore outlive the call that made it, so it holds its own copies of
 * the arguments and never a reference to them.
 */
#include "app/HostCallbacks.h"

#include <climits>
#include <cstdlib>
#include <utility>

#include "app/EngineThread.h"
#include "app/Globals.h"
#include "app/HostClasses.h"
#include "app/demoClass.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/host/Host.h"

namespace callbacks {

namespace {
void replaceList(std::vector<std::string>& target, std::vector<std::string> values) {
    target.clear();
    for (auto& v : values) {
        vx::log("%s", v.c_str());
        target.push_back(std::move(v));
    }
}
}  // namespace

void getMorePath(const std::string& path) {
    vx::log("%s", path.c_str());
    runOnEngineThread([path] { MoreAppPath = path; });
}

void isMoreAppShowFromService(bool value) {
    // The leading :: picks the global variable; without it the name would mean this function.
    runOnEngineThread([value] { ::isMoreAppShowFromService = value; });
}

void isshowFullAdAtLevelScreenFromService(bool value) {
    runOnEngineThread([value] { ::isshowFullAdAtLevelScreenFromService = value; });
}

void PauseView() {
    runOnEngineThread([] { vx::Director::getInstance()->pause(); });
}

void ResumeView() {
    runOnEngineThread([] { vx::Director::getInstance()->resume(); });
}

void FullAdClosedCallback(bool value) {
    runOnEngineThread([value] { FullAdClosed = value; });
}

void getMoreAppImgPath(std::vector<std::string> paths, std::vector<std::string> urls) {
    // Both lists travel in one piece of work, so a scene never sees new paths beside old
    // addresses. The lambda is mutable because it moves its captured lists out.
    runOnEngineThread([paths = std::move(paths), urls = std::move(urls)]() mutable {
        replaceList(MoreAppImgPath, std::move(paths));
        replaceList(MoreAppImgUrl, std::move(urls));
    });
}

void getMoreAppBtnImgPath(std::vector<std::string> paths, std::vector<std::string> urls) {
    runOnEngineThread([paths = std::move(paths), urls = std::move(urls)]() mutable {
        replaceList(MoreAppBTNImgPath, std::move(paths));
        replaceList(MoreAppBTNImgUrl, std::move(urls));
    });
}

void getMoreAppExtras(std::vector<int> values) {
    runOnEngineThread([values = std::move(values)] {
        MoreAppExtras = values;
        // A short array leaves the remaining rates alone: {5, 2} sets the display rate to 5 and
        // the refresh rate to 2, and MoreBTNRefreshRate keeps its value.
        if (values.size() >= 1) MoreInterstitialDisplayRate = values[0];
        if (values.size() >= 2) MoreInterstitialRefreshRate = values[1];
        if (values.size() >= 3) MoreBTNRefreshRate = values[2];
    });
}

void InternetTrueCallback() {
    // Touches no shared state, so it logs directly on the calling thread.
    vx::log("Internet True Callback");
}

void InternetFalseCallback() {
    vx::log("Internet False Callback");
}

void SignInSuccessfully() {}
void SignOutSuccessfully() {}

int leadingInteger(const std::string& text) {
    const long n = std::strtol(text.c_str(), nullptr, 10);
    // Matters where long is wider than int: "3000000000" gives INT_MAX instead of a wrapped
    // number.
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return static_cast<int>(n);
}

void ScaleMyView(const std::string& number) {
    const int n = leadingInteger(number);
    runOnEngineThread([n] {
        IsScaleWithAnimation = true;
        // The sum is done in float, so n at INT_MAX cannot overflow an int. "99" gives 100 and
        // text without a number gives 1.
        ScalePixels = static_cast<float>(n) + 1.0f;
        if (!vx::Director::getInstance()->getRunningScene())
            vx::host::callStaticVoid(hostclass::kBridge, "taskbarRemoveCallback", "()V");
        else
            demoClass::ScaleMyView_Global();
        vx::log("ScaleMyView %d", n);
    });
}

}  // namespace callbacks
