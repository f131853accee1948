// The host bridge: what each native callback does (on the engine thread and
// handed over from another), the view squash, the toe wipes, the bridge's and
// the analytics' host calls, and missing host methods.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/EngineThread.h"
#include "app/Globals.h"
#include "app/GoogleAnalytics.h"
#include "app/HostCallbacks.h"
#include "app/SceneSwitch.h"
#include "app/demoClass.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/host/InProcessHost.h"
#include "tests/support/Harness.h"

namespace {

using vx::UserDefault;
using vx::host::Args;
using vx::host::HostCall;
using vx::host::RecordingHost;

// Class paths use the slashed JNI form. A HostCall describes itself as class, dot, method,
// signature and arguments, so these begin the expected strings below.
constexpr const char* kBridge = "com/quillfen/vanto2dx/jni/AndroidJNI";
constexpr const char* kActivity = "org/vanto2dx/cpp/AppActivity";
constexpr const char* kPromotion = "org/vanto2dx/lib/QELActivity";
constexpr const char* kAnalytics = "org/vanto2dx/lib/Vanto2dxGoogleAnalytics";

// Runs the bridge against a host that records each call, with the test's own thread acting as the
// engine thread.
class HostBridge : public vx::test::Harness {
  protected:
    void SetUp() override {
        Harness::SetUp();
        // The callbacks write to process-wide globals, so values left by an earlier test have to
        // go first.
        restoreLoadTimeGlobals();
        // Callbacks compare their thread with the marked one to choose between acting at once and
        // queueing, so the direct calls in these tests depend on this.
        markEngineThread();
    }
    void TearDown() override {
        Harness::TearDown();
        // Repeated on the way out, so that other fixtures in the same process find the starting
        // values as well.
        restoreLoadTimeGlobals();
    }
    static UserDefault* store() { return UserDefault::getInstance(); }
    // Comparing whole lists of text checks the order of calls and catches extra ones, not just the
    // presence of the expected ones.
    static std::vector<std::string> describe(const std::vector<HostCall>& calls) {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.describe());
        return out;
    }

    // GoogleTest builds a new fixture for each test, so no recorded call carries over to the next.
    RecordingHost host;
};

// One callback, what it should leave behind, and how to undo the state a
// check would otherwise find already set.
struct Callback {
    const char* name;
    // May be empty; both loops test it before calling.
    std::function<void()> prepare;
    std::function<void()> call;
    // Has to be false after prepare and before the call takes effect, or the threaded test could
    // not tell waiting from acting.
    std::function<bool()> done;
};

// Shared by the two tests below, so a callback added here is checked both on the engine thread and
// from another one. The order counts for PauseView: it leaves the director paused, and the
// ResumeView case after it sets it running again.
std::vector<Callback> callbackCases() {
    return {
        {"getMorePath", nullptr, [] { callbacks::getMorePath("/host/more btn.png"); },
         [] { return MoreAppPath == "/host/more btn.png"; }},
        {"isMoreAppShowFromService", nullptr, [] { callbacks::isMoreAppShowFromService(true); },
         [] { return isMoreAppShowFromService; }},
        {"isshowFullAdAtLevelScreenFromService", nullptr,
         [] { callbacks::isshowFullAdAtLevelScreenFromService(true); },
         [] { return isshowFullAdAtLevelScreenFromService; }},
        {"PauseView", nullptr, [] { callbacks::PauseView(); },
         [] { return vx::Director::getInstance()->isPaused(); }},
        {"ResumeView", [] { vx::Director::getInstance()->pause(); }, [] { callbacks::ResumeView(); },
         [] { return !vx::Director::getInstance()->isPaused(); }},
        {"FullAdClosedCallback", nullptr, [] { callbacks::FullAdClosedCallback(true); },
         [] { return FullAdClosed; }},
        {"getMoreAppImgPath", nullptr,
         [] {
             // The two lists differ in length on purpose: paths and addresses are stored as they
             // come, without being paired or cut.
             callbacks::getMoreAppImgPath({"/a.png", "/b.png"}, {"http://a"});
         },
         [] {
             return MoreAppImgPath == std::vector<std::string>{"/a.png", "/b.png"} &&
                    MoreAppImgUrl == std::vector<std::string>{"http://a"};
         }},
        {"getMoreAppBtnImgPath", nullptr,
         [] {
             callbacks::getMoreAppBtnImgPath({"/btn.png"}, {"u1", "u2"});
         },
         [] {
             return MoreAppBTNImgPath == std::vector<std::string>{"/btn.png"} &&
                    MoreAppBTNImgUrl == std::vector<std::string>{"u1", "u2"};
         }},
        {"getMoreAppExtras", nullptr,
         [] {
             // The first three numbers also go to the three rates, in order; the fourth is only
             // kept in the list.
             callbacks::getMoreAppExtras({5, 6, 7, 8});
         },
         [] {
             return MoreAppExtras == std::vector<int>{5, 6, 7, 8} && MoreInterstitialDisplayRate == 5 &&
                    MoreInterstitialRefreshRate == 6 && MoreBTNRefreshRate == 7;
         }},
        {"ScaleMyView", nullptr, [] { callbacks::ScaleMyView("90"); },
         [] { return IsScaleWithAnimation && ScalePixels == 91.0f; }},
    };
}

