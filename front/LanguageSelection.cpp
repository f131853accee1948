/*
 * Shows a pop-up for choosing a language, saves the choice, and looks up translated texts by it.
 * init builds the card and buttons, and onEnter then fits the card to the window once the parent's
 * transform is known. A tap goes to Button_TouchMethod, which turns the button menu off and
 * removes the pop-up after a delay. The chosen id travels through the global LanguageID and two
 * stored keys, which QelMultiLanguageString reads on its own, with no pop-up needed.
 */
#include "front/LanguageSelection.h"

#include <cmath>

#include "app/Globals.h"
#include "app/demoClass.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"

using namespace vx;

namespace {

// This flag tells whether the id under kLanguageKey is to be used; without it LanguageID keeps its
// current value.
constexpr const char* kChosenKey = "IsLocalAppLanguage";
constexpr const char* kLanguageKey = "MyMultiLanguageID";
// An index into a key's list of texts, used when LanguageID does not fit that list.
constexpr int kDefaultLanguage = 13;

// Where the card's grid lands in the window, and the buttons' scale.
struct Grid {
    bool landscape = false;
    float fx = 1, fy = 1, avg = 1;
    Vec2 place(const Vec2& landscapePoint, const Vec2& portraitPoint) const {
        const Vec2& p = landscape ? landscapePoint : portraitPoint;
        return {p.x * fx, p.y * fy};
    }
};

// The card is designed on 1024 by 768, or 768 by 1024 in portrait; a square window counts as
// portrait. At 2048 by 1536 both factors are 2, so (269, 594) lands at (538, 1188). At 768 by 2048
// they are 1 and 2, and buttons scale by the mean, 1.5.
Grid gridFor(const Size& win) {
    Grid g;
    g.landscape = win.width > win.height;
    g.fx = win.width / (g.landscape ? 1024.0f : 768.0f);
    g.fy = win.height / (g.landscape ? 768.0f : 1024.0f);
    g.avg = (g.fx + g.fy) / 2;
    return g;
}

}  // namespace

// Each row holds a button's landscape place and the language id to store. The row's index is also
// the button's tag and its picture number, so reordering rows means renaming the pictures to
// match.
const LanguageSelection::Language LanguageSelection::kLanguages[kLanguageCount] = {
    {{269, 594}, 54}, {{440, 594}, 19}, {{605, 594}, 10}, {{765, 594}, 15},
    {{269, 393}, 41}, {{440, 393}, 29}, {{605, 393}, 26}, {{765, 393}, 34},
    {{269, 201}, 2},  {{440, 201}, 21}, {{605, 201}, 13},
};

LanguageSelection* LanguageSelection::create() {
    return createAutoreleased<LanguageSelection>();
}

Scene* LanguageSelection::createScene() {
    return sceneWithLayer<LanguageSelection>();
}

LanguageSelection::~LanguageSelection() = default;

bool LanguageSelection::init() {
    if (!Layer::init()) return false;
    // These two calls are undone in removeFromParentTHIS when the pop-up closes.
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::QELPromotion_HideMoreButton();
    _winSize = Director::getInstance()->getWinSize();
    const Grid grid = gridFor(_winSize);
    const Vec2 centre(_winSize.width / 2, _winSize.height / 2);

    // The card absorbs every tap that misses a button.
    _backgroundItem =
        MenuItemImage::create("Complete_PopupBg.png", "Complete_PopupBg.png", "Complete_PopupBg.png");
    if (!_backgroundItem) return false;
    _backgroundItem->setPosition(centre);
    // Kept in a member because onEnter divides it by the parent's scale; starting from this value
    // each time stops the correction from piling up on re-entry.
    _backgroundScale =
        grid.landscape ? Vec2((isIphone5 ? 1.3f : 1.2f) * grid.fx, grid.fy) : Vec2(grid.fx, grid.fy);
    _backgroundItem->setScale(_backgroundScale.x, _backgroundScale.y);
    _backgroundItem->setTag(kBackgroundTag);
    // The card has a menu of its own, so it goes on absorbing taps after press() disables the
    // button menu.
    Menu* backdrop = Menu::createWithItem(_backgroundItem.get());
    if (!backdrop) return false;
    backdrop->setPosition(0, 0);
    addChild(backdrop);

    // The box is drawn upright for a portrait window.
    _box = Sprite::create("PopUp_Box.png");
    if (_box) {
        _box->setPosition(centre);
        if (grid.landscape) _box->setRotation(90);
        addChild(_box.get());
    }

    auto onTap = [this](Ref* sender) { Button_TouchMethod(sender); };
    _closeButton = MenuItemImage::create("PopUp_Close.png", "PopUp_Close.png", onTap);
    if (!_closeButton) return false;
    _closeButton->setScale(grid.avg);
    _closeButton->setTag(kCloseTag);
    _closeButton->setPosition(grid.place(kCloseLandscape, kClosePortrait));
    std::vector<MenuItem*> items{_closeButton.get()};
    for (int i = 0; i < kLanguageCount; ++i) {
        const std::string picture = "Language_" + std::to_string(i) + ".png";
        MenuItemImage* button = MenuItemImage::create(picture, picture, onTap);
        if (!button) return false;
        _languageButtons[i] = button;
        button->setScale(0.6f * grid.avg);
        button->setTag(i);
        button->setPosition(grid.place(kLanguages[i].landscape, portraitPoint(kLanguages[i].landscape)));
        items.push_back(button);
    }
    _menu = Menu::createWithArray(items);
    if (!_menu) return false;
    _menu->setPosition(0, 0);
    addChild(_menu.get());
    return true;
}

