#pragma once
// Leg decoration's fixture: the foot-spa fixture with the scene made
// directly, the welcome closed and the first strip settled, taps on strip
// items and toes where the player sees them, and the scene's pictures by
// file name.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/UserDefault.h"
#include "engine/render/Texture2D.h"
#include "footspa/PlayArea.h"
#include "tests/footspa/FootSpaHarness.h"

namespace footspa_test {

class LegHarness : public FootSpaHarness {
  protected:
    PlayArea* enterLegs() {
        enter(PlayArea::scene());
        return runningLayer<PlayArea>();
    }
    // The welcome answered; the nail-shape strip has slid in and its arrows
    // are awake (2 s wait, 1 s slide, arrows 1.5 s after it opened).
    PlayArea* enterLegsReady() {
        PlayArea* s = enterLegs();
        if (!s) return nullptr;
        closeWelcome(s);
        advance(3.6f);
        return s;
    }
    // After its 0.3 s growth, so the yes is where it shows.
    void closeWelcome(PlayArea* s) {
        ASSERT_NE(s->popupYesButton.get(), nullptr);
        if (s->popupLayer && s->popupLayer->getScale() < 1) advance(0.35f);
        tapOn(s->popupYesButton.get());
        ASSERT_EQ(s->welcomeClosed, 1);
    }

    // A tool of the side panel by its number 1..5, and the strip it opens
    // settled (its arrows awake; a first opening has slid in).
    void openTool(PlayArea* s, int tool) {
        tapOn(s->toolIcons[tool - 1].get());
        advance(1.6f);
    }
    // Item k (from 0) of a strip, tapped where it shows.
    void tapItem(PlayArea* s, leg::Strip strip, int k) { tapOn(s->strips[strip].items[k].get()); }
    // The same item's action called directly, wherever the strip stands.
    static vx::MenuItemImage* item(PlayArea* s, leg::Strip strip, int k) {
        return s->strips[strip].items[k].get();
    }

    // Where toe t (1..10) shows in the window.
    static vx::Vec2 toePoint(PlayArea* s, int t) {
        const int side = t > leg::kToesPerLeg ? 1 : 0;
        vx::Sprite* nail = s->toeNails[side][(t - 1) % leg::kToesPerLeg].get();
        return nail->getParent()->convertToWorldSpace(nail->getPosition());
    }

    static std::string picture(vx::Node* node) {
        auto* sprite = dynamic_cast<vx::Sprite*>(node);
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    }
    static std::string normalPicture(vx::MenuItemImage* item) {
        return item ? picture(item->getNormalImage()) : "";
    }
    static std::size_t plays(const std::string& file) { return effectPlays(file).size(); }
    static int storedInt(const std::string& key) {
        return vx::UserDefault::getInstance()->getIntegerForKey(key.c_str(), -1);
    }
    static bool hasKey(const std::string& key) {
        return vx::UserDefault::getInstance()->getIntegerForKey(key.c_str(), -12345) != -12345;
    }
    // Praise voices played so far.
    static std::size_t praises() {
        std::size_t n = 0;
        for (const char* voice : leg::kPraise) n += plays(voice);
        // "SO GOOD .mp3" is two rows of the table: counted twice above.
        return n - plays("SO GOOD .mp3");
    }
};

}  // namespace footspa_test
