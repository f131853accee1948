/*
 * Forwards game requests to static host methods found by class, name and signature, and handles
 * toe records and the running scene's scale on this side. The plain forwarders keep no state here.
 * removeSticker joins both halves: it empties the saved record, clears the settings key, then asks
 * the host to delete pictures, in that order. ScaleMyView_Global writes the same stored ratio that
 * the scene replace reads.
 */
#include "app/demoClass.h"

#include <string>

#include "app/Globals.h"
#include "app/HostClasses.h"
#include "app/SceneSwitch.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/host/Host.h"
#include "engine/scene/Scene.h"

using namespace hostclass;
using vx::host::callStaticBool;
using vx::host::callStaticFloat;
using vx::host::callStaticVoid;

namespace {
// JNI signatures: the first takes nothing, the second one string, and both return nothing. The
// argument list given to a call has to match its signature.
constexpr const char* kVoid = "()V";
constexpr const char* kTextVoid = "(Ljava/lang/String;)V";

// removeSticker rejects 0 and 11 with this; deleteToePictures makes no such check, so its callers
// must pass a toe in range.
bool isToe(int toe) {
    return toe >= 1 && toe <= 10;
}

// The toe's three pictures, in the order they are deleted.
void deleteToePictures(int toe) {
    // For toe 3 the names are Image_Save_Hand_3.png, Image_PhotoSave_Hand3.png and
    // Image_PhotoSave_Sticker3.png. The first alone has an underscore before the number.
    const std::string n = std::to_string(toe);
    for (const std::string& name : {"Image_Save_Hand_" + n + ".png", "Image_PhotoSave_Hand" + n + ".png",
                                    "Image_PhotoSave_Sticker" + n + ".png"})
        callStaticVoid(kBridge, "deleteFile", kTextVoid, {name});
}
}  // namespace

void demoClass::getInstance() {
    callStaticVoid(kAppActivity, "getInstance", kVoid);
}
void demoClass::QELPromotion_ShowMoreButton() {
    callStaticVoid(kAppActivity, "showMore", kVoid);
}
void demoClass::QELPromotion_HideMoreButton() {
    callStaticVoid(kAppActivity, "hideMore", kVoid);
}
void demoClass::QELPromotion_ShowHomeScreenPopup(bool show) {
    callStaticVoid(kAppActivity, show ? "mainScreenTrue" : "mainScreenFalse", kVoid);
}
void demoClass::ShowFullScreenAd() {
    callStaticVoid(kPromotion, "showInterstitialAd", kVoid);
}
void demoClass::Show_Banner() {
    callStaticVoid(kAppActivity, "adshow", kVoid);
}
void demoClass::Hide_Banner() {
    callStaticVoid(kAppActivity, "adhide", kVoid);
}
void demoClass::MoreAppBTNOnClickListener(bool) {
    callStaticVoid(kAppActivity, "MoreAppBTNOnClickListenerF", kVoid);
}
void demoClass::setMultiTouchOn(bool on) {
    callStaticVoid(kSurfaceView, on ? "multitouchon" : "multitouchoff", kVoid);
}
bool demoClass::isNewVersionOfAppInstalled() {
    return callStaticBool(kAppActivity, "CheckInstalledAppVersion", "()Z");
}
float demoClass::GetSoundDuration(const std::string& file) {
    return callStaticFloat(kMediaManager, "getTotalDuration", "(Ljava/lang/String;)F", {file});
}
void demoClass::signIn() {
    callStaticVoid(kAppActivity, "signin", kVoid);
}
void demoClass::signOut() {
    callStaticVoid(kAppActivity, "signout", kVoid);
}
void demoClass::submitScore(int score, const std::string& board) {
    // The host method takes the board first and the score second, the reverse of the C++
    // parameters.
    callStaticVoid(kAppActivity, "submitScore", "(Ljava/lang/String;I)V", {board, score});
}
void demoClass::showLeaderboard(const std::string& board) {
    callStaticVoid(kAppActivity, "showLeaderboard", kTextVoid, {board});
}
bool demoClass::CheckInternetConnection() {
    callStaticVoid(kPromotion, "isInternetAvailable", kVoid);
    return false;
}
void demoClass::rateThisApp() {
    callStaticVoid(kBridge, "rateThisApp", kVoid);
}
void demoClass::Show_Small_Ad() {
    callStaticVoid(kPromotion, "showRectAd", kVoid);
}
void demoClass::Hide_Small_Ad() {
    callStaticVoid(kPromotion, "hideRectAd", kVoid);
}

bool demoClass::removeSticker(int toe) {
    if (!isToe(toe)) {
        vx::log("removeSticker: no toe %d", toe);
        return false;
    }
    const std::string n = std::to_string(toe);
    const std::string record = "NailPaintData" + n + ".plist";
    // The bare name is the packaged empty record, never the saved one.
    const std::string path = vx::FileUtils::getInstance()->getWritablePath() + record;
    if (!vx::writeValueMapToFile(vx::valueMapFromFile(record), path)) {
        // The painting is still saved: its key and pictures stay to match it.
        vx::log("removeSticker: %s not written, toe %d kept", path.c_str(), toe);
        return false;
    }
    vx::log("%s", path.c_str());

    vx::UserDefault* store = vx::UserDefault::getInstance();
    // The key is cleared and flushed before the pictures go, so an interruption in between leaves
    // unused pictures rather than a key that still claims a painting.
    store->setIntegerForKey("nailPaint" + n, 0);
    store->flush();

    deleteToePictures(toe);
    // The deletions report nothing back, so true covers the record and the key, not the pictures.
    return true;
}

void demoClass::removeTexcher() {
    // Records and keys stay as they are; this touches pictures alone.
    for (int toe = 1; toe <= 10; ++toe) deleteToePictures(toe);
}

void demoClass::removeTexcher(int) {}

void demoClass::ScaleMyView_Global() {
    vx::Scene* running = vx::Director::getInstance()->getRunningScene();
    if (!running) return;
    vx::UserDefault* store = vx::UserDefault::getInstance();
    // Scaling works about the anchor: with y at 1 the top edge holds still and the squash frees a
    // strip at the bottom, with y at 0 the strip opens at the top.
    running->setAnchorPoint(store->getBoolForKey("Ad_Gravity_Bottom") ? vx::Vec2(0.5f, 1.0f)
                                                                      : vx::Vec2(0.5f, 0.0f));
    // ScalePixels is read as a percentage and decides whether to act; the scale applied is
    // kBannerSquash either way. At 100 an unscaled scene compares 1.0 with 1.0 and nothing is
    // stored.
    if (ScalePixels / 100.0f != running->getScaleY()) {
        running->setScaleY(kBannerSquash);
        store->setFloatForKey(kScaleRatioKey, kBannerSquash);
        store->flush();
    }
}
