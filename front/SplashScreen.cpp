/*
 * Shows one picture stretched over the window, then replaces the scene with the main menu on a
 * timer that runs even when the picture fails to load.
 */
#include "front/SplashScreen.h"

#include <new>

#include "app/demoClass.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "front/Main_Scren.h"

vx::Scene* SplashScreen::createScene() {
    return vx::sceneWithLayer<SplashScreen>();
}

SplashScreen* SplashScreen::create() {
    auto* layer = new (std::nothrow) SplashScreen();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool SplashScreen::init() {
    if (!vx::Layer::init()) return false;
    demoClass::QELPromotion_HideMoreButton();

    const vx::Size win = vx::Director::getInstance()->getWinSize();
    // Each side is measured against its own design length, which depends on the window's
    // orientation. A 1536x2048 window gives 2 and 2, a 1024x768 one gives 1 and 1.
    const float sx = win.width / (win.width < win.height ? 768.0f : 1024.0f);
    const float sy = win.height / (win.width > win.height ? 768.0f : 1024.0f);
    _splash = vx::Sprite::create("Splash.png");
    if (_splash) {
        _splash->setPosition(win.width / 2, win.height / 2);
        _splash->setScale(sx, sy);
        addChild(_splash.get());
    }
    scheduleOnce([this](float) { showMainMenu(); }, kShowSeconds, "splash");
    return true;
}

void SplashScreen::showMainMenu() {
    demoClass::QELPromotion_HideMoreButton();
    vx::Director::getInstance()->replaceScene(Main_Scren::createScene());
}
