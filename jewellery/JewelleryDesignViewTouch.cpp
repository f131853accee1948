// The design board's fingers: picking a charm up, dragging it, pinching and
// twisting it with two fingers, and the drop test that keeps it on the base.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/Globals.h"
#include "common/HelperFunctions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "jewellery/JewelleryDesignView.h"
#include "jewellery/jewlery_selection_phase.h"

using namespace vx;
using namespace jewellery;

namespace {

constexpr const char* kPraiseKey = "Apperication";
constexpr float kDegrees = 57.29578f;
// Charms are taken off the board by moving them far away, not by removing them. charmWithTag can
// still find them, but no finger reaches their boxes.
const Vec2 kDestroyedPark{1e8f, 1e7f};
const Vec2 kReplacedPark{1e7f, 1e6f};

// With below(8) giving 0 to 7, the names run from Z_powder_01.plist to Z_powder_08.plist.
std::string powderBurst() {
    char name[32];
    std::snprintf(name, sizeof name, "Z_powder_0%u.plist", rng().below(8) + 1);
    return name;
}

}  // namespace

// The handlers convert their touches here before comparing them with positions and boxes, so a
// moved or scaled layer still matches the finger.
Vec2 JewelleryDesignView::boardPoint(const Vec2& world) const {
    return convertToNodeSpace(world);
}

// Picks up at most one charm and leaves its tag in Held_Tag for the move and end handlers. Nothing
// is searched while a charm is held or before the first one exists.
void JewelleryDesignView::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
    if (touches.empty()) return;
    Touch_Point = boardPoint(touches[0]->getLocation());
    if (Menu_Sprite && Menu_Sprite->getBoundingBox().containsPoint(Touch_Point))
        Director::getInstance()->replaceScene(jewlery_selection_phase::createScene());

    const int kind = JewelleryNo;
    bool search =
        Is_Charm_Held == 0 && Charm_Count >= kFirstCharmTag && (kind >= kCrown && kind <= kBracelet);
    // The crown board picks up only once a charm was chosen during this visit.
    if (kind == kCrown) search = search && (Diamond_No || Flower_No || Fruit_No || Shape_No);
    if (search) {
        // Tags run from kFirstCharmTag to Charm_Count. If these are T and T + 2, crown and
        // necklace try T + 2, T + 1, T, so the newest of overlapping charms wins; the bracelet
        // tries T, T + 1, T + 2.
        const bool newestFirst = kind != kBracelet;
        for (int i = 0; i <= Charm_Count - kFirstCharmTag; ++i) {
            const int tag = newestFirst ? Charm_Count - i : kFirstCharmTag + i;
            Sprite* charm = charmWithTag(tag);
            if (!charm || !charm->getBoundingBox().containsPoint(Touch_Point)) continue;
            // The drop test looks at Probe_Dot and not at the charm, so the dot has to follow the
            // finger.
            if (newestFirst && Probe_Dot) Probe_Dot->setPosition(Touch_Point);
            Scroll_Touch_Off();
            Held_Tag = tag;
            Is_Charm_Held = 1;
            break;
        }
    }
    // Mode 2 lasts until onTouchesEnded sets it back to 1. A finger that moves alone after a pinch
    // therefore does not drag the charm.
    if (touches.size() == 2) Touch_Mode = 2;
}

void JewelleryDesignView::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
    if (touches.empty()) return;
    const DesignScale d = designScale();
    Touch_Point = boardPoint(touches[0]->getLocation());
    if (Held_Tag == 0 || Is_Charm_Held != 1) return;
    // The work area: left of the item panel, above the category bar.
    if (Touch_Point.x > 600 * d.sx || Touch_Point.y < 230 * d.sy) return;

    Scroll_Touch_Off();
    SettingHide();
    Sprite* held = charmWithTag(Held_Tag);

    if (touches.size() == 2) {
        Touch_Mode = 2;
        Touch_One = touches[0];
        Touch_Two = touches[1];
        const Vec2 c0 = boardPoint(touches[0]->getLocation()), c1 = boardPoint(touches[1]->getLocation());
        const Vec2 p0 = boardPoint(touches[0]->getPreviousLocation()),
                   p1 = boardPoint(touches[1]->getPreviousLocation());
        const float now = c0.distance(c1), before = p0.distance(p1);
        // The growth of the finger distance since the last event: from 100 to 120 gives 1.2, so a
        // charm at scale 0.5 goes to 0.6. Fingers on one spot give 1, which avoids a division by
        // zero.
        const float f = now > 0 && before > 0 ? now / before : 1.0f;
        if (!held) return;
        const float lo = d.avg * 0.25f, hi = d.avg * 3.0f;
        const float s = std::clamp(f * held->getScale(), lo, hi);
        const float q = Probe_Dot ? std::clamp(f * Probe_Dot->getScale(), lo, hi) : s;
        float charmScale = s, probeScale = q;
        // The charm's scale decides for both sprites. Once it passes a limit, the dot gets the
        // same limit, whatever its own scale was.
        if (s > Max_Scale) {
            charmScale = probeScale = Max_Scale;
        } else if (s < Min_Scale) {
            charmScale = probeScale = Min_Scale;
        }
        held->setScale(charmScale);
        if (Probe_Dot) Probe_Dot->setScale(probeScale);

        const Vec2 o = held->getPosition();
        // Only the first finger turns the charm, around the charm's centre. Moving from directly
        // right of it to directly above gives b = 0 and a = 90, so Rotation_Angle drops by 90.
        // Crossing from 179 to -179 degrees adds 358, which looks the same as turning back by 2.
        const float a = std::atan2(c0.y - o.y, c0.x - o.x) * kDegrees;
        const float b = std::atan2(p0.y - o.y, p0.x - o.x) * kDegrees;
        Rotation_Angle -= a - b;
        held->setRotation(Rotation_Angle);
        if (Probe_Dot) Probe_Dot->setRotation(Rotation_Angle);
        return;
    }
    if (Touch_Mode != 1 || !held) return;
    held->setLocalZOrder(100);
    // The charm floats above the fingertip so it stays in sight, while the dot sits right under
    // the finger. onTouchesEnded uses the same 40 and 25, so a charm does not jump when it is let
    // go.
    held->setPosition(Touch_Point.x, Touch_Point.y + 40 * d.sy);
    if (Probe_Dot) Probe_Dot->setPosition(Touch_Point);
    if (JewelleryNo == kBracelet) held->setPosition(Touch_Point.x, Touch_Point.y + 25 * d.sy);
}

