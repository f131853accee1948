/*
 * Turns property-list body definitions into plain numbers once, and into Box2D fixtures whenever a
 * body asks for them. addShapesWithFile walks the bodies and hands each fixture entry to
 * readPolygons or readCircle, which check it, scale it to metres and append it to that body's
 * list. addFixturesToBody later builds short-lived shapes from the list. The results sit in one
 * shared cache, so a file has to be added before its names can be looked up.
 */
#include "common/GB2ShapeCache.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/PropertyList.h"

using namespace vx;

namespace {
constexpr float kDefaultPtmRatio = 32;

// "{x,y}" -> point; false when malformed or not finite.
bool parsePoint(const std::string& text, b2Vec2& out) {
    // Each search starts at the previous hit, and a search from npos fails as well, so the test
    // below also proves that the three marks come in the right order.
    std::size_t open = text.find('{'), comma = text.find(',', open), close = text.find('}', comma);
    if (open == std::string::npos || comma == std::string::npos || close == std::string::npos) return false;
    const std::string xs = text.substr(open + 1, comma - open - 1),
                      ys = text.substr(comma + 1, close - comma - 1);
    char* end = nullptr;
    // strtof skips leading blanks and stops at the first character that does not fit, so "{ 12,
    // 5px}" reads as (12, 5). A half fails only when no number can be read at its start. `out` is
    // written last and keeps its old value on failure.
    const float x = std::strtof(xs.c_str(), &end);
    if (end == xs.c_str()) return false;
    const float y = std::strtof(ys.c_str(), &end);
    if (end == ys.c_str()) return false;
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    out.Set(x, y);
    return true;
}

// Box2D asserts (or silently substitutes a box) for corners that span no area.
bool spansArea(const std::vector<b2Vec2>& p) {
    // The cross product is twice the area of the triangle on three corners; one triangle above the
    // limit is enough. Corners (0,0), (1,0), (2,0) give 0 and fail. Callers check the corner count
    // first, which keeps this triple loop to 56 rounds at most.
    for (std::size_t i = 0; i < p.size(); ++i)
        for (std::size_t j = i + 1; j < p.size(); ++j)
            for (std::size_t k = j + 1; k < p.size(); ++k)
                if (std::fabs(b2Cross(p[j] - p[i], p[k] - p[i])) > 2e-6f) return true;
    return false;
}

// The shape pointer stays unset here and is filled in by addFixturesToBody. A filter key that is
// absent leaves Box2D's default in place. The casts go through int, so a mask given as -1 becomes
// 0xFFFF, which collides with every category.
b2FixtureDef fixtureDefFrom(const ValueMap& f) {
    b2FixtureDef def;
    def.density = f.at("density").asFloat();
    def.friction = f.at("friction").asFloat();
    def.restitution = f.at("restitution").asFloat();
    def.isSensor = f.at("isSensor").asBool();
    if (f.contains("filter_categoryBits"))
        def.filter.categoryBits = static_cast<uint16>(f.at("filter_categoryBits").asInt());
    if (f.contains("filter_maskBits"))
        def.filter.maskBits = static_cast<uint16>(f.at("filter_maskBits").asInt());
    if (f.contains("filter_groupIndex"))
        def.filter.groupIndex = static_cast<int16>(f.at("filter_groupIndex").asInt());
    return def;
}

// One fixture entry may list several polygons; each becomes a fixture of its own with the same
// material and filter, because a Box2D polygon is a single convex shape.
void readPolygons(const std::string& body, const ValueMap& f, float ptm,
                  std::vector<GB2ShapeCache::Fixture>& out) {
    const Value& polygons = f.at("polygons");
    if (polygons.getType() != Value::Type::VECTOR) return;
    for (const Value& polygon : polygons.asValueVector()) {
        if (polygon.getType() != Value::Type::VECTOR) continue;
        std::vector<b2Vec2> points;
        bool ok = true;
        for (const Value& corner : polygon.asValueVector()) {
            b2Vec2 p(0, 0);
            // Once a corner fails, `ok` stays false and later corners are no longer parsed; the
            // points still pushed go away with the polygon below.
            ok = ok && parsePoint(corner.asString(), p);
            points.push_back(b2Vec2(p.x / ptm, p.y / ptm));
        }
        if (!ok || points.size() < 3 || points.size() > static_cast<std::size_t>(b2_maxPolygonVertices) ||
            !spansArea(points)) {
            logTag("physics", "body %s: a polygon Box2D cannot hold is left out", body.c_str());
            continue;
        }
        GB2ShapeCache::Fixture fixture;
        fixture.def = fixtureDefFrom(f);
        fixture.corners = std::move(points);
        out.push_back(std::move(fixture));
    }
}

void readCircle(const std::string& body, const ValueMap& f, float ptm,
                std::vector<GB2ShapeCache::Fixture>& out) {
    const Value& circle = f.at("circle");
    if (circle.getType() != Value::Type::MAP) return;
    const ValueMap& c = circle.asValueMap();
    const float radius = c.at("radius").asFloat() / ptm;
    b2Vec2 centre(0, 0);
    // The negated test also catches NaN, which compares false with everything. An absent position
    // leaves the centre at (0, 0), but a malformed one drops the circle. The radius is already in
    // metres here (16 at a ratio of 32 gives 0.5), while the centre is divided further down.
    if (!(radius > 0) || !std::isfinite(radius) ||
        (c.contains("position") && !parsePoint(c.at("position").asString(), centre))) {
        logTag("physics", "body %s: a circle Box2D cannot hold is left out", body.c_str());
        return;
    }
    GB2ShapeCache::Fixture fixture;
    fixture.def = fixtureDefFrom(f);
    fixture.circle = true;
    fixture.radius = radius;
    fixture.centre.Set(centre.x / ptm, centre.y / ptm);
    out.push_back(std::move(fixture));
}
}  // namespace