TEST_F(HostBridge, EveryCallbackActsAtOnceOnTheEngineThread) {
    for (const Callback& c : callbackCases()) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case set, so done() can be true only through this case's own
        // call.
        restoreLoadTimeGlobals();
        if (c.prepare) c.prepare();
        c.call();
        EXPECT_TRUE(c.done());
    }
}

// Work from another thread must be queued, since the game's state is used by the engine thread
// without waiting for others.
TEST_F(HostBridge, EveryCallbackFromAnotherThreadWaitsForTheNextFrame) {
    for (const Callback& c : callbackCases()) {
        SCOPED_TRACE(c.name);
        restoreLoadTimeGlobals();
        if (c.prepare) c.prepare();
        // Joining first means the callback has already returned when done() is checked, so a false
        // result shows queued work and not a thread that has yet to run.
        std::thread(c.call).join();
        EXPECT_FALSE(c.done()) << "touched the game's state off the engine thread";
        // One frame has to be enough. In the ResumeView case the director is paused at this point,
        // so queued work must run in a paused frame too, or the game could not be resumed this
        // way.
        step();
        EXPECT_TRUE(c.done());
    }
}

TEST_F(HostBridge, ListsAreReplacedWholeAndExtrasSetOnlyTheRatesGiven) {
    callbacks::getMoreAppImgPath({"/a.png", "/b.png"}, {"u"});
    // The shorter second call must leave no trace of the first: "/b.png" goes, and an empty
    // address list empties the old one.
    callbacks::getMoreAppImgPath({"/c.png"}, {});
    EXPECT_EQ(MoreAppImgPath, std::vector<std::string>{"/c.png"});
    EXPECT_TRUE(MoreAppImgUrl.empty());

    callbacks::getMoreAppExtras({4, 9});
    EXPECT_EQ(MoreInterstitialDisplayRate, 4);
    EXPECT_EQ(MoreInterstitialRefreshRate, 9);
    // Two numbers were given, so the third rate keeps its load-time value of 3.
    EXPECT_EQ(MoreBTNRefreshRate, 3);
    // An empty list still replaces the stored list, but gives no rate a new value, so the 4 from
    // before stays.
    callbacks::getMoreAppExtras({});
    EXPECT_TRUE(MoreAppExtras.empty());
    EXPECT_EQ(MoreInterstitialDisplayRate, 4);
}

