#pragma once
// The design board's tables: what each jewellery kind builds, the category
// bars, the eleven item panels, the voices and the board's fixed places.
// Positions are design units before the design factors are applied.
#include <array>
#include <cstddef>

#include "engine/base/Geometry.h"

namespace vx {
class Ref;
}
class JewelleryDesignView;

namespace jewellery {

// Kinds as `JewelleryNo` numbers them.
constexpr int kCrown = 1;
constexpr int kNecklace = 2;
constexpr int kBracelet = 3;

// The parts a kind makes at creation.
struct KindParts {
    const char* statue;
    const char* base;  // the base picture it starts with
    const char* body;  // the collision body it starts with
    vx::Vec2 basePosition;
    vx::Vec2 bodyPosition;
    bool baseVisible;
    bool bodyVisible;
    float scale;  // times avg for statue, base and body; 0 keeps (sx, sy)
};
// Indexed by kind (1..3); null outside.
const KindParts* kindParts(int kind);

constexpr vx::Vec2 kStatuePosition{367.088f, 502.923f};
constexpr const char* kPendantStart = "pendeant_T(1).png";

// --- the eleven item panels ------------------------------------------------------
enum class Panel {
    Crown,
    Neckless,
    Breclet,
    Diamond,
    Flower,
    Fruit,
    Shape,
    AnimalFace,
    Button,
    Music,
    Pendent
};
constexpr std::size_t kPanelCount = 11;
constexpr int kPanelItems = 10;

// Operations a panel item or a category button calls.
using ItemHandler = void (JewelleryDesignView::*)(vx::Ref*);

struct PanelSpec {
    Panel panel;
    const char* pattern;  // picture with %d = item number
    int tagBase;
    ItemHandler open;    // the category button's operation
    ItemHandler choose;  // the items' operation
    float scale;         // times avg
    float firstY;        // y of item 1 when built
    float openY;         // y of item 1 once opened
    float contentHeight;
    const char* voice;  // played when an item is chosen (bases: see BaseChoice)
};
// In the order the board builds them.
extern const std::array<PanelSpec, kPanelCount> kPanels;
const PanelSpec& panelSpec(Panel panel);
// Whether its items wait for a base (charms and the pendant).
bool needsBase(Panel panel);
bool isBasePanel(Panel panel);

// --- category bars -----------------------------------------------------------------
struct CategoryButton {
    const char* picture;
    Panel opens;
};
struct BarSpec {
    int kind;
    const CategoryButton* buttons;
    std::size_t count;
    float contentWidth;
    float parkX;
    float firstX;
    bool tagged;  // bar 8001, scroll view 9001
    bool dimmed;  // all but the first wait for a base
};
const BarSpec* barSpec(int kind);

constexpr int kBarTag = 8001;
constexpr int kBarScrollTag = 9001;
constexpr int kPanelBgTag = 8002;
constexpr int kNextMenuTag = 131313;

constexpr vx::Vec2 kBarPosition{383.081f, 158.636f};
constexpr float kBarScrollY = 70;
constexpr float kBarButtonY = 90;
constexpr float kBarStep = 150;
constexpr vx::Size kBarViewSize{768, 150};
constexpr float kBarContentHeight = 150;

constexpr vx::Size kPanelViewSize{270, 650};
constexpr float kPanelContentWidth = 170;
constexpr float kPanelItemX = 110;
constexpr float kPanelItemStep = 100;
constexpr vx::Vec2 kPanelOpenPosition{600, 300};
constexpr vx::Vec2 kPanelBgOpenPosition{692.464355f, 618.940491f};
constexpr float kPanelSlideStartY = -1500;

constexpr float kParked = 100000;

// --- choices ---------------------------------------------------------------------------
struct BaseChoice {
    const char* voice;
    const char* base;  // %d = item number
    const char* body;
    vx::Vec2 basePosition;
    vx::Vec2 bodyPosition;
    float scale;  // times avg; 0 keeps (sx, sy)
    int bodyZ;
    int bodyOpacity;
    bool bodyAfterBase;
    bool burstAtBody;
};
const BaseChoice& baseChoice(int kind);

constexpr vx::Vec2 kCharmStart{370, 686};
constexpr int kFirstCharmTag = 9999;
constexpr int kNoCharmCount = 9998;

// --- voices ------------------------------------------------------------------------------
extern const std::array<const char*, 20> kPraise;
// The voice of a panel's opening, n a random 32-bit number ("" none).
const char* openingVoice(Panel panel, int kind, unsigned n);

}  // namespace jewellery
