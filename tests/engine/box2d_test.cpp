// The physics library links and behaves as the game's helpers expect: positions
// in metres at 32 points per metre, bullet bodies, a node pointer as user data.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

namespace {
constexpr float kPointsPerMetre = 32.0f;

b2Body* addBox(b2World& world, b2BodyType type, b2Vec2 centrePoints, b2Vec2 sizePoints, void* userData) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(centrePoints.x / kPointsPerMetre, centrePoints.y / kPointsPerMetre);
    def.bullet = true;
    def.userData.pointer = reinterpret_cast<uintptr_t>(userData);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(sizePoints.x / 2 / kPointsPerMetre, sizePoints.y / 2 / kPointsPerMetre);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1.0f;
    fixture.friction = 0.3f;
    body->CreateFixture(&fixture);
    return body;
}
}  // namespace

TEST(Box2d, FallingBoxComesToRestOnTheGround) {
    b2World world(b2Vec2(0.0f, -10.0f));
    int groundNode = 0, boxNode = 0;
    // Ground top at 32 points; a 64-point box dropped from 320 points.
    addBox(world, b2_staticBody, {384, 16}, {768, 32}, &groundNode);
    b2Body* box = addBox(world, b2_dynamicBody, {384, 320}, {64, 64}, &boxNode);

    for (int frame = 0; frame < 5 * 60; ++frame) world.Step(1.0f / 60.0f, 8, 3);

    // Resting centre: ground top + half the box, within the shapes' contact skin.
    EXPECT_NEAR(box->GetPosition().y * kPointsPerMetre, 32.0f + 32.0f, 1.0f);
    EXPECT_NEAR(box->GetPosition().x * kPointsPerMetre, 384.0f, 0.01f);
    EXPECT_NEAR(box->GetLinearVelocity().Length(), 0.0f, 1e-3f);
    EXPECT_FALSE(box->IsAwake());
    EXPECT_TRUE(box->IsBullet());
    EXPECT_EQ(reinterpret_cast<int*>(box->GetUserData().pointer), &boxNode);

    int contacts = 0;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) contacts += c->IsTouching() ? 1 : 0;
    EXPECT_EQ(contacts, 1);
}