TEST_F(HostBridge, InternetAndSignInCallbacksOnlyLog) {
    vx::LogCapture log;
    callbacks::InternetTrueCallback();
    callbacks::InternetFalseCallback();
    callbacks::SignInSuccessfully();
    callbacks::SignOutSuccessfully();
    EXPECT_TRUE(log.contains("Internet True Callback"));
    EXPECT_TRUE(log.contains("Internet False Callback"));
    // These callbacks must not answer with a host call of their own.
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(HostBridge, LeadingIntegerReadsAsTheCLibraryDoes) {
    // Leading blanks and a sign are accepted and reading stops at the first character that is not
    // a digit. Text without a number gives 0, and a number too large for int stops at 2147483647
    // instead of wrapping.
    const std::pair<const char*, int> cases[] = {
        {"90", 90}, {"  +12px", 12}, {"-7", -7}, {"abc", 0}, {"", 0}, {"99999999999", 2147483647},
    };
    for (const auto& [text, n] : cases) EXPECT_EQ(callbacks::leadingInteger(text), n) << '"' << text << '"';
}

// Checks when the running scene is squashed. The host's figure is (number + 1) / 100, so "90"
// means 0.91 and "0" means 0.01. It is only compared with the present scale: if the two differ,
// the scene is set to 0.91 and the ratio stored, whatever the figure was.
TEST_F(HostBridge, ViewSquash) {
    struct Case {
        const char* text;
        bool gravityBottom;
        float scaleBefore;
        float scaleAfter;
        // False only where nothing had to change, which is how the test tells a skipped squash
        // from one that set the same scale again.
        bool storesRatio;
    };
    const Case cases[] = {
        {"90", false, 0.91f, 0.91f, false},  // already at the host's figure
        {"90", false, 1.0f, 0.91f, true},   {"0", false, 1.0f, 0.91f, true},
        {"0", false, 0.91f, 0.91f, true},  // 0.01 differs: set again, stored again
        {"x", true, 1.0f, 0.91f, true},    // no number reads as 0
        {"99", true, 0.91f, 0.91f, true},  // the squash is always 0.91
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << '"' << c.text << "\" gravity " << c.gravityBottom << " from " << c.scaleBefore);
        // Drops the previous case's scene, so each row starts with a scene of its own.
        director()->reset();
        // The key's mere presence is checked below, so one left by the row before would give a
        // false answer.
        store()->deleteValueForKey(kScaleRatioKey);
        store()->setBoolForKey("Ad_Gravity_Bottom", c.gravityBottom);
        // The scene has to be running and not just pending, as the callback leaves a pending one
        // alone.
        vx::Scene* scene = runScene(vx::Scene::create());
        scene->setScaleY(c.scaleBefore);
        host.clearCalls();

        callbacks::ScaleMyView(c.text);
        EXPECT_TRUE(IsScaleWithAnimation);
        // Set from the text even where the scale stays as it is; "x" reads as 0 and gives 1.
        EXPECT_EQ(ScalePixels, static_cast<float>(callbacks::leadingInteger(c.text)) + 1);
        // With y pointing up, (0.5, 1) is the middle of the top edge. Scaling about it leaves the
        // free 9 percent at the bottom, where the setting places the ad; otherwise the gap is at
        // the top.
        EXPECT_EQ(scene->getAnchorPoint(), c.gravityBottom ? vx::Vec2(0.5f, 1.0f) : vx::Vec2(0.5f, 0.0f));
        EXPECT_FLOAT_EQ(scene->getScaleY(), c.scaleAfter);
        EXPECT_EQ(scene->getScaleX(), 1.0f);
        EXPECT_EQ(store()->hasKey(kScaleRatioKey), c.storesRatio);
        if (c.storesRatio) {
            EXPECT_FLOAT_EQ(store()->getFloatForKey(kScaleRatioKey), 0.91f);
        }
        // This acknowledgement belongs to the case without a running scene, tested next.
        EXPECT_TRUE(host.callsTo("taskbarRemoveCallback").empty());
    }
}

TEST_F(HostBridge, ViewSquashBeforeAnySceneOnlyAcknowledges) {
    callbacks::ScaleMyView("90");
    EXPECT_EQ(describe(host.calls()),
              std::vector<std::string>{kBridge + std::string(".taskbarRemoveCallback ()V")});
    // The number is remembered although there was no scene to apply it to.
    EXPECT_EQ(ScalePixels, 91.0f);
    EXPECT_FALSE(store()->hasKey(kScaleRatioKey));
    // The splash may already be pending: it is not running yet, so still untouched.
    vx::Scene* pending = vx::Scene::create();
    // No frame is stepped after this, so the scene stays pending while the callback runs.
    director()->runWithScene(pending);
    callbacks::ScaleMyView("0");
    EXPECT_EQ(pending->getScaleY(), 1.0f);
    // One from each of the two calls, since neither found a running scene.
    EXPECT_EQ(host.callsTo("taskbarRemoveCallback").size(), 2u);
}

