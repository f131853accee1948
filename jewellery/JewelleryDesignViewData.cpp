/*
 * Supplies the design board with its fixed data and a few lookups over it. Rows for the kinds are
 * stored by position, crown first, so kindParts and baseChoice index with kind - 1, while
 * panelSpec and barSpec search by key and do not depend on row order. The board builds a bar from
 * a BarSpec, follows each button's panel to its PanelSpec and takes from there the member
 * functions that open the panel and choose its items. Lookups that return a pointer give null for
 * an unknown key; those that return a reference fall back to the crown's row.
 */
#include "jewellery/JewelleryDesignViewData.h"

#include "jewellery/JewelleryDesignView.h"

namespace jewellery {

namespace {

// Row order is the kind order, so a row must not be moved. The scale of 0 in the first two rows
// keeps the separate x and y factors; the bracelet's 1.4 means 1.4 times avg on both axes.
const KindParts kKinds[] = {
    {"Crown-statue.png", "Crown_Blank.png", "Crown_Blank.png", {367, 722}, {367, 722}, true, false, 0},
    {"neckleas-statue.png",
     "Neckless_Blank.png",
     "Neckless_Blank.png",
     {360.064f, 476.988f},
     {360.064f, 476.988f},
     true,
     true,
     0},
    {"braceleat-statue.png",
     "braceleat_ (1).png",
     "braceleat_ B(1).png",
     {341.585f, 605.798f},
     {341.585f, 605.798f},
     false,
     false,
     1.4f},
};

// The first button of a bar must be the one that opens the base panel: buildBar dims from index 1
// on, and chooseBase lights up from index 1 on. The bar's length must also fit the board's arrays,
// 5 here, since buildBar writes one slot per button.
const CategoryButton kCrownBar[] = {
    {"crown.png", Panel::Crown}, {"diamond.png", Panel::Diamond}, {"flower.png", Panel::Flower},
    {"fruit.png", Panel::Fruit}, {"shape.png", Panel::Shape},
};
const CategoryButton kNecklaceBar[] = {
    {"neckleas.png", Panel::Neckless},
    {"fruit.png", Panel::Fruit},
    {"flower.png", Panel::Flower},
    {"diamond.png", Panel::Diamond},
    {"animal-face.png", Panel::AnimalFace},
    {"button.png", Panel::Button},
    {"shape.png", Panel::Shape},
    {"music.png", Panel::Music},
    {"pendeant.png", Panel::Pendent},
};
const CategoryButton kBraceletBar[] = {
    {"bracelet.png", Panel::Breclet},       {"fruit.png", Panel::Fruit},
    {"flower.png", Panel::Flower},          {"diamond.png", Panel::Diamond},
    {"animal-face.png", Panel::AnimalFace}, {"music.png", Panel::Music},
};

// The content width has to cover the last button at firstX + 150 * (count - 1): 80 + 600 = 680 of
// 768 for the crown, 80 + 1200 = 1280 of 1500 for the necklace, 100 + 750 = 850 of 1300 for the
// bracelet. parkX is negative so that the buttons slide in from the left.
const BarSpec kBars[] = {
    {kCrown, kCrownBar, std::size(kCrownBar), 768, -1550, 80, true, true},
    {kNecklace, kNecklaceBar, std::size(kNecklaceBar), 1500, -1750, 80, false, false},
    {kBracelet, kBraceletBar, std::size(kBraceletBar), 1300, -1750, 100, true, true},
};

// Crown and bracelet put the body at z -2, behind the base at z 0, with opacity 1, so it is all
// but invisible; the necklace's body is fully opaque at z 0.
const BaseChoice kBaseChoices[] = {
    {"sparcle for crown.mp3",
     "CROWN_ (%d).png",
     "CROWN_B(%d).png",
     {367, 722},
     {367, 722},
     0,
     -2,
     1,
     false,
     true},
    {"sparcle for necklace.mp3",
     "neckleas_ (%d).png",
     "neckleas_B(%d).png",
     {357.064148f, 481.987762f},
     {360.064148f, 481.987762f},
     0,
     0,
     255,
     true,
     false},
    {"sparcle for bracelet.mp3",
     "braceleat_ (%d).png",
     "braceleat_ B(%d).png",
     {341.58548f, 605.798218f},
     {341.58548f, 605.798218f},
     1.4f,
     -2,
     1,
     false,
     false},
};

using V = JewelleryDesignView;

}  // namespace

// An item's tag is tagBase plus its number, so 4003 is fruit 3; with ten items a panel, bases 1000
// apart cannot overlap. The three base panels share 1000 and leave the voice empty, because
// chooseBase plays the one in BaseChoice.
const std::array<PanelSpec, kPanelCount> kPanels = {{
    {Panel::Crown, "crown_T(%d).png", 1000, &V::CrownVerticalPanel_Open, &V::Change_Crown, 0.87f, 100, 60,
     1000, ""},
    {Panel::Neckless, "neckleas_T(%d).png", 1000, &V::NecklessVerticalPanel_Open, &V::Change_Neckless, 0.87f,
     100, 100, 1050, ""},
    {Panel::Breclet, "bracelet_T(%d).png", 1000, &V::BrecletVerticalPanel_Open, &V::Change_Breclet, 0.87f, 80,
     50, 1000, ""},
    {Panel::Diamond, "diamond_ (%d).png", 2000, &V::DiamondVerticalPanel_Open, &V::Change_Diamond, 0.95f, 100,
     60, 1000, "4. sparcle for diamond.mp3"},
    {Panel::Flower, "flower_ (%d).png", 3000, &V::FlowerVerticalPanel_Open, &V::Change_Flower, 0.95f, 100, 60,
     1000, "3.sparcle for flower.mp3"},
    {Panel::Fruit, "fruit_ (%d).png", 4000, &V::FruitVerticalPanel_Open, &V::Change_Fruit, 0.95f, 100, 60,
     1000, "2.sparcle for fruit.mp3"},
    {Panel::Shape, "shape_ (%d).png", 5000, &V::ShapeVerticalPanel_Open, &V::Change_Shape, 0.95f, 100, 60,
     1000, "5.sparcle for face shape.mp3"},
    {Panel::AnimalFace, "animal_face_ (%d).png", 6000, &V::AnimalFaceVerticalPanel_Open,
     &V::Change_AnimalFace, 0.95f, 100, 60, 1000, "Tapbutton.mp3"},
    {Panel::Button, "button_ (%d).png", 7000, &V::ButtonVerticalPanel_Open, &V::Change_Button, 0.95f, 100, 60,
     1000, "7.sparkle for different shape.mp3"},
    {Panel::Music, "music_ (%d).png", 9000, &V::MusicVerticalPanel_Open, &V::Change_Music, 0.95f, 100, 60,
     1000, "8.sparcle for different shapecap.mp3"},
    {Panel::Pendent, "pendeant_T(%d).png", 8000, &V::PendentVerticalPanel_Open, &V::Change_Pendent, 0.95f,
     100, 60, 1000, "sparcle for pendant.mp3"},
}};

// The length is fixed at 20 in the header as well: with fewer names the remaining entries would be
// null pointers, and with more the array would not compile.
const std::array<const char*, 20> kPraise = {
    "amazing.mp3",
    "aww it's awesome.mp3",
    "beautiful.mp3",
    "fabulous.mp3",
    "fantastic.mp3",
    "great choice.mp3",
    "great work.mp3",
    "hey that's so cool.mp3",
    "hey that's cute.mp3",
    "lovely make.mp3",
    "lovely.mp3",
    "it's marvelous.mp3",
    "it's terrific.mp3",
    "very cute.mp3",
    "very impressive.mp3",
    "you're wonderful.mp3",
    "you made it look lovely.mp3",
    "wow that's beautiful.mp3",
    "wow great job.mp3",
    "wonderful.mp3",
};

const KindParts* kindParts(int kind) {
    return kind >= 1 && kind <= 3 ? &kKinds[kind - 1] : nullptr;
}

// Falls back to the crown's row when no row matches, so the reference is valid even for a panel
// without an entry.
const PanelSpec& panelSpec(Panel panel) {
    for (const PanelSpec& layout : kPanels)
        if (layout.panel == panel) return layout;
    return kPanels[0];
}

// Being listed here has two effects in openPanel: opening the panel wipes the placed charms, and
// its items are never held back for want of a base.
bool isBasePanel(Panel panel) {
    return panel == Panel::Crown || panel == Panel::Neckless || panel == Panel::Breclet;
}

bool needsBase(Panel panel) {
    return !isBasePanel(panel);
}

const BarSpec* barSpec(int kind) {
    for (const BarSpec& bar : kBars)
        if (bar.kind == kind) return &bar;
    return nullptr;
}

// Any kind outside 1 to 3 is treated as 1: kind 0 or 4 reads index 0, the crown.
const BaseChoice& baseChoice(int kind) {
    return kBaseChoices[(kind >= 1 && kind <= 3 ? kind : 1) - 1];
}

// The remainder of n picks the variant, so any n is in range: n = 6 gives crown voice 6 % 4 = 2,
// the third one. The kind matters only for flowers. Shape, animal face, button and music return an
// empty name, which playEffect skips.
const char* openingVoice(Panel panel, int kind, unsigned n) {
    switch (panel) {
        case Panel::Crown: {
            static const char* const v[] = {"let's decorate the crown.mp3",
                                            "select a crown for the prom girl.mp3",
                                            "select a crown for your self.mp3", "select a crown.mp3"};
            return v[n % 4];
        }
        case Panel::Neckless: {
            static const char* const v[] = {"select a nice chain.mp3", "pick a nice chain.mp3",
                                            "select a chain of your choice.mp3"};
            return v[n % 3];
        }
        case Panel::Breclet:
            return n % 2 ? "choose a smart brasclete.mp3" : "pick a nice brasclete.mp3";
        case Panel::Diamond: {
            static const char* const v[] = {"choose some smart diamonds.mp3",
                                            "decorate with sparkling diamonds.mp3",
                                            "you can place some sparkling diamonds.mp3"};
            return v[n % 3];
        }
        case Panel::Flower:
            return kind == kNecklace ? "decorate the chains with the flowers.mp3"
                                     : "you can decorate with fresh flowers.mp3";
        case Panel::Fruit:
            return "let's decorate it with fruits.mp3";
        case Panel::Pendent: {
            static const char* const v[] = {"choose a pendant of your choice.mp3", "pick a nice pendant.mp3",
                                            "select a cool pendant.mp3"};
            return v[n % 3];
        }
        default:
            return "";
    }
}

}  // namespace jewellery
