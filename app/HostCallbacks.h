#pragma once
// What the host's native callbacks do, as plain C++ functions: the exported
// Java_com_quillfen_vanto2dx_jni_AndroidJNI_* functions unpack their
// arguments and call these; the desktop host and tests call them directly.
//
// Any thread may call them. On the engine thread the effect is immediate;
// from any other thread every write to the globals and all scene work
// (pause, resume, the view squash) is handed to the engine thread and happens
// at the start of the next frame, so scenes never see a half-written value.
#include <string>
#include <vector>

namespace callbacks {

void getMorePath(const std::string& path);
void isMoreAppShowFromService(bool value);
void isshowFullAdAtLevelScreenFromService(bool value);
void PauseView();
void ResumeView();
void FullAdClosedCallback(bool value);
// Each replaces its two lists whole.
void getMoreAppImgPath(std::vector<std::string> paths, std::vector<std::string> urls);
void getMoreAppBtnImgPath(std::vector<std::string> paths, std::vector<std::string> urls);
// Replaces MoreAppExtras; values 0, 1 and 2, where given, become the
// interstitial display rate, its refresh rate and the button refresh rate.
void getMoreAppExtras(std::vector<int> values);
void InternetTrueCallback();
void InternetFalseCallback();
void SignInSuccessfully();
void SignOutSuccessfully();
// The view squash: n = the text's leading decimal integer (0 when none);
// IsScaleWithAnimation = 1, ScalePixels = n + 1; then, with no scene running,
// the host's taskbarRemoveCallback, else demoClass::ScaleMyView_Global.
void ScaleMyView(const std::string& number);

// The leading integer as the C library's text-to-integer conversion reads it
// (blanks and a sign allowed), clamped to the int range.
int leadingInteger(const std::string& text);

}  // namespace callbacks