// A wipe has three parts: the toe's record is replaced by an empty one, its key is set to 0 and
// flushed, and the host is asked to delete its pictures.
TEST_F(HostBridge, RemoveStickerWipesOneToe) {
    const std::string saved = writablePath() + "NailPaintData3.plist";
    vx::ValueMap painted;
    painted["image1"] = vx::ValueMap();
    // Any entry will do; the record only has to be non-empty so that emptying it shows.
    painted["image1"].asValueMap()["key1"] = "383.000000";
    ASSERT_TRUE(vx::writeValueMapToFile(painted, saved));
    store()->setIntegerForKey("nailPaint3", 5);

    EXPECT_TRUE(demoClass::removeSticker(3));

    // Existence is checked separately, because an empty map alone would not tell an emptied record
    // from a deleted one.
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_TRUE(vx::valueMapFromFile(saved).empty()) << "the packaged empty record replaced the painting";
    // Reads the store from disk again, so a value that was only set in memory would be lost here.
    UserDefault::reopen();
    ASSERT_TRUE(store()->hasKey("nailPaint3")) << "flushed";
    // The default of -1 keeps a missing key apart from a stored 0.
    EXPECT_EQ(store()->getIntegerForKey("nailPaint3", -1), 0);
    EXPECT_EQ(describe(host.calls()),
              (std::vector<std::string>{
                  kBridge + std::string(".deleteFile (Ljava/lang/String;)V \"Image_Save_Hand_3.png\""),
                  kBridge + std::string(".deleteFile (Ljava/lang/String;)V \"Image_PhotoSave_Hand3.png\""),
                  kBridge + std::string(".deleteFile (Ljava/lang/String;)V \"Image_PhotoSave_Sticker3.png\""),
              }));
}

// The record is written first, and the key and pictures follow only if that worked. Otherwise a
// toe could keep its old record while its pictures were gone.
TEST_F(HostBridge, ARemoveStickerThatCannotWriteKeepsTheToeAsItWas) {
    store()->setIntegerForKey("nailPaint3", 1);
    // Puts the 1 on disk before the failure, so the reopened store has something to show.
    store()->flush();
    const std::string folder = writablePath();
    vx::LogCapture log;
    // A folder that does not exist makes the record's write fail.
    vx::FileUtils::getInstance()->setWritablePath("/nonexistent-writable/");
    const bool wiped = demoClass::removeSticker(3);
    // Put back before the expectations, so the rest of the test and the tear-down work in the real
    // folder again.
    vx::FileUtils::getInstance()->setWritablePath(folder);
    EXPECT_FALSE(wiped);
    EXPECT_TRUE(log.contains("not written"));
    // Looks at the value in memory; the same check after reopen() looks at the one on disk.
    EXPECT_EQ(store()->getIntegerForKey("nailPaint3", -1), 1);
    UserDefault::reopen();
    EXPECT_EQ(store()->getIntegerForKey("nailPaint3", -1), 1) << "nothing flushed over it";
    EXPECT_TRUE(host.callsTo("deleteFile").empty()) << "the saved pictures stay with the saved record";
}

TEST_F(HostBridge, RemoveStickerOutsideTheTenToesDoesNothing) {
    // 0 and 11 are the nearest numbers outside the range of 1 to 10, and -3 covers negative ones.
    for (int toe : {0, 11, -3}) {
        EXPECT_FALSE(demoClass::removeSticker(toe));
        EXPECT_FALSE(store()->hasKey("nailPaint" + std::to_string(toe)));
        EXPECT_FALSE(
            std::filesystem::exists(writablePath() + "NailPaintData" + std::to_string(toe) + ".plist"));
    }
    EXPECT_TRUE(host.calls().empty());
}

