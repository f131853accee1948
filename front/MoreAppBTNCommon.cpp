/*
 * Polls each frame until the host allows its button and a readable picture file is there, then
 * shows the picture and stops polling. init creates the sprite empty, hidden and parked far away,
 * so the owner of the layer has to place it. From then on a tap inside the shown button is passed
 * to the host.
 */
#include "front/MoreAppBTNCommon.h"

#include <filesystem>
#include <system_error>

#include "app/Globals.h"
#include "app/GoogleAnalytics.h"
#include "app/demoClass.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

using namespace vx;

namespace {

constexpr const char* kEnableTouchKey = "EnableTouch";

struct FileStamp {
    bool regular = false;
    std::uintmax_t size = 0;
    std::int64_t time = 0;
};

// Uses the error_code forms, so a missing or vanishing file throws nothing. Anything but a plain
// file returns with regular false and zeros; an unreadable time becomes 0.
FileStamp stampOf(const std::string& path) {
    namespace fs = std::filesystem;
    FileStamp stamp;
    std::error_code ec;
    stamp.regular = fs::is_regular_file(path, ec) && !ec;
    if (!stamp.regular) return stamp;
    stamp.size = fs::file_size(path, ec);
    const auto written = fs::last_write_time(path, ec);
    stamp.time = ec ? 0 : static_cast<std::int64_t>(written.time_since_epoch().count());
    return stamp;
}

}  // namespace

MoreAppBTNCommon* MoreAppBTNCommon::create() {
    return createAutoreleased<MoreAppBTNCommon>();
}

Scene* MoreAppBTNCommon::createScene() {
    return sceneWithLayer<MoreAppBTNCommon>();
}

MoreAppBTNCommon::~MoreAppBTNCommon() = default;

bool MoreAppBTNCommon::init() {
    if (!Layer::init()) return false;
    GoogleAnalytics::sendScreen(kScreenName);
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::QELPromotion_HideMoreButton();

    // No picture yet: no size, so no tap can reach the host.
    _imgMoreAppBTN = Sprite::create();
    // Failing here means a layer that initialised has its sprite, which is why the later methods
    // use it unchecked.
    if (!_imgMoreAppBTN) return false;
    _imgMoreAppBTN->setPosition(kParked, kParked);
    _imgMoreAppBTN->setVisible(false);
    addChild(_imgMoreAppBTN.get(), 20);

    _touchListener = Director::getInstance()->getEventDispatcher()->addTouchHandlersOf(this, false);
    scheduleUpdate();
    return true;
}

// Both early returns leave update scheduled, so permission or the file may arrive at any later
// frame.
void MoreAppBTNCommon::update(float) {
    if (!isMoreAppShowFromService) return;
    if (!takePicture(MoreAppPath)) return;
    _imgMoreAppBTN->setVisible(true);
    _shown = true;
    unscheduleUpdate();
}

bool MoreAppBTNCommon::takePicture(const std::string& path) {
    // The host hands over a file it wrote: only a full path to a plain file
    // counts (a bare name would mean packaged art or a placeholder).
    FileUtils* files = FileUtils::getInstance();
    if (!files->isAbsolutePath(path)) return false;
    const FileStamp stamp = stampOf(path);
    if (!stamp.regular) return false;
    // Path, size and time must all match the last failure to skip the decoding. A file rewritten
    // from 10 to 20 bytes, or at a later time, is tried again.
    if (path == _failedPath && stamp.size == _failedSize && stamp.time == _failedTime) return false;
    Texture2D* picture = TextureCache::getInstance()->addImage(path);
    if (!picture) {
        logTag("MoreAppBTNCommon", "cannot read the button picture %s", path.c_str());
        // Only a failed decode is remembered. A file that does not exist yet returned earlier and
        // is looked for again next frame.
        _failedPath = path;
        _failedSize = stamp.size;
        _failedTime = stamp.time;
        return false;
    }
    _imgMoreAppBTN->setTexture(picture);
    return true;
}

bool MoreAppBTNCommon::onTouchBegan(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    // A box without size still holds its own corner point: only a shown
    // button takes taps.
    if (_imgMoreAppBTN->isVisible() && _imgMoreAppBTN->getBoundingBox().containsPoint(_touchPoint)) {
        log("imgMoreAppBTN Touch");
        demoClass::MoreAppBTNOnClickListener(true);
    }
    return true;
}

void MoreAppBTNCommon::onTouchMoved(Touch*, Event*) {}

void MoreAppBTNCommon::onTouchEnded(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    log("%f,%f", _touchPoint.x, _touchPoint.y);
}

void MoreAppBTNCommon::EnableTouch() {
    _touchListener->setEnabled(true);
}

void MoreAppBTNCommon::DisableTouch() {
    _touchListener->setEnabled(false);
}

// Switches touch off for the given time; a later call replaces the pending switch-on, so the
// newest time counts.
void MoreAppBTNCommon::Touch_Method(float seconds) {
    DisableTouch();
    unschedule(kEnableTouchKey);
    scheduleOnce([this](float) { EnableTouch(); }, seconds, kEnableTouchKey);
}
