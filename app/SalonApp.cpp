#include "app/SalonApp.h"

#include <memory>
#include <string>

#include "app/EngineThread.h"
#include "app/Globals.h"
#include "app/HostClasses.h"
#include "app/SceneSwitch.h"
#include "app/demoClass.h"
#include "common/SkeletonDataCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/host/Host.h"
#include "engine/render/GLView.h"
#include "front/SplashScreen.h"

namespace {

std::unique_ptr<SalonApp>& owner() {
    static std::unique_ptr<SalonApp> app;
    return app;
}

// The language table lives as long as the process; towerPositions points here.
vx::ValueMap& languageTable() {
    static vx::ValueMap table;
    return table;
}

constexpr int kDefaultLanguage = 13;

bool isPhone6Size(float w, float h) {
    auto is = [&](float a, float b) { return (w == a && h == b) || (w == b && h == a); };
    return is(750, 1334) || is(1242, 2208);
}

}  // namespace

void initSalonApp() {
    vx::log("SalonApp: host initialisation");
    // Built before the old one goes, so the engine always knows one instance.
    auto app = std::make_unique<SalonApp>();
    owner() = std::move(app);
}

SalonApp* salonApp() {
    return owner().get();
}

bool startGame() {
    initSalonApp();
    SalonApp* app = salonApp();
    app->initGLContextAttrs();
    return app->applicationDidFinishLaunching();
}

void SalonApp::initGLContextAttrs() {
    vx::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    setGLContextAttrs(attrs);
}

bool SalonApp::applicationDidFinishLaunching() {
    markEngineThread();
    installReplaceWrapper();
    vx::Director* director = vx::Director::getInstance();
    vx::UserDefault* store = vx::UserDefault::getInstance();

    // 1. The view.
    vx::GLView* view = vx::GLView::getInstance();
    if (!view) {
        view =
            vx::GLView::createWithWindow(kViewName, static_cast<int>(vx::Director::kDefaultDesignSize.width),
                                         static_cast<int>(vx::Director::kDefaultDesignSize.height));
        if (view) view->installIntoDirector();
    }

    // 2. Language.
    LanguageID = store->getBoolForKey("IsLocalAppLanguage") ? store->getIntegerForKey("MyMultiLanguageID")
                                                            : kDefaultLanguage;
    demoClass::My_LanguageCodeIs(kDefaultLanguage);

    // 3. The skeleton cache's bookkeeping starts afresh each run, and later
    // skeletons of an atlas are built from the data kept for it.
    SkeletonDataCache::resetAtStartUp();
    SkeletonDataCache::install();

    // 4. The language table.
    languageTable() = vx::valueMapFromFile("MultiLanguage.plist");
    towerPositions = &languageTable();

    // 5. The stored pendant.
    Pendent_selected = store->getIntegerForKey("b");
    vx::log("Pendent_selected %d", Pendent_selected);

    // 6. The fourth series' look.
    for (int i = 0; i < 30; ++i) {
        Color_Piker[i] = 0.0f;
        Menage_ALl_Item[i] = 50;
    }

    // 7. The bride's dress (entries 1 to 3 keep theirs).
    SelectedItemDs[0] = 10;
    SelectedItemDs[4] = 16;
    SelectedItemDs[5] = 0;
    for (int i = 6; i <= 9; ++i) SelectedItemDs[i] = 16;

    // 8. The surface in pixels, before the design size changes what sizes mean.
    const vx::Size frame = view ? view->getFrameSize() : vx::Size();
    GlobalSizeX = frame.width;
    GlobalSizeY = frame.height;
    if (isPhone6Size(GlobalSizeX, GlobalSizeY)) isIphone6 = true;

    // 9. Advertisement layout.
    store->setFloatForKey("AdScaleRatio", 1.0f);
    store->flush();
    store->setFloatForKey(kScaleRatioKey, 1.0f);
    store->flush();
    store->setBoolForKey("Ad_Gravity_Bottom", false);
    store->flush();

    // 10. Layout constants.
    isIphone5 = true;
    scaleY = isIphone6 ? 0.78f : 0.82f;
    I5_Height = 120;

    // 11. Frame rate.
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);

    // 12. Design size, each axis stretched on its own.
    const vx::Size design = vx::Director::kDefaultDesignSize;
    if (view)
        view->setDesignResolutionSize(design.width, design.height, vx::ResolutionPolicy::ExactFit);
    else
        director->setDesignSize(design);

    // 13. The splash, as the first scene.
    director->runWithScene(SplashScreen::createScene());
    return true;
}

void SalonApp::applicationDidEnterBackground() {
    vx::Director::getInstance()->pause();
    vx::AudioEngine& audio = vx::AudioEngine::getInstance();
    audio.pauseAllEffects();
    audio.setEffectsVolume(0.0f);
    audio.setBackgroundMusicVolume(0.0f);
}

void SalonApp::applicationWillEnterForeground() {
    vx::Director::getInstance()->resume();
    vx::AudioEngine& audio = vx::AudioEngine::getInstance();
    audio.resumeAllEffects();
    if (music == 1) audio.setBackgroundMusicVolume(1.0f);
    if (effects == 1) audio.setEffectsVolume(1.0f);
}

void SalonApp::showInterstitial() {
    vx::host::callStaticVoid(hostclass::kEngineActivity, "showInterstitialAd", "()V");
}
