#pragma once
// Toe painting's fixture: the foot-spa fixture with a way in over leg
// decoration, toe records written and read in the writable folder,
// and the scene's pictures by file name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PropertyList.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "footspa/FootSpaScenes.h"
#include "footspa/PlayArea.h"
#include "footspa/PlayArea1.h"
#include "tests/footspa/FootSpaHarness.h"

namespace footspa_test {

class ToeHarness : public FootSpaHarness {
  protected:
    // Leg decoration (whose set-up wipes every toe).
    PlayArea* enterLegs() {
        enter(footspa::legDecorationScene());
        return runningLayer<PlayArea>();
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
    // Plays of any praise voice so far.
    static std::size_t praises() {
        std::size_t n = 0;
        for (const vx::AudioLogEntry& e : audio().log().entries())
            if (e.kind == vx::AudioLogEntry::Kind::PlayEffect)
                for (const char* voice : toe::kPraise)
                    if (e.file == voice) {
                        ++n;
                        break;
                    }
        return n;
    }

    // --- the finger on the painting, at points of its layer ----------------------
    static vx::Vec2 onScreen(PlayArea1* s, const vx::Vec2& p) { return s->convertToWorldSpace(p); }
    void down(PlayArea1* s, const vx::Vec2& p) { touchDown(onScreen(s, p)); }
    void moveTo(PlayArea1* s, const vx::Vec2& p) { touchMove(onScreen(s, p)); }
    void up(PlayArea1* s, const vx::Vec2& p) { touchUp(onScreen(s, p)); }
    // Down, a move a frame to each point, up at the last.
    void stroke(PlayArea1* s, const std::vector<vx::Vec2>& points) {
        down(s, points.front());
        for (std::size_t i = 1; i < points.size(); ++i) moveTo(s, points[i]);
        up(s, points.back());
    }
    // A category opened by its button and its strip arrived and enabled.
    void openCategory(PlayArea1* s, int tag) {
        tapOn(s->categoryButtons[tag - toe::kFirstCategory].get());
        advance(0.6f);
    }
    // Item n (1..5 show on the first page) of the strip tapped where it shows.
    void tapItem(PlayArea1* s, toe::Strip strip, int n) { tapOn(s->strips[strip].items[n - 1].get()); }
    // A clip-art sticker placed by its item (the clip-art strip open).
    vx::Sprite* placeSticker(PlayArea1* s, int n = 1) {
        const int id = s->nextStickerId;
        tapItem(s, toe::kClipArtStrip, n);
        step();
        return dynamic_cast<vx::Sprite*>(s->getChildByTag(id));
    }
    // A control of the sticker edit panel held for some frames.
    void hold(vx::Node* control, int frames) {
        touchDown(seen(control));
        step(frames);
        touchUp(seen(control));
    }

    // A pixel of a render target at a point of its picture (origin lower left).
    static vx::Color4B texel(vx::RenderTarget* rt, const vx::Vec2& p) {
        std::vector<uint8_t> px;
        if (!rt || !rt->readPixels(static_cast<int>(p.x), static_cast<int>(p.y), 1, 1, px))
            return {1, 2, 3, 4};
        return {px[0], px[1], px[2], px[3]};
    }
    // A saved picture's pixel (rows top first in the file), as straight alpha.
    vx::Color4B filePixel(const std::string& name, const vx::Vec2& design) const {
        vx::Image image;
        if (!vx::loadImageFile(writablePath() + name, image)) return {1, 2, 3, 4};
        const int x = static_cast<int>(design.x), y = image.height - 1 - static_cast<int>(design.y);
        const uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

}  // namespace footspa_test
