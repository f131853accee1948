// The dress record: its values at process start, after start-up and after the
// face spa, and what putting an item on or taking it off writes to it, to the
// makeup record and to the hair choices.
#include <gtest/gtest.h>

#include <array>

#include "app/Globals.h"
#include "app/SalonApp.h"
#include "bride/BrideRecords.h"
#include "bride/DressRecord.h"
#include "tests/support/GLHarness.h"

namespace {

// Everything the dress-up writes.
struct Look {
    // Entry c - 1 belongs to category c. Positions run from 0 to 15, and in the entries of
    // categories 5 to 10 a 16 means nothing is worn.
    std::array<int, 20> dress{};
    int isDress = 0;
    // These hold the position plus one, with 0 for none: a necklace at position 3 is stored as 4.
    int earrings = 0, necklace = 0, pin = 0, decoration = 0;

    static Look now() {
        Look l;
        for (int i = 0; i < 20; ++i) l.dress[i] = SelectedItemDs[i];
        // The :: is needed because a plain isDress inside Look names the member.
        l.isDress = ::isDress;
        l.earrings = SelectedItem[9];
        l.necklace = SelectedItem[10];
        l.pin = choise_five_hair;
        l.decoration = choise_four_hair;
        return l;
    }
    // Writes every value that now() reads, so nothing from an earlier case remains.
    void apply() const {
        for (int i = 0; i < 20; ++i) SelectedItemDs[i] = dress[i];
        ::isDress = isDress;
        SelectedItem[9] = earrings;
        SelectedItem[10] = necklace;
        choise_five_hair = pin;
        choise_four_hair = decoration;
    }
    // Compares all members, so a case also fails when a tap writes an entry it should have left
    // alone.
    bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Look& l) {
    out << "dress";
    // Prints the ten entries in use; the comparison covers the other ten as well.
    for (int i = 0; i < 10; ++i) out << ' ' << l.dress[i];
    return out << " isDress " << l.isDress << " earrings " << l.earrings << " necklace " << l.necklace
               << " pin " << l.pin << " decoration " << l.decoration;
}

// Restores the globals on both sides of a test, so it starts from the load-time values and leaves
// none of its own writes behind.
class DressRecord : public vx::test::GLHarness {
  protected:
    void SetUp() override {
        GLHarness::SetUp();
        restoreLoadTimeGlobals();
    }
    void TearDown() override {
        GLHarness::TearDown();
        restoreLoadTimeGlobals();
    }
};

TEST_F(DressRecord, DefaultsAtProcessStartAfterStartUpAndAfterTheFaceSpa) {
    EXPECT_EQ(Look::now(), Look{}) << "all zero when the process starts";

    // Set before start-up to show that start-up leaves entry 2 alone: the 3 is expected again
    // below.
    SelectedItemDs[2] = 3;
    ASSERT_TRUE(startGame());
    const int afterStartUp[10] = {10, 0, 3, 0, 16, 0, 16, 16, 16, 16};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(SelectedItemDs[i], afterStartUp[i]) << "entry " << i;
    EXPECT_EQ(isDress, 0);

    // A run of the dress-up, then the face spa opens again.
    for (int i = 0; i < 10; ++i) SelectedItemDs[i] = i;
    // Set to 1 so that a kept value can be told from a reset to 0. The entries hold their own
    // index for the same reason: 1, 2 and 3 survive the reset, while the others become 10 or 16.
    isDress = 1;
    bride::resetBrideLook();
    const int afterFaceSpa[10] = {10, 1, 2, 3, 16, 16, 16, 16, 16, 16};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(SelectedItemDs[i], afterFaceSpa[i]) << "entry " << i;
    EXPECT_EQ(isDress, 1) << "the face spa leaves the dress switch alone";
    for (int i = 10; i < 20; ++i) EXPECT_EQ(SelectedItemDs[i], 0) << "entry " << i << " is never used";
}

// One tap's writes: from a look, put the item at p on (or take it off).
struct Case {
    // The label goes into the failure trace; category counts from 1 and p from 0.
    const char* what;
    int category, p;
    bool takeOff;
    Look before, after;
};

Look startUp() {
    Look l;
    // Entry 2 is 0 here, since start-up keeps whatever it held.
    l.dress = {10, 0, 0, 0, 16, 0, 16, 16, 16, 16};
    return l;
}
// Applies a change to the start-up look, so a case spells out only what differs from it.
template <class F>
Look with(F change) {
    Look l = startUp();
    change(l);
    return l;
}

TEST_F(DressRecord, PuttingOnAndTakingOffWriteEachCategorysEntries) {
    // Taking off categories 1 to 3 clears the count but keeps the position; categories 5 to 10 go
    // back to 16. A full dress and separates exclude each other: putting on dress 7 over top 2 and
    // bottom 5 sets both separates to 16 and isDress to 0, while top 2 over dress 7 sets the dress
    // to 16 and isDress to 1 and keeps the bottom. Taking a separate off leaves isDress at 1.
    const Case cases[] = {
        {"necklace on", 1, 3, false, startUp(), with([](Look& l) { l.dress[0] = 3, l.necklace = 4; })},
        {"necklace off keeps the position", 1, 3, true, with([](Look& l) { l.dress[0] = 3, l.necklace = 4; }),
         with([](Look& l) { l.dress[0] = 3; })},
        {"earrings on", 2, 14, false, startUp(), with([](Look& l) { l.dress[1] = 14, l.earrings = 15; })},
        {"earrings off", 2, 14, true, with([](Look& l) { l.dress[1] = 14, l.earrings = 15; }),
         with([](Look& l) { l.dress[1] = 14; })},
        {"pin on", 3, 4, false, startUp(), with([](Look& l) { l.dress[2] = 4, l.pin = 5; })},
        {"pin off", 3, 4, true, with([](Look& l) { l.dress[2] = 4, l.pin = 5; }),
         with([](Look& l) { l.dress[2] = 4; })},
        {"decoration on", 4, 0, false, startUp(), with([](Look& l) { l.decoration = 1; })},
        {"decoration off", 4, 0, true, with([](Look& l) { l.decoration = 1; }), startUp()},
        {"full dress over separates", 5, 7, false,
         with([](Look& l) { l.dress[5] = 2, l.dress[6] = 5, l.isDress = 1; }),
         with([](Look& l) { l.dress[4] = 7, l.dress[5] = 16; })},
        {"full dress off", 5, 7, true, with([](Look& l) { l.dress[4] = 7; }),
         with([](Look& l) { l.dress[5] = 16; })},
        {"top over a full dress keeps the bottom", 6, 2, false,
         with([](Look& l) { l.dress[4] = 7, l.dress[6] = 5; }),
         with([](Look& l) { l.dress[5] = 2, l.dress[6] = 5, l.isDress = 1; })},
        {"top off", 6, 2, true, with([](Look& l) { l.dress[5] = 2, l.dress[6] = 5, l.isDress = 1; }),
         with([](Look& l) { l.dress[5] = 16, l.dress[6] = 5, l.isDress = 1; })},
        {"bottom over a full dress keeps the top", 7, 9, false, with([](Look& l) { l.dress[4] = 7; }),
         with([](Look& l) { l.dress[6] = 9, l.isDress = 1; })},
        {"bottom off", 7, 9, true, with([](Look& l) { l.dress[6] = 9, l.isDress = 1; }),
         with([](Look& l) { l.isDress = 1; })},
        {"gloves on the last place", 8, 15, false, startUp(), with([](Look& l) { l.dress[7] = 15; })},
        {"gloves off", 8, 15, true, with([](Look& l) { l.dress[7] = 15; }), startUp()},
        {"shoes on", 9, 0, false, startUp(), with([](Look& l) { l.dress[8] = 0; })},
        {"shoes off", 9, 0, true, with([](Look& l) { l.dress[8] = 0; }), startUp()},
        {"handbag on", 10, 15, false, startUp(), with([](Look& l) { l.dress[9] = 15; })},
        {"handbag off", 10, 15, true, with([](Look& l) { l.dress[9] = 15; }), startUp()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before.apply();
        if (c.takeOff)
            dress::takeOff(c.category, c.p);
        else
            dress::putOn(c.category, c.p);
        // Compares the whole look, so effects on other categories are checked along with the
        // item's own entry.
        EXPECT_EQ(Look::now(), c.after);
    }
}

}  // namespace