// Asks only for the pictures; unlike removeSticker it touches neither records nor keys.
TEST_F(HostBridge, RemoveTexcherAsksForEveryToesPictures) {
    demoClass::removeTexcher();
    const auto calls = host.callsTo("deleteFile");
    ASSERT_EQ(calls.size(), 30u);
    for (int toe = 1; toe <= 10; ++toe) {
        const std::string n = std::to_string(toe);
        // Each toe makes three calls in a row, so toe 4 owns entries 9, 10 and 11 of the 30.
        EXPECT_EQ(calls[3 * (toe - 1)].args, Args{"Image_Save_Hand_" + n + ".png"});
        EXPECT_EQ(calls[3 * (toe - 1) + 1].args, Args{"Image_PhotoSave_Hand" + n + ".png"});
        EXPECT_EQ(calls[3 * (toe - 1) + 2].args, Args{"Image_PhotoSave_Sticker" + n + ".png"});
    }
    EXPECT_FALSE(store()->hasKey("nailPaint1")) << "records and keys are left alone";

    host.clearCalls();
    // Given a number, the same function asks the host for nothing, not even for that one toe.
    demoClass::removeTexcher(4);
    EXPECT_TRUE(host.calls().empty());
}

// Each row pairs a member with the one call it must make. Java finds a method by its exact name
// and signature, so a slip in either would only show on the device.
TEST_F(HostBridge, BridgeMembersCallTheirHostMethods) {
    struct Case {
        std::function<void()> call;
        std::string expected;
    };
    // Copied into std::string because two character pointers cannot be joined with +.
    const std::string a = kActivity, p = kPromotion, b = kBridge;
    const Case cases[] = {
        {[] { demoClass::getInstance(); }, a + ".getInstance ()V"},
        {[] { demoClass::QELPromotion_ShowMoreButton(); }, a + ".showMore ()V"},
        {[] { demoClass::QELPromotion_HideMoreButton(); }, a + ".hideMore ()V"},
        {[] { demoClass::QELPromotion_ShowHomeScreenPopup(true); }, a + ".mainScreenTrue ()V"},
        {[] { demoClass::QELPromotion_ShowHomeScreenPopup(false); }, a + ".mainScreenFalse ()V"},
        {[] { demoClass::ShowFullScreenAd(); }, p + ".showInterstitialAd ()V"},
        {[] { demoClass::Show_Banner(); }, a + ".adshow ()V"},
        {[] { demoClass::Hide_Banner(); }, a + ".adhide ()V"},
        {[] { demoClass::MoreAppBTNOnClickListener(true); }, a + ".MoreAppBTNOnClickListenerF ()V"},
        {[] { demoClass::setMultiTouchOn(true); }, "org/vanto2dx/lib/Vanto2dxGLSurfaceView.multitouchon ()V"},
        {[] { demoClass::setMultiTouchOn(false); },
         "org/vanto2dx/lib/Vanto2dxGLSurfaceView.multitouchoff ()V"},
        {[] { demoClass::isNewVersionOfAppInstalled(); }, a + ".CheckInstalledAppVersion ()Z"},
        {[] { demoClass::GetSoundDuration("a b.mp3"); },
         "org/vanto2dx/cpp/MediaManager.getTotalDuration (Ljava/lang/String;)F \"a b.mp3\""},
        {[] { demoClass::signIn(); }, a + ".signin ()V"},
        {[] { demoClass::signOut(); }, a + ".signout ()V"},
        {[] { demoClass::submitScore(7, "board"); }, a + ".submitScore (Ljava/lang/String;I)V \"board\", 7"},
        {[] { demoClass::showLeaderboard("board"); }, a + ".showLeaderboard (Ljava/lang/String;)V \"board\""},
        {[] { demoClass::CheckInternetConnection(); }, p + ".isInternetAvailable ()V"},
        {[] { demoClass::rateThisApp(); }, b + ".rateThisApp ()V"},
        {[] { demoClass::Show_Small_Ad(); }, p + ".showRectAd ()V"},
        {[] { demoClass::Hide_Small_Ad(); }, p + ".hideRectAd ()V"},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so the list compared below holds this member's calls alone.
        host.clearCalls();
        c.call();
        EXPECT_EQ(describe(host.calls()), std::vector<std::string>{c.expected});
    }
}