// Settles the held charm, then resets the hold, the mode and the scrolling even if nothing was
// held. One lifted finger is enough to end the hold.
void JewelleryDesignView::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
    if (touches.empty()) return;
    const DesignScale d = designScale();
    Touch_Point = boardPoint(touches[0]->getLocation());
    SeetingShow();

    if (Held_Tag != 0) {
        const float offset = (JewelleryNo == kBracelet ? 25.0f : 40.0f) * d.sy;
        Sprite* held = charmWithTag(Held_Tag);
        if (Touch_Mode == 2) {
            // After a pinch, a dot off the body destroys the charm and cancels the praise timer; a
            // dot on the body leaves the charm where it is.
            if (!isCollisionBetweenSpriteA(Probe_Dot.get(), Collision_Body.get(), true)) {
                unschedule(kPraiseKey);
                burst("Destroy_Clipart.plist", Vec2(Touch_Point.x, Touch_Point.y + offset));
                if (held) held->setPosition(kDestroyedPark);
                if (Probe_Dot) Probe_Dot->setPosition(kDestroyedPark);
                Last_Drop_Tag = Held_Tag;
                Held_Tag = 0;
            }
        } else if (Touch_Mode == 1) {
            releaseDrag(held, offset);
        }
    }

    Scroll_Touch_On();
    Held_Tag = 0;
    Touch_Mode = 1;
    Is_Charm_Held = 0;
}

// Settles a one-finger drop. On the body, the charm stays by the finger and becomes the last drop;
// off the body, it goes to the last drop's place or onto the body. It needs Touch_Point and
// Held_Tag as onTouchesEnded left them.
void JewelleryDesignView::releaseDrag(Sprite* held, float offset) {
    const DesignScale d = designScale();
    const Vec2 P = Touch_Point;
    const int kind = JewelleryNo;
    if (isCollisionBetweenSpriteA(Probe_Dot.get(), Collision_Body.get(), true)) {
        rearmPraise();
        burst(powderBurst().c_str(), Vec2(P.x, P.y + offset));
        Last_Drop_Point = Vec2(P.x, P.y + (kind == kBracelet ? 2.0f : 40.0f) * d.sy);
        Last_Drop_Tag = Held_Tag;
        if (held) held->setPosition(P.x, P.y + offset);
        if (Probe_Dot) Probe_Dot->setPosition(P);
        return;
    }
    const Vec2 body = Collision_Body ? Collision_Body->getPosition() : Vec2();
    // The first charm of a visit, or one with no earlier drop to take the place of,
    // snaps onto the body.
    auto snapToBody = [&] {
        float down = 0;
        if (kind == kNecklace) down = 30 * d.sy;
        if (kind == kBracelet) down = 20 * d.sy;
        if (held) held->setPosition(body.x, body.y - down);
        Last_Drop_Point = body;
    };
    if (Held_Tag >= kFirstCharmTag + 1) {
        rearmPraise();
        burst(powderBurst().c_str(), Last_Drop_Point);
        if (held) held->setLocalZOrder(100);
        // If tag T + 1 was last dropped at (300, 400) and T + 2 misses, T + 2 goes to (300, 400)
        // and T + 1 is parked. Last_Drop_Tag must still name the old charm here, so it is updated
        // afterwards.
        if (Last_Drop_Tag != 0) {
            if (held) held->setPosition(Last_Drop_Point);
            if (Sprite* last = charmWithTag(Last_Drop_Tag)) last->setPosition(kReplacedPark);
        } else {
            snapToBody();
        }
        Last_Drop_Tag = Held_Tag;
    } else if (Held_Tag == kFirstCharmTag) {
        rearmPraise();
        if (held) held->setLocalZOrder(100);
        Last_Drop_Tag = kFirstCharmTag;
        snapToBody();
        burst(powderBurst().c_str(), body);
    } else if (!isCollisionBetweenSpriteA(Probe_Dot.get(), Collision_Body.get(), true)) {
        burst("Destroy_Clipart.plist", P);
        if (held) held->setPosition(kDestroyedPark);
        if (Probe_Dot) Probe_Dot->setPosition(kDestroyedPark);
    }
}

