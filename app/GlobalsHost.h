#pragma once
// What the host sends through its callbacks. Written on the engine thread
// only: callbacks from other threads hand their writes over (see
// app/HostCallbacks.h), so scenes read these without locks.
#include <string>
#include <vector>

extern std::string MoreAppPath;  // picture of the more-apps button
extern bool isMoreAppShowFromService;
extern bool isshowFullAdAtLevelScreenFromService;
extern bool FullAdClosed;
extern std::vector<std::string> MoreAppImgPath;
extern std::vector<std::string> MoreAppImgUrl;
extern std::vector<std::string> MoreAppBTNImgPath;
extern std::vector<std::string> MoreAppBTNImgUrl;
extern std::vector<int> MoreAppExtras;
extern int MoreInterstitialDisplayRate;
extern int MoreInterstitialRefreshRate;
extern int MoreBTNRefreshRate;
extern float ScalePixels;  // the host's view scale in percent
extern bool IsScaleWithAnimation;
