#pragma once
// The hub's and the makeup's fixture: the series' fixture with the two scenes
// entered, and the player's taps and drags on the makeup's panels (each
// followed by the wait its motion needs).
#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "engine/base/Random.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "salon/Level_Screen.h"
#include "salon/Makeup_View.h"
#include "tests/salon/SalonHarness.h"

namespace makeup_test {

class MakeupHarness : public virtual salon_test::SalonHarness {
  protected:
    // Longer than a side layer's slide, a page turn and a side page's growth.
    static constexpr float kSettle = 0.55f;

    // The look as start-up leaves it (the globals load as zeros, item 0).
    void SetUp() override {
        SalonHarness::SetUp();
        for (int& item : Menage_ALl_Item) item = salon_makeup::kNone;
        for (float& hue : Color_Piker) hue = 0.0f;
    }

    Level_Screen* enterHub() {
        enter(Level_Screen::createScene());
        hub = runningLayer<Level_Screen>();
        EXPECT_NE(hub, nullptr);
        return hub;
    }
    // The makeup built from the record as it stands now.
    Makeup_View* enterMakeup() {
        dispatcher()->setEnabled(true);
        enter(Makeup_View::createScene());
        view = runningLayer<Makeup_View>();
        EXPECT_NE(view, nullptr);
        return view;
    }

    static std::string pictureOf(vx::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    }
    static bool wiggles(vx::Node* node) { return node->getNumberOfRunningActions() > 0; }

    // Taps what the player sees; a hit test alone would also take a hidden node.
    void tapSeen(vx::Node* node) {
        EXPECT_TRUE(node->isVisibleInTree()) << "tapping a node that is not drawn";
        tapOn(node);
    }

    // The category page that holds category c (0..6).
    static int pageOf(int c) {
        int end = 0;
        for (int page = 0; page < salon_makeup::kPages; ++page) {
            end += salon_makeup::kPageSizes[page];
            if (c <= end) return page;
        }
        return salon_makeup::kPages - 1;
    }
    void goToCategoryPage(int page) {
        for (int turns = 0; view->categoryPage() != page; ++turns) {
            ASSERT_LT(turns, salon_makeup::kPages) << "the category panel does not turn";
            tapSeen(view->categoryPage() < page ? view->nextArrow() : view->prevArrow());
            advance(kSettle);
        }
    }
    // Chooses category c by its thumbnail, turning the panel to it first.
    void chooseCategory(int c) {
        goToCategoryPage(pageOf(c));
        tapSeen(view->thumbnail(c));
        advance(kSettle);
        ASSERT_EQ(view->currentCategory(), c);
    }
    // Pages the current side list until entry j is on the shown page.
    void showEntry(int j) {
        const int c = view->currentCategory();
        for (int turns = 0; j >= view->sidePageEnd(c) || j < view->sidePageEnd(c) - 4; ++turns) {
            ASSERT_LT(turns, 3) << "the side list does not turn";
            tapSeen(j >= view->sidePageEnd(c) ? view->sideNext(c) : view->sidePrev(c));
            advance(kSettle);
        }
    }
    // Taps entry j of the current category (paging to it first).
    void tapEntry(int j) {
        showEntry(j);
        tapSeen(view->entry(view->currentCategory(), j));
        step();
    }
    // A tap category's item j chosen from scratch.
    void pick(int c, int j) {
        chooseCategory(c);
        tapEntry(j);
    }
    // Where the finger must end so that the dragged copy, 120 above it,
    // stands `offset` (layer units) from the worn picture's place.
    vx::Vec2 fingerFor(int c, const vx::Vec2& offset = {}) const {
        const vx::Vec2 place = view->worn(c)->getPosition() + offset - vx::Vec2(0, I5_Height);
        return view->convertToWorldSpace(place);
    }
    // Drags entry j of the current category to where the finger ends.
    void dragEntry(int j, const vx::Vec2& to) {
        showEntry(j);
        vx::Sprite* item = view->entry(view->currentCategory(), j);
        EXPECT_TRUE(item->isVisibleInTree()) << "category " << view->currentCategory() << " entry " << j;
        drag(seen(item), to);
        step();
    }
    // Jewel j of category c worn by a drag from scratch.
    void wear(int c, int j) {
        chooseCategory(c);
        dragEntry(j, fingerFor(c));
    }

    // Where the slider shows value v in the window (along its track).
    vx::Vec2 sliderAt(float v) const {
        vx::Slider* slider = view->slider();
        const vx::Size& size = slider->getContentSize();
        const float range = slider->getMaximumValue() - slider->getMinimumValue();
        const float x = size.width * (v - slider->getMinimumValue()) / range;
        return slider->convertToWorldSpace(vx::Vec2(x, size.height / 2));
    }
    // A real drag of the slider's thumb from where it stands to value v.
    void dragSlider(float v) {
        drag(sliderAt(view->slider()->getValue()), sliderAt(v));
        step();
    }
    // Effects of that kind and file in the audio log.
    static std::size_t logged(vx::AudioLogEntry::Kind kind, const std::string& file) {
        std::size_t n = 0;
        for (const vx::AudioLogEntry& e : audio().log().entries())
            if (e.kind == kind && e.file == file) ++n;
        return n;
    }
    std::size_t praises() const {
        return effectPlays("beautiful.mp3").size() + effectPlays("awesome.mp3").size();
    }
    // Every category but the eye lenses used once, each with its first item.
    void useCategories(int from, int to, int skip = 0) {
        for (int c = from; c <= to; ++c) {
            if (c == skip) continue;
            if (salon_makeup::isJewel(c))
                wear(c, 1);
            else
                pick(c, 1);
        }
    }

    Level_Screen* hub = nullptr;
    Makeup_View* view = nullptr;
};

}  // namespace makeup_test