// Compares boxes first and draws only if they overlap, since reading pixels back is slow. A
// missing sprite counts as no hit, and so does a missing Test_Texture in the pixel test. Box
// positions are used as texture coordinates, so both sprites must be placed in a space that
// matches the texture.
bool JewelleryDesignView::isCollisionBetweenSpriteA(Sprite* a, Sprite* b, bool pixelPerfect) {
    if (!a || !b) return false;
    const Rect ra = a->getBoundingBox(), rb = b->getBoundingBox();
    const float x0 = std::max(ra.getMinX(), rb.getMinX()), y0 = std::max(ra.getMinY(), rb.getMinY());
    const float w = std::min(ra.getMaxX(), rb.getMaxX()) - x0, h = std::min(ra.getMaxY(), rb.getMaxY()) - y0;
    // Boxes that merely share an edge have a width or height of 0 and do not collide.
    if (w <= 0 || h <= 0) return false;
    if (!pixelPerfect) return true;
    if (!Test_Texture) return false;

    // Each picture writes its own channel, so a pixel both cover ends up with
    // red (a) and green (b).
    Renderer& renderer = Renderer::getInstance();
    Test_Texture->beginWithClear(0, 0, 0, 0);
    renderer.setColorMask(true, false, false, true);
    Test_Texture->drawNode(a);
    renderer.setColorMask(false, true, false, true);
    Test_Texture->drawNode(b);
    // The mask is renderer state, so leaving it narrowed would strip colours from whatever is
    // drawn next.
    renderer.setColorMask(true, true, true, true);
    Test_Texture->end();

    // Only the part of the overlap that lies on the texture can be read; the
    // clamping comes first, so a far-off box never overflows an int.
    const float texW = static_cast<float>(Test_Texture->getPixelsWide()),
                texH = static_cast<float>(Test_Texture->getPixelsHigh());
    // For x0 = -20.5 and w = 50.7 the left edge is -20, clamped to 0, and the right edge is -20 +
    // 50 = 30, so 30 columns are read.
    const int left = static_cast<int>(std::clamp(std::trunc(x0), 0.0f, texW));
    const int bottom = static_cast<int>(std::clamp(std::trunc(y0), 0.0f, texH));
    const int right = static_cast<int>(std::clamp(std::trunc(x0) + std::trunc(w), 0.0f, texW));
    const int top = static_cast<int>(std::clamp(std::trunc(y0) + std::trunc(h), 0.0f, texH));
    if (right <= left || top <= bottom) {
        // The draws above are already recorded, so they are flushed even though no pixel will be
        // read.
        renderer.flush();
        return false;
    }
    std::vector<uint8_t> pixels;
    if (!Test_Texture->readPixels(left, bottom, right - left, top - bottom, pixels)) return false;
    // Four bytes make one pixel, red first. The i + 3 bound also copes with an empty buffer, and
    // one shared pixel is enough for a hit.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
        if (pixels[i] != 0 && pixels[i + 1] != 0) return true;
    return false;
}

void JewelleryDesignView::Apperication() {
    // kPraise must not be empty, or the remainder would divide by zero.
    const unsigned n = rng().next() % kPraise.size();
    AudioEngine::getInstance().playEffect(kPraise[n], false, 1.0f, 0.0f, 1.0f);
}

// Keeps the bars from scrolling under a dragged charm. onTouchesEnded undoes it through
// Scroll_Touch_On.
void JewelleryDesignView::Scroll_Touch_Off() {
    if (ScrollView* bar = categoryScroll()) bar->setTouchEnabled(false);
    for (const PanelSpec& layout : kPanels)
        if (ScrollView* scroll = panelOf(layout.panel).Scroll.get()) scroll->setTouchEnabled(false);
}

void JewelleryDesignView::Scroll_Touch_On() {
    if (ScrollView* bar = categoryScroll()) bar->setTouchEnabled(true);
    for (const PanelSpec& layout : kPanels) {
        ScrollView* scroll = panelOf(layout.panel).Scroll.get();
        if (!scroll) continue;
        scroll->setTouchEnabled(true);
        if (needsBase(layout.panel)) scroll->deaccelerateScrolling(0.1f);
    }
}

// Takes the button away while a charm is dragged, so the finger cannot press it; onTouchesEnded
// brings it back through SeetingShow.
void JewelleryDesignView::SettingHide() {
    if (!Next_Item) return;
    Next_Item->setVisible(false);
    Next_Item->setEnabled(false);
}

void JewelleryDesignView::SeetingShow() {
    if (!Next_Item) return;
    Next_Item->setVisible(true);
    Next_Item->setEnabled(true);
}
