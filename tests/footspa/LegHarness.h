#pragma once
// Leg decoration's fixture: the foot-spa fixture with the scene made
// directly, the welcome closed and the first strip settled, taps on strip
// items and toes where the player sees them, the scene's pictures by file
// name, and painted toes as the painting scene leaves them in the writable
// folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Globals.h"
#include "app/HostClasses.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTarget.h"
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

    // The leg on screen switched by the button the player sees.
    static void showSide(PlayArea* s, leg::Side side) {
        if (s->sideOnScreen() == side) return;
        s->Small_Side_Pannel_2(side == leg::kRight ? s->leftLegButton.get() : s->rightLegButton.get());
    }

    // --- painted toes -------------------------------------------------------------------
    // The host deletes what the game asks it to (the recording host alone
    // only records the request).
    void deleteFilesForReal() {
        const std::string folder = writablePath();
        host.answer(hostclass::kBridge, "deleteFile", "(Ljava/lang/String;)V",
                    [folder](const vx::host::Args& args) -> vx::host::Result {
                        if (!args.empty()) std::filesystem::remove(folder + args[0].text());
                        return {};
                    });
    }
    std::string toeFile(const char* prefix, int t) const {
        return writablePath() + prefix + std::to_string(t) + ".png";
    }
    bool has(const char* prefix, int t) const { return std::filesystem::exists(toeFile(prefix, t)); }
    // A full-window picture, clear but for `colour` on the design rectangle
    // (x, y from the lower left) and `top` on its upper `topRows` rows;
    // written as the game writes pictures, so no cached copy survives it.
    void writeWindowPicture(const std::string& path, const vx::Rect& r, const vx::Color4B& colour,
                            const vx::Color4B& top = {}, int topRows = 0) const {
        vx::Image image;
        image.width = 768;
        image.height = 1024;
        image.pixels.assign(768u * 1024 * 4, 0);
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 768; ++x) {
                if (x < r.getMinX() || x >= r.getMaxX() || y < r.getMinY() || y >= r.getMaxY()) continue;
                const vx::Color4B c = y >= r.getMaxY() - topRows ? top : colour;
                uint8_t* p = &image.pixels[((1023u - y) * 768 + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        ASSERT_TRUE(vx::savePNG(path, image.pixels.data(), 768, 1024, {}));
        vx::TextureCache::getInstance()->removeTextureForKey(path);
    }
    // The painting scene's nail box: 220 x 280 about (383, 630).
    static vx::Rect nailBox() { return vx::Rect(383 - 110, 630 - 140, 220, 280); }
    // Toe t painted: the whole nail box in `colour`, its top 50 rows white;
    // its stickers' picture a 60-unit square in `sticker` on the nail.
    void writePaintedToe(int t, const vx::Color4B& colour, const vx::Color4B& sticker) const {
        writeWindowPicture(toeFile("Image_Save_Hand_", t), nailBox(), colour);
        writeWindowPicture(toeFile("Image_PhotoSave_Hand", t), nailBox(), colour, {255, 255, 255, 255}, 50);
        writeWindowPicture(toeFile("Image_PhotoSave_Sticker", t), vx::Rect(353, 600, 60, 60), sticker);
    }
    // The painting scene handing toe t back (or its whole foot), and the frame that takes it.
    void handBack(int t, bool wholeFoot = false) {
        isPlayarea_finger_1 = t;
        (wholeFoot ? isApplyToAll : isPlayarea) = true;
        step();
    }
    // A sprite's picture as it shows (upright), rows top first, as stored (premultiplied).
    static vx::Image shown(vx::Sprite* sprite) {
        vx::Image out;
        if (!sprite || !sprite->getTexture()) return out;
        const vx::Size size = sprite->getContentSize();
        vx::RenderTarget* target =
            vx::RenderTarget::create(static_cast<int>(size.width), static_cast<int>(size.height));
        vx::Sprite* copy = vx::Sprite::createWithTexture(sprite->getTexture());
        if (!target || !copy) return out;
        copy->setFlippedY(sprite->isFlippedY());
        copy->setBlendFunc(vx::BlendFunc::DISABLE);
        copy->setPosition(size.width / 2, size.height / 2);
        target->begin();
        target->drawNode(copy);
        target->end();
        target->newImage(out);
        return out;
    }
    // Pixel (x, y) of a picture, y counted from the bottom.
    static vx::Color4B at(const vx::Image& image, int x, int y) {
        if (image.empty() || x < 0 || y < 0 || x >= image.width || y >= image.height) return {1, 2, 3, 4};
        const uint8_t* p = image.at(x, image.height - 1 - y);
        return {p[0], p[1], p[2], p[3]};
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
