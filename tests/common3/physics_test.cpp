// Physics helpers at 32 points per metre: walls, boxes for sprites, and bodies
// from a physics-shape property list.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/GB2ShapeCache.h"
#include "common/PhysicsHelpers.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"

namespace {

using namespace vx;
using test::Harness;

const std::string kShapes = std::string(VX_TEST_FIXTURES) + "/common/shapes.plist";

// The texture and shape caches are singletons shared by the whole test program, so they are
// emptied before and after each test. The Box2D world is a member instead: each test gets a new
// one, and it frees its bodies when the test ends.
class PhysicsTest : public Harness {
  protected:
    void SetUp() override {
        Harness::SetUp();
        TextureCache::getInstance()->removeAllTextures();
        // Name, width and height, separated by tabs. 64 x 32 points at 32 points per metre make a
        // box of 2 x 1 metres, hence the half extents of 1 and 0.5 expected below.
        TextureCache::getInstance()->setPlaceholderTable("Physics_Box.png\t64\t32\n");
        GB2ShapeCache::getInstance()->reset();
    }
    void TearDown() override {
        // One test turns strict mode on. Undoing it here works even when a failed assertion leaves
        // that test early.
        TextureCache::getInstance()->setStrict(false);
        TextureCache::getInstance()->resetPlaceholderTable();
        TextureCache::getInstance()->removeAllTextures();
        GB2ShapeCache::getInstance()->reset();
        Harness::TearDown();
    }
    static std::vector<b2Fixture*> fixtures(b2Body* body) {
        std::vector<b2Fixture*> all;
        // Box2D puts a new fixture at the head of the body's list, so the walk meets the newest
        // first; inserting at the front turns the order round.
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) all.insert(all.begin(), f);
        return all;  // in the order they were added
    }
    // Half extents of a box fixture.
    static b2Vec2 halfSize(b2Fixture* f) {
        const auto* box = static_cast<const b2PolygonShape*>(f->GetShape());
        float x = 0, y = 0;
        for (int i = 0; i < box->m_count; ++i) {
            x = std::max(x, std::fabs(box->m_vertices[i].x));
            y = std::max(y, std::fabs(box->m_vertices[i].y));
        }
        return {x, y};
    }

    b2World world{b2Vec2(0, -10)};
};

TEST_F(PhysicsTest, WallIsAStaticBoxInMetres) {
    // The first two numbers are half sizes: 100 / 32 = 3.125 and 10 / 32 = 0.3125 metres, so this
    // wall is 200 points wide and 20 high. The last two are its centre, 384 / 32 = 12 metres.
    b2Body* wall = AddWall(&world, 100, 10, 384, 0);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->GetType(), b2_staticBody);
    EXPECT_FLOAT_EQ(wall->GetPosition().x, 12.0f);
    EXPECT_FLOAT_EQ(wall->GetPosition().y, 0.0f);
    const std::vector<b2Fixture*> f = fixtures(wall);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0]->GetType(), b2Shape::e_polygon);
    EXPECT_FLOAT_EQ(halfSize(f[0]).x, 3.125f);
    EXPECT_FLOAT_EQ(halfSize(f[0]).y, 0.3125f);
    EXPECT_FLOAT_EQ(f[0]->GetDensity(), 1.0f);
    EXPECT_FLOAT_EQ(f[0]->GetFriction(), 1.0f);
    EXPECT_FLOAT_EQ(f[0]->GetRestitution(), 0.1f);
    EXPECT_FALSE(f[0]->IsSensor());
    // Box2D's default filter: category 1, colliding with every category, in no group.
    EXPECT_EQ(f[0]->GetFilterData().categoryBits, 1);
    EXPECT_EQ(f[0]->GetFilterData().maskBits, 0xFFFF);
    EXPECT_EQ(f[0]->GetFilterData().groupIndex, 0);
    EXPECT_EQ(AddWall(nullptr, 1, 1, 0, 0), nullptr);
}

