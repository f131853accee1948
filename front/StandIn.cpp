/*
 * Builds a plain menu scene from a list of labelled callbacks and runs the one the player picks.
 * The layer keeps its own list of ways, and each menu entry holds just a label. A tap hands that
 * label to take(), which looks the way up and runs it, so a direct call to take() follows the same
 * path. The back key has its own callback, outside the list.
 */
#include "front/StandIn.h"

#include <memory>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

namespace standin {

namespace {

constexpr const char* kFont = "Marker Felt.ttf";

}  // namespace

StandInLayer* StandInLayer::create(const std::string& title, std::vector<Way> ways,
                                   std::function<void()> backKey) {
    auto* layer = new (std::nothrow) StandInLayer();
    if (layer && layer->init(title, std::move(ways), std::move(backKey))) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool StandInLayer::init(const std::string& title, std::vector<Way> ways, std::function<void()> backKey) {
    if (!vx::Layer::init()) return false;
    _title = title;
    _ways = std::move(ways);
    const vx::Size win = vx::Director::getInstance()->getWinSize();

    if (vx::Label* heading = vx::Label::createWithTTF(title, kFont, 56)) {
        heading->setPosition(win.width / 2, win.height * 0.8f);
        addChild(heading);
    }
    if (vx::Label* note = vx::Label::createWithTTF("stand-in scene", kFont, 24)) {
        note->setPosition(win.width / 2, win.height * 0.8f - 60);
        addChild(note);
    }
    std::vector<vx::MenuItem*> items;
    for (const Way& way : _ways) {
        vx::Label* label = vx::Label::createWithTTF(way.label, kFont, 40);
        // A way whose label can't be made gets no menu entry, but it stays in _ways, so take() can
        // still run it.
        if (!label) continue;
        const std::string name = way.label;
        items.push_back(vx::MenuItemLabel::create(label, [this, name](vx::Ref*) { take(name); }));
    }
    if (vx::Menu* menu = vx::Menu::createWithArray(items)) {
        menu->alignItemsVerticallyWithPadding(30);
        addChild(menu);
    }
    // With no callback there is no listener, since calling an empty std::function would throw.
    if (backKey) {
        vx::EventListenerKeyboard* keys = vx::EventListenerKeyboard::create();
        keys->onKeyReleased = [backKey](int code, vx::Event*) {
            if (code == vx::kKeyBack) backKey();
        };
        vx::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    }
    return true;
}

bool StandInLayer::take(const std::string& label) {
    for (const Way& way : _ways) {
        // The first match wins: of two ways labelled "Back", both menu entries run the earlier
        // one.
        if (way.label != label) continue;
        // The way may replace this scene; the copy outlives the layer's list.
        std::function<void()> go = way.go;
        go();
        return true;
    }
    return false;
}

}  // namespace standin
