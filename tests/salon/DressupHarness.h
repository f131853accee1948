#pragma once
// The dress-up's fixture: the series fixture with the look record as
// start-up leaves it, and the player's ways through the tool and thumbnail
// panels and onto the character. Points of the scene are in the scene
// layer's units; the helpers map them through its vertical squash.
#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "salon/DressUpView.h"
#include "salon/SalonScenes.h"
#include "tests/salon/SalonHarness.h"

namespace salon_test {

// The look record as start-up leaves it, and as the main menu leaves it.
inline void startUpLook() {
    for (int& item : Menage_ALl_Item) item = 50;
    for (float& hue : Color_Piker) hue = 0.0f;
}
inline void mainMenuLook() {
    for (int& item : Menage_ALl_Item) item = 50;
    for (float& hue : Color_Piker) hue = 0.2f;
    for (bool& done : isToolDone) done = false;
    for (int& done : ToolDone) done = 0;
}

// The picture a sprite shows ("" without one).
inline std::string picture(const vx::Sprite* sprite) {
    return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
}

class DressupHarness : public virtual SalonHarness {
  protected:
    static constexpr float kLongLock = 1.0f;
    static constexpr float kShortLock = 0.5f;

    void SetUp() override {
        SalonHarness::SetUp();
        startUpLook();
    }

    DressUpView* open() {
        enter(salon::dressupScene());
        return view();
    }
    DressUpView* view() const { return runningLayer<DressUpView>(); }

    // Where a point of the scene layer shows in the window.
    vx::Vec2 onScreen(const vx::Vec2& layerPoint) const { return view()->convertToWorldSpace(layerPoint); }
    void tapLayer(const vx::Vec2& layerPoint) { tap(onScreen(layerPoint)); }

    // A tap on the node, then the lock's wait (and a frame to spare).
    void tapAndWait(vx::Node* node, float lock = kLongLock) {
        tapOn(node);
        advance(lock + 2 * kFrame);
    }

    // Pages the tool panel to the tool and taps its button; its first
    // thumbnail page is in after.
    void chooseTool(int tool) {
        DressUpView* d = view();
        const int page = salon::dressup::kTools[tool - 1].page;
        while (d->toolPage() < page) tapAndWait(d->toolDownArrow());
        while (d->toolPage() > page) tapAndWait(d->toolUpArrow());
        tapAndWait(d->toolButton(tool));
    }
    // Pages the current tool's thumbnails to the slot's page.
    void pageTo(int slot) {
        DressUpView* d = view();
        const int tool = d->currentTool();
        int page = 0;
        while (page < salon::dressup::pageCount(tool) - 1 &&
               salon::dressup::pageRange(tool, page).last < slot)
            ++page;
        while (d->thumbPage() < page) tapAndWait(d->thumbDownArrow(), kShortLock);
        while (d->thumbPage() > page) tapAndWait(d->thumbUpArrow(), kShortLock);
    }
    // The tool chosen, its page shown and the thumbnail tapped (hair, sari)
    // or dragged from its place to `to` in layer units (jewellery).
    void tapThumb(int tool, int slot) {
        if (view()->currentTool() != tool) chooseTool(tool);
        pageTo(slot);
        tapAndWait(view()->thumb(tool - 1, slot), kShortLock);
    }
    void dragThumb(int tool, int slot, const vx::Vec2& to) {
        if (view()->currentTool() != tool) chooseTool(tool);
        pageTo(slot);
        drag(seen(view()->thumb(tool - 1, slot)), onScreen(to));
    }
    // A drag whose picture ends right on the worn spot (the picture rides
    // 120 above the finger).
    void wear(int tool, int slot) {
        const vx::Vec2 spot = view()->wornPicture(tool)->getPosition();
        dragThumb(tool, slot, vx::Vec2(spot.x, spot.y - I5_Height));
        step();
    }
};

}  // namespace salon_test