GB2ShapeCache* GB2ShapeCache::getInstance() {
    static GB2ShapeCache cache;
    return &cache;
}

void GB2ShapeCache::reset() {
    _bodies.clear();
    _ptmRatio = kDefaultPtmRatio;
}

bool GB2ShapeCache::addShapesWithFile(const std::string& plist) {
    const ValueMap root = valueMapFromFile(plist);
    const Value& metadata = root.at("metadata");
    float ptm = kDefaultPtmRatio;
    if (metadata.getType() == Value::Type::MAP) {
        const float given = metadata.asValueMap().at("ptm_ratio").asFloat();
        if (given > 0 && std::isfinite(given)) ptm = given;
    }
    const Value& bodies = root.at("bodies");
    if (bodies.getType() != Value::Type::MAP || bodies.asValueMap().empty()) return false;
    // The ratio is stored only once the file is known to hold bodies, so a failed call changes
    // nothing. It belongs to the latest file added; bodies from earlier files were already divided
    // by their own ratio.
    _ptmRatio = ptm;
    for (const auto& [name, value] : bodies.asValueMap()) {
        if (value.getType() != Value::Type::MAP) continue;
        const ValueMap& b = value.asValueMap();
        Body body;
        b2Vec2 anchor(0, 0);
        if (b.contains("anchorpoint") && parsePoint(b.at("anchorpoint").asString(), anchor))
            body.anchor = Vec2(anchor.x, anchor.y);
        const Value& fixtures = b.at("fixtures");
        if (fixtures.getType() == Value::Type::VECTOR) {
            for (const Value& fv : fixtures.asValueVector()) {
                if (fv.getType() != Value::Type::MAP) continue;
                const ValueMap& f = fv.asValueMap();
                const std::string type = f.at("fixture_type").asString();
                if (type == "POLYGON")
                    readPolygons(name, f, ptm, body.fixtures);
                else if (type == "CIRCLE")
                    readCircle(name, f, ptm, body.fixtures);
            }
        }
        // A body is stored even when none of its fixtures could be used: hasShape then says yes
        // and addFixturesToBody returns true without creating anything.
        _bodies[name] = std::move(body);
    }
    return true;
}

// The pointer stays valid while other bodies are added, since the map does not move its elements,
// but reset() ends its life and adding a body of the same name changes what it shows.
const GB2ShapeCache::Body* GB2ShapeCache::getBody(const std::string& shape) const {
    auto it = _bodies.find(shape);
    return it == _bodies.end() ? nullptr : &it->second;
}

bool GB2ShapeCache::addFixturesToBody(b2Body* body, const std::string& shape) const {
    const Body* def = getBody(shape);
    if (!def || !body) return false;
    for (const Fixture& fixture : def->fixtures) {
        // The definition is copied because its shape pointer has to be set and the cache is const
        // here. The two shapes may live on the stack, as CreateFixture clones the shape it is
        // given. Box2D does not allow this call while the world is stepping, for example inside a
        // contact callback.
        b2FixtureDef fd = fixture.def;
        b2PolygonShape polygon;
        b2CircleShape circle;
        if (fixture.circle) {
            circle.m_radius = fixture.radius;
            circle.m_p = fixture.centre;
            fd.shape = &circle;
        } else {
            polygon.Set(fixture.corners.data(), static_cast<int32>(fixture.corners.size()));
            fd.shape = &polygon;
        }
        body->CreateFixture(&fd);
    }
    return true;
}

Vec2 GB2ShapeCache::anchorPointForShape(const std::string& shape) const {
    const Body* def = getBody(shape);
    return def ? def->anchor : Vec2(0.5f, 0.5f);
}