void LanguageSelection::onEnter() {
    Layer::onEnter();
    const AffineTransform toWorld = getNodeToWorldTransform();
    // The length of each transformed axis is its scale, whatever the rotation: a = 0 and b = 0.5
    // give 0.5. A base scale of 1.2 then becomes 2.4, which shows as 1.2 in the window.
    const float wx = std::hypot(toWorld.a, toWorld.b);
    const float wy = std::hypot(toWorld.c, toWorld.d);
    // Written as a negation so that NaN is caught as well as zero; either would spoil the
    // divisions below.
    if (!(wx > 0) || !(wy > 0)) return;
    _backgroundItem->setPosition(convertToNodeSpace(Vec2(_winSize.width / 2, _winSize.height / 2)));
    _backgroundItem->setScale(_backgroundScale.x / wx, _backgroundScale.y / wy);
}

void LanguageSelection::press(MenuItem* item) {
    AudioEngine::getInstance().playEffect("otherbutton.mp3", false, 1.0f, 0.0f, 1.0f);
    // Relative to the current scale: 0.6 shrinks to 0.5 and ends at 0.7. This cannot build up,
    // since the menu is disabled below and takes no second tap.
    const float scale = item->getScale();
    item->runAction(
        Sequence::create(ScaleTo::create(0.2f, scale - 0.1f), ScaleTo::create(0.2f, scale + 0.1f), nullptr));
    _menu->setEnabled(false);
}

void LanguageSelection::Button_TouchMethod(Ref* sender) {
    auto* item = dynamic_cast<MenuItem*>(sender);
    if (!item) return;
    const int tag = item->getTag();
    // Closing leaves LanguageID and the stored choice unchanged.
    if (tag == kCloseTag) {
        press(item);
        scheduleOnce([this](float) { removeFromParentTHIS(); }, kCloseDelay, "removeFromParentTHIS");
        return;
    }
    // The tag indexes kLanguages, so anything outside the table is dropped before a sound plays or
    // the menu is disabled.
    if (tag < 0 || tag >= kLanguageCount) return;
    press(item);
    LanguageID = kLanguages[tag].id;
    UserDefault* store = UserDefault::getInstance();
    // The flag and the id belong together: QelMultiLanguageString ignores the stored id unless the
    // flag is true.
    store->setBoolForKey(kChosenKey, true);
    store->flush();
    store->setIntegerForKey(kLanguageKey, LanguageID);
    store->flush();
    demoClass::My_LanguageCodeIs(LanguageID);
    // Left open with every button off, the pop-up would trap the player.
    scheduleOnce([this](float) { navigate(); }, kCloseDelay, "navigate");
}

void LanguageSelection::navigate() {
    removeFromParentTHIS();
}

void LanguageSelection::removeFromParentTHIS() {
    // Leaving the parent may release the last reference to this object, so it is kept alive until
    // the method returns.
    RefPtr<LanguageSelection> keep(this);
    demoClass::QELPromotion_ShowMoreButton();
    if (isMainScreen) demoClass::QELPromotion_ShowHomeScreenPopup(true);
    removeFromParent();
}

bool LanguageSelection::onTouchBegan(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    // Returning true claims the touch, which is what makes the moved and ended calls follow.
    return true;
}

void LanguageSelection::onTouchMoved(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
}

void LanguageSelection::onTouchEnded(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    log("POSX*%0.2f,POSY*%0.2f", _touchPoint.x, _touchPoint.y);
}

std::string QelMultiLanguageString(const std::string& key) {
    UserDefault* store = UserDefault::getInstance();
    // A stored choice overwrites LanguageID on every lookup, so changing the global alone does not
    // last once a choice is saved.
    if (store->getBoolForKey(kChosenKey)) LanguageID = store->getIntegerForKey(kLanguageKey);
    if (!towerPositions) return {};
    const Value* entry = towerPositions->find(key);
    if (!entry) return {};
    const ValueVector& texts = entry->asValueVector();
    // With 20 texts, id 10 picks text 10, while id 54 is out of range and falls back to text 13.
    // With only 12 texts the fallback does not fit either, and the result is empty, as it is for
    // an unknown key.
    if (LanguageID >= 0 && static_cast<std::size_t>(LanguageID) < texts.size())
        return texts[static_cast<std::size_t>(LanguageID)].asString();
    if (texts.size() > static_cast<std::size_t>(kDefaultLanguage)) return texts[kDefaultLanguage].asString();
    return {};
}
