/*
 * Creates Box2D bodies from measures in points. Each public body helper goes through makeBody,
 * then adds its own box or the fixtures cached under a shape name. Dynamic bodies get a mass check
 * last, because mass comes from the fixtures.
 */
#include "common/PhysicsHelpers.h"

#include <cstdint>

#include "common/GB2ShapeCache.h"
#include "common/HelperFunctions.h"
#include "engine/scene/Sprite.h"

using namespace vx;

namespace {
constexpr float kMetresPerPoint = 1.0f / kPointsPerMetre;

b2Body* makeBody(b2World* world, b2BodyType type, bool bullet, Node* node, float x, float y) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(x * kMetresPerPoint, y * kMetresPerPoint);
    def.bullet = bullet;
    // A plain address that keeps no reference: the node must outlive the body, or the pointer must
    // be cleared first.
    def.userData.pointer = reinterpret_cast<uintptr_t>(node);
    // Box2D does not allow bodies to be created during a world step, so contact callbacks must not
    // call these helpers.
    return world->CreateBody(&def);
}

void addBoxFixture(b2Body* body, float halfWidth, float halfHeight, float density, float friction,
                   float restitution) {
    b2PolygonShape box;
    // SetAsBox takes half sizes: a 64 by 32 point picture arrives as 32 and 16 and becomes 1 by
    // 0.5 metres.
    box.SetAsBox(halfWidth * kMetresPerPoint, halfHeight * kMetresPerPoint);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = density;
    fixture.friction = friction;
    fixture.restitution = restitution;
    fixture.isSensor = false;
    // Category 1 with a full mask accepts every category, and group 0 leaves the decision to these
    // bits.
    fixture.filter.categoryBits = 1;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    body->CreateFixture(&fixture);
}

// Box2D 2.4 leaves a dynamic body whose fixtures all have density 0 without
// mass, and such a body never moves. The helpers' boxes are made with density
// 0 to fall, so they get the unit mass (and no rotational inertia) that older
// Box2D releases gave them.
void giveUnitMassIfMassless(b2Body* body) {
    if (body->GetType() != b2_dynamicBody || body->GetMass() > 0) return;
    b2MassData unit;
    unit.mass = 1;
    unit.center.SetZero();
    // With no inertia, contacts push the body but do not turn it.
    unit.I = 0;
    body->SetMassData(&unit);
}
}  // namespace

b2Body* AddBox(b2World* world, Node* parent, const char* file, float x, float y) {
    if (!world || !file) return nullptr;
    Sprite* sprite = Sprite::create(file);
    if (!sprite) return nullptr;
    const DesignScale scale = designScale();
    sprite->setScale(scale.sx, scale.sy);
    if (parent) parent->addChild(sprite, 10);
    b2Body* body = makeBody(world, b2_dynamicBody, true, sprite, x, y);
    const Size size = sprite->getContentSize();
    addBoxFixture(body, size.width / 2, size.height / 2, 0.0f, 0.2f, 0.0f);
    giveUnitMassIfMassless(body);
    return body;
}

b2Body* AddWall(b2World* world, float halfWidth, float halfHeight, float x, float y) {
    if (!world) return nullptr;
    b2Body* body = makeBody(world, b2_staticBody, false, nullptr, x, y);
    addBoxFixture(body, halfWidth, halfHeight, 1.0f, 1.0f, 0.1f);
    return body;
}

void AddGB2ShapeFile(const char* file) {
    if (file) GB2ShapeCache::getInstance()->addShapesWithFile(file);
}

b2Body* AddBodyUsingShapes(b2World* world, Node* node, const char* shapeName, float x, float y,
                           bool dynamic) {
    if (!world) return nullptr;
    b2Body* body = makeBody(world, dynamic ? b2_dynamicBody : b2_staticBody, true, node, x, y);
    // The shape file must have been loaded with AddGB2ShapeFile before this, or there are no
    // fixtures to add.
    if (shapeName) GB2ShapeCache::getInstance()->addFixturesToBody(body, shapeName);
    giveUnitMassIfMassless(body);
    return body;
}