TEST_F(PhysicsTest, BoxCarriesItsSpriteAndLandsOnTheWall) {
    Layer* layer = Layer::create();
    b2Body* wall = AddWall(&world, 300, 10, 384, 0);  // top at 10 points
    b2Body* box = AddBox(&world, layer, "Physics_Box.png", 384, 300);
    ASSERT_NE(box, nullptr);
    // Box2D stores the pointer as a plain integer and does not keep the sprite alive; here its
    // parent layer does.
    auto* sprite = reinterpret_cast<Sprite*>(box->GetUserData().pointer);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), layer);
    EXPECT_EQ(sprite->getLocalZOrder(), 10);
    EXPECT_EQ(sprite->getScaleX(), 1.0f);
    EXPECT_EQ(sprite->getScaleY(), 1.0f);
    EXPECT_EQ(box->GetType(), b2_dynamicBody);
    EXPECT_TRUE(box->IsBullet());
    EXPECT_FLOAT_EQ(box->GetPosition().x, 12.0f);
    // 300 / 32 = 9.375 metres.
    EXPECT_FLOAT_EQ(box->GetPosition().y, 300.0f / 32);
    const std::vector<b2Fixture*> f = fixtures(box);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_FLOAT_EQ(halfSize(f[0]).x, 1.0f);  // 64 x 32 points
    EXPECT_FLOAT_EQ(halfSize(f[0]).y, 0.5f);
    EXPECT_FLOAT_EQ(f[0]->GetDensity(), 0.0f);
    EXPECT_FLOAT_EQ(f[0]->GetFriction(), 0.2f);
    EXPECT_FLOAT_EQ(f[0]->GetRestitution(), 0.0f);
    // Code that goes from a body to its sprite has to expect 0 for walls.
    EXPECT_EQ(wall->GetUserData().pointer, 0u);
    // Density 0 would leave Box2D 2.4's body without mass, stuck in the air.
    EXPECT_FLOAT_EQ(box->GetMass(), 1.0f);
    // With zero inertia Box2D lets no contact turn the box, so it lands flat and its centre rests
    // half its height, 16 points, above the wall.
    EXPECT_FLOAT_EQ(box->GetInertia(), 0.0f);

    // Five seconds in steps of 1/60. The fall of 274 points, about 8.6 metres at 10 m/s², takes
    // about 1.3 seconds, which leaves time to settle and fall asleep.
    for (int frame = 0; frame < 5 * 60; ++frame) world.Step(1.0f / 60, 8, 3);
    // Resting on the wall's top: 10 + 16 points, within the contact skin.
    EXPECT_NEAR(box->GetPosition().y * kPointsPerMetre, 26.0f, 1.0f);
    EXPECT_NEAR(box->GetPosition().x * kPointsPerMetre, 384.0f, 0.01f);
    EXPECT_FALSE(box->IsAwake());
}

