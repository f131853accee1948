#pragma once
// The dress-up's fixture: the bride fixture with the records as start-up
// leaves them, and the player's ways through the bar and the shelves.
#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "bride/Phase5_Dressup.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "tests/bride/BrideHarness.h"

namespace bride_test {

class DressupHarness : public BrideHarness {
  protected:
    void SetUp() override {
        BrideHarness::SetUp();
        startUpRecords();
    }

    // The dress record as start-up leaves it (the rest is at its load value).
    static void startUpRecords() {
        const int dress[10] = {10, 0, 0, 0, 16, 0, 16, 16, 16, 16};
        for (int i = 0; i < 10; ++i) SelectedItemDs[i] = dress[i];
    }

    // A new run's globals, as between two cases of a table.
    static void freshRun() {
        restoreLoadTimeGlobals();
        isIphone5 = true;
        I5_Height = 120;
        scaleY = 0.82f;
        startUpRecords();
    }

    Phase5_Dressup* open() {
        runScene(Phase5_Dressup::createScene());
        return dressup();
    }
    Phase5_Dressup* dressup() const { return runningLayer<Phase5_Dressup>(); }

    // The picture a sprite shows ("" without one).
    static std::string picture(vx::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    }

    // A tap and then the 0.5 s touch lock's wait (and a frame to spare).
    void tapAndWait(vx::Node* node) {
        tapOn(node);
        advance(0.55f);
    }

    // Pages the bar to the category's icon and taps it; its shelf is in place after.
    void openCategory(int category) {
        Phase5_Dressup* d = dressup();
        const int page = (category - 1) / 4 * 4 + 4;
        while (d->barPageEnd() < page) tapAndWait(d->rightArrow());
        while (d->barPageEnd() > page) tapAndWait(d->leftArrow());
        tapAndWait(d->barIcon(category));
    }

    // Opens the category if needed, pages its shelf to the item and taps it.
    void tapItem(int category, int item) {
        Phase5_Dressup* d = dressup();
        if (d->currentCategory() != category) openCategory(category);
        const int page = item / 4 * 4 + 4;
        while (d->pageEnd(category) < page) tapAndWait(d->downArrow(category));
        while (d->pageEnd(category) > page) tapAndWait(d->upArrow(category));
        tapAndWait(d->shelfItem(category, item));
    }
};

}  // namespace bride_test