// These members return fixed answers or do nothing, and must not reach the host even though some
// names suggest it.
TEST_F(HostBridge, MembersThatStayHereCallNothing) {
    demoClass::LoadQELPromotion();
    demoClass::Initialize_AdmobBanner();
    demoClass::My_LanguageCodeIs(13);
    demoClass::saveToGallry("Image_Save.png");
    demoClass::Open_Share_Sheet();
    demoClass::StartAnimation();
    demoClass::StopAnimation();
    demoClass::OpenCamera();
    demoClass::CloseCamera();
    EXPECT_TRUE(demoClass::isSignInLeaderboard());
    EXPECT_TRUE(demoClass::isAdVisible());
    // The name given does not matter here; "any" stands for no real package.
    EXPECT_TRUE(demoClass::isGameAvailable("any"));
    EXPECT_EQ(demoClass::addPath(), "");
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(HostBridge, AnalyticsForwardsEachCall) {
    const std::string g = kAnalytics;
    GoogleAnalytics::setTrackUncaughtExceptions(true);
    GoogleAnalytics::setDispatchInterval(30);
    GoogleAnalytics::setTrackerWithTrackingId("UA-1");
    GoogleAnalytics::setCustomDimension(2, "girl");
    GoogleAnalytics::sendScreen("velmora : Main_Scren");
    // 4294967297 is 2^32 + 1. The host method takes a 32-bit int, so only the low half is passed
    // on and the recorded value is 1.
    GoogleAnalytics::sendEvent("ui", "tap", "play", 4294967297L);
    // The list is compared in call order, with booleans and numbers bare and strings in quotes.
    EXPECT_EQ(describe(host.calls()),
              (std::vector<std::string>{
                  g + ".setTrackUncaughtExceptions (Z)V true",
                  g + ".setDispatchInterval (I)V 30",
                  g + ".setTrackerWithTrackingId (Ljava/lang/String;)V \"UA-1\"",
                  g + ".setCustomDimension (ILjava/lang/String;)V 2, \"girl\"",
                  g + ".sendScreen (Ljava/lang/String;)V \"velmora : Main_Scren\"",
                  g + ".sendEvent (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V \"ui\", "
                      "\"tap\", \"play\", 1",
              }));
}

// A host may lack any of these methods, so a failed lookup must give a neutral result and let the
// caller carry on.
TEST_F(HostBridge, MissingHostMethodsAreSkippedWithTheirDefaults) {
    // From here on, lookups fail for methods without an answer of their own.
    host.setUnknownMethodsPresent(false);
    // The defaults are false for a boolean and 0 for a number.
    EXPECT_FALSE(demoClass::isNewVersionOfAppInstalled());
    EXPECT_EQ(demoClass::GetSoundDuration("x.mp3"), 0.0f);
    EXPECT_FALSE(demoClass::CheckInternetConnection());
    demoClass::QELPromotion_ShowMoreButton();

    // The wipe still empties the record and the key without the host's deletions.
    store()->setIntegerForKey("nailPaint2", 1);
    demoClass::removeSticker(2);
    EXPECT_EQ(store()->getIntegerForKey("nailPaint2", -1), 0);
    EXPECT_TRUE(std::filesystem::exists(writablePath() + "NailPaintData2.plist"));
    // Failed lookups are recorded as well, marked as not found, so this shows that no call above
    // got through by accident.
    for (const HostCall& c : host.calls()) EXPECT_FALSE(c.found) << c.describe();

    vx::LogCapture log;
    GoogleAnalytics::sendScreen("velmora : SpaView");
    // The first line is logged before the lookup and the second after it fails, so both appear for
    // a missing method.
    EXPECT_TRUE(log.contains("GoogleAnalyticsJni: called"));
    EXPECT_TRUE(log.contains("GoogleAnalyticsJni: Failed to find static method of sendScreen"));

    // An answer is tied to class, name and signature together, so these two methods now exist
    // while the others stay missing.
    host.answer(kActivity, "CheckInstalledAppVersion", "()Z", vx::host::Result(true));
    host.answer("org/vanto2dx/cpp/MediaManager", "getTotalDuration", "(Ljava/lang/String;)F",
                vx::host::Result(2.5f));
    // The same calls that gave the defaults earlier now return the host's values, so the lookup is
    // made anew and an earlier failure is not remembered.
    EXPECT_TRUE(demoClass::isNewVersionOfAppInstalled());
    EXPECT_EQ(demoClass::GetSoundDuration("x.mp3"), 2.5f);
}

}  // namespace
