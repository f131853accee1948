/*
 * These tests fix the behaviour of the base types: reference counting, geometry, variant values,
 * random numbers and log capture. The release pool, the generator and Counted::alive are shared by
 * the whole program, so the tests that use them leave the pool empty, the count at 0 and the
 * scripted numbers used up.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

using namespace vx;

namespace {
// Counts its living instances, which makes destruction visible from outside. createAutoreleased
// passes its arguments on to init(), and a false result stands for failed construction.
struct Counted : Ref {
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    bool init(bool ok = true) { return ok; }
};
int Counted::alive = 0;
}  // namespace

TEST(Ref, CreatedObjectsLiveUntilThePoolDrainsUnlessRetained) {
    Counted* kept = createAutoreleased<Counted>();
    Counted* dropped = createAutoreleased<Counted>();
    ASSERT_TRUE(kept && dropped);
    // Adds a second reference beside the pool's. Draining drops the pool's share, which destroys
    // the other object and leaves this one with a count of 1.
    RefPtr<Counted> handle(kept);
    EXPECT_EQ(Counted::alive, 2);
    ReleasePool::instance().drain();
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    handle = nullptr;
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Ref, FailedInitGivesNullAndDestroysTheObject) {
    EXPECT_EQ(createAutoreleased<Counted>(false), nullptr);
    EXPECT_EQ(Counted::alive, 0);
    // A failed object must not stay in the pool, or a later drain would release it again.
    EXPECT_EQ(ReleasePool::instance().size(), 0u);
}

TEST(Geometry, RectEdgesCountAsInsideAndZeroSizeIntersects) {
    Rect r(10, 10, 20, 20);
    // The rectangle spans 10 to 30 on both axes, so this is exactly a corner. An x of 31 below
    // lies just past the edge.
    EXPECT_TRUE(r.containsPoint({10, 30}));
    EXPECT_FALSE(r.containsPoint({9.9f, 20}));
    EXPECT_TRUE(r.intersectsRect(Rect(15, 15, 0, 0)));
    EXPECT_FALSE(r.intersectsRect(Rect(31, 15, 0, 0)));
}

TEST(Geometry, ClockwiseRotationAndInverse) {
    // then() applies its argument second: (1, 0) turns to (0, -1) and moves to (5, -1). Swapping
    // the two would rotate the offset as well.
    AffineTransform t = AffineTransform::rotationClockwise(90).then(AffineTransform::translation(5, 0));
    Vec2 p = t.apply({1, 0});
    EXPECT_NEAR(p.x, 5, 1e-5);
    EXPECT_NEAR(p.y, -1, 1e-5);
    Vec2 back = t.inverted().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
    // Scaling by -2 sends x from 0..10 to 0..-20, so the box's origin moves to -20 and its width
    // stays positive.
    Rect box = AffineTransform::scaling(-2, 1).applyToRect(Rect(0, 0, 10, 5));
    EXPECT_EQ(box, Rect(-20, 0, 20, 5));  // mirrored boxes keep a positive size
}

TEST(Value, ConversionsAndOrderedMaps) {
    EXPECT_EQ(Value("12").asInt(), 12);
    EXPECT_FLOAT_EQ(Value("0.5").asFloat(), 0.5f);
    EXPECT_EQ(Value(0.1).asString(), "0.1");
    EXPECT_EQ(Value().asString(), "");
    ValueMap m;
    m["b"] = 1;
    m["a"] = 2;
    m["c"] = 3;
    m.erase("a");
    std::string order;
    for (auto& [k, v] : m) order += k;
    EXPECT_EQ(order, "bc");
    EXPECT_EQ(m.at("c").asInt(), 3);
    // Unlike std::map, at() gives a null value for an absent key instead of throwing.
    EXPECT_TRUE(m.at("a").isNull());
    Value nested(ValueMap{{"list", ValueVector{1, "x"}}});
    Value copy = nested;
    EXPECT_EQ(copy, nested);
    // The copy is deep: adding to its inner list leaves the original alone, so the two now differ.
    copy.asValueMap()["list"].asValueVector().push_back(true);
    EXPECT_NE(copy, nested);
}

TEST(Value, NumbersOutOfRangeComeToTheNearestEnd) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Fractions are cut toward zero, so -2.9 gives -2, while negatives become 0 when unsigned.
    // 2147483648.0 is one past INT_MAX: it is clamped as an int but exact in the wider types.
    const struct {
        Value v;
        int asInt;
        int64_t asInt64;
        uint64_t asUint64;
    } cases[] = {
        {Value(1e30), INT_MAX, INT64_MAX, UINT64_MAX},
        {Value(-1e30), INT_MIN, INT64_MIN, 0},
        {Value(nan), 0, 0, 0},
        {Value(-2.9), -2, -2, 0},
        {Value(2147483648.0), INT_MAX, 2147483648, 2147483648u},
        {Value(int64_t{1} << 40), INT_MAX, int64_t{1} << 40, uint64_t{1} << 40},
        {Value(UINT64_MAX), INT_MAX, INT64_MAX, UINT64_MAX},
        {Value(uint64_t{5}), 5, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v.asString());
        EXPECT_EQ(c.v.asInt(), c.asInt);
        EXPECT_EQ(c.v.asInt64(), c.asInt64);
        EXPECT_EQ(c.v.asUint64(), c.asUint64);
    }
    // The largest integers keep every digit, and stay apart from the signed ones with the same bits.
    EXPECT_EQ(Value(UINT64_MAX).asString(), "18446744073709551615");
    EXPECT_DOUBLE_EQ(Value(UINT64_MAX).asDouble(), 18446744073709551615.0);
    EXPECT_NE(Value(UINT64_MAX), Value(int64_t{-1}));
    // Only values above INT64_MAX count as large unsigned; 5 fits the signed form and so equals a
    // plain 5.
    EXPECT_FALSE(Value(uint64_t{5}).isLargeUnsigned());
    EXPECT_EQ(Value(uint64_t{5}), Value(5));
}

TEST(Random, SeededAndScripted) {
    rng().seed(7);
    uint32_t a = rng().next();
    rng().seed(7);
    EXPECT_EQ(rng().next(), a);
    // Scripted numbers are handed out before generated ones. below(4) takes the 5 and gives 5 % 4
    // = 1, then next() returns the 9 unchanged.
    rng().script({5, 9});
    EXPECT_EQ(rng().below(4), 1u);
    EXPECT_EQ(rng().next(), 9u);
}

TEST(Log, CaptureSeesTaggedAndLongLines) {
    LogCapture capture;
    logTag("audio", "missing %s", "x.mp3");
    // With the "!" the line is 3001 characters, which shows that long text is neither cut nor
    // split.
    std::string longText(3000, 'z');
    log("%s!", longText.c_str());
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "audio: missing x.mp3");
    EXPECT_EQ(lines[1].size(), 3001u);
}