TEST_F(PhysicsTest, BoxNeedsAWorldAndAPicture) {
    Layer* layer = Layer::create();
    EXPECT_EQ(AddBox(nullptr, layer, "Physics_Box.png", 0, 0), nullptr);
    // In strict mode a picture that cannot be found makes creation fail. TearDown() turns the mode
    // off again.
    TextureCache::getInstance()->setStrict(true);
    EXPECT_EQ(AddBox(&world, layer, "Physics_Missing.png", 0, 0), nullptr);
    // Neither failure leaves half a result behind: no body without a sprite, no sprite without a
    // body.
    EXPECT_EQ(world.GetBodyCount(), 0);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(PhysicsTest, BodiesFromTheShapeFileGetItsFixtures) {
    // The shapes must be in the cache before a body can be built from them by name.
    AddGB2ShapeFile(kShapes.c_str());
    GB2ShapeCache* cache = GB2ShapeCache::getInstance();
    ASSERT_TRUE(cache->hasShape("crate"));
    EXPECT_EQ(cache->anchorPointForShape("crate"), Vec2(0.25f, 0.75f));
    EXPECT_FLOAT_EQ(cache->getPtmRatio(), 32.0f);

    // Only the body type may depend on the flag; the bullet setting, user data and fixtures are
    // the same for both.
    for (bool dynamic : {true, false}) {
        SCOPED_TRACE(dynamic);
        Node* node = Node::create();
        b2Body* body = AddBodyUsingShapes(&world, node, "crate", 64, 96, dynamic);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetType(), dynamic ? b2_dynamicBody : b2_staticBody);
        EXPECT_TRUE(body->IsBullet());
        EXPECT_EQ(body->GetUserData().pointer, reinterpret_cast<uintptr_t>(node));
        // 64 / 32 = 2 and 96 / 32 = 3 metres.
        EXPECT_FLOAT_EQ(body->GetPosition().x, 2.0f);
        EXPECT_FLOAT_EQ(body->GetPosition().y, 3.0f);

        const std::vector<b2Fixture*> f = fixtures(body);
        ASSERT_EQ(f.size(), 2u);
        EXPECT_EQ(f[0]->GetType(), b2Shape::e_polygon);
        EXPECT_FLOAT_EQ(halfSize(f[0]).x, 1.0f);
        EXPECT_FLOAT_EQ(halfSize(f[0]).y, 1.0f);
        EXPECT_FLOAT_EQ(f[0]->GetDensity(), 2.0f);
        EXPECT_FLOAT_EQ(f[0]->GetFriction(), 0.5f);
        EXPECT_FLOAT_EQ(f[0]->GetRestitution(), 0.25f);
        EXPECT_FALSE(f[0]->IsSensor());
        EXPECT_EQ(f[0]->GetFilterData().categoryBits, 2);
        // 65533 is 0xFFFD, every category except 2, which is the crate's own: two crates do not
        // collide by mask. The negative group alone also keeps fixtures that share it apart.
        EXPECT_EQ(f[0]->GetFilterData().maskBits, 65533);
        EXPECT_EQ(f[0]->GetFilterData().groupIndex, -3);

        EXPECT_EQ(f[1]->GetType(), b2Shape::e_circle);
        const auto* circle = static_cast<const b2CircleShape*>(f[1]->GetShape());
        EXPECT_FLOAT_EQ(circle->m_radius, 0.5f);
        // The circle sits off centre, 2 metres or 64 points to the right of the body's origin.
        EXPECT_FLOAT_EQ(circle->m_p.x, 2.0f);
        EXPECT_FLOAT_EQ(circle->m_p.y, 0.0f);
        // A sensor reports overlaps but pushes nothing, so only the polygon gives the crate solid
        // contacts.
        EXPECT_TRUE(f[1]->IsSensor());
    }
}

TEST_F(PhysicsTest, ShapesBox2DCannotHoldAreLeftOut) {
    // The file loads successfully although one of its bodies has unusable shapes; those are
    // dropped singly.
    ASSERT_TRUE(GB2ShapeCache::getInstance()->addShapesWithFile(kShapes));
    // Two corners, three in a row, a malformed point, a NaN, nine corners, a
    // zero radius and a malformed centre are dropped; one good triangle stays.
    b2Body* body = AddBodyUsingShapes(&world, nullptr, "broken", 0, 0, true);
    const std::vector<b2Fixture*> f = fixtures(body);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(static_cast<const b2PolygonShape*>(f[0]->GetShape())->m_count, 3);
    // A NaN that had reached the fixtures could spread into the position while stepping, so the
    // body is moved before it is checked.
    for (int frame = 0; frame < 10; ++frame) world.Step(1.0f / 60, 8, 3);
    EXPECT_TRUE(std::isfinite(body->GetPosition().y));

    // An unknown name still gives a body, only without fixtures. A null result comes from a null
    // world, so callers cannot use it to detect a misspelt shape.
    b2Body* unknown = AddBodyUsingShapes(&world, nullptr, "no such body", 0, 0, false);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->GetFixtureList(), nullptr);
    EXPECT_EQ(AddBodyUsingShapes(nullptr, nullptr, "crate", 0, 0, true), nullptr);
}

TEST_F(PhysicsTest, AFileWithoutBodiesAddsNothing) {
    GB2ShapeCache* cache = GB2ShapeCache::getInstance();
    EXPECT_FALSE(cache->addShapesWithFile(writablePath() + "missing.plist"));
    // Other tests load "crate" into the same singleton; this holds because SetUp() resets the
    // cache.
    EXPECT_FALSE(cache->hasShape("crate"));
    AddGB2ShapeFile(nullptr);
    // Without an entry for the name, the anchor falls back to the centre.
    EXPECT_EQ(cache->anchorPointForShape("crate"), Vec2(0.5f, 0.5f));
}

}  // namespace
