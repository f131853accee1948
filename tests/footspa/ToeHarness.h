#pragma once
// Toe painting's fixture: the foot-spa fixture with a way in over leg
// decoration's stand-in, toe records written and read in the writable folder,
// and the scene's pictures by file name.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/PropertyList.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Texture2D.h"
#include "footspa/FootSpaScenes.h"
#include "footspa/PlayArea1.h"
#include "front/StandIn.h"
#include "tests/footspa/FootSpaHarness.h"

namespace footspa_test {

class ToeHarness : public FootSpaHarness {
  protected:
    // Leg decoration's stand-in (which wipes every toe as it is made).
    standin::StandInLayer* enterLegs() {
        enter(footspa::legDecorationScene());
        return runningLayer<standin::StandInLayer>();
    }
    // Toe t chosen and its painting pushed over the running scene.
    PlayArea1* paint(int t) {
        if (!footspa::paintToe(t)) return nullptr;
        step();
        return runningLayer<PlayArea1>();
    }
    PlayArea1* enterToe(int t) {
        enterLegs();
        return paint(t);
    }
    // Until the panels and the first strip have arrived and the squash has run
    // (actions begun at set-up take their first step a frame after the push).
    PlayArea1* enterToeSettled(int t) {
        PlayArea1* scene = enterToe(t);
        advance(1.05f);
        return scene;
    }

    std::string recordPath(int t) const {
        return writablePath() + "NailPaintData" + std::to_string(t) + ".plist";
    }
    vx::ValueMap record(int t) const { return vx::valueMapFromFile(recordPath(t)); }
    void writeRecord(int t, const vx::ValueMap& map) const {
        ASSERT_TRUE(vx::writeValueMapToFile(map, recordPath(t)));
    }
    // An entry as the game writes it: eleven strings.
    static vx::ValueMap entry(const std::string& picture, int id, float x, float y, int rotation, float scale,
                              int z, bool locked, int r = 0, int g = 0, int b = 0) {
        vx::ValueMap e;
        const std::string values[11] = {picture,           std::to_string(id),       std::to_string(x),
                                        std::to_string(y), std::to_string(rotation), std::to_string(scale),
                                        std::to_string(z), locked ? "1" : "0",       std::to_string(r),
                                        std::to_string(g), std::to_string(b)};
        for (int k = 1; k <= 11; ++k) e["key" + std::to_string(k)] = values[k - 1];
        return e;
    }
    static int storedInt(const std::string& key) {
        return vx::UserDefault::getInstance()->getIntegerForKey(key.c_str(), -1);
    }

    static std::string picture(vx::Node* node) {
        auto* sprite = dynamic_cast<vx::Sprite*>(node);
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    }
    static std::string normalPicture(vx::MenuItemImage* item) {
        return item ? picture(item->getNormalImage()) : "";
    }
    // Plays of a sound file so far.
    static std::size_t plays(const std::string& file) { return effectPlays(file).size(); }
};

}  // namespace footspa_test
