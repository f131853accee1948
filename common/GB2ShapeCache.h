#pragma once
// Body definitions read from physics-shape property lists (the physics-body
// editor's export), kept by name for the life of the process.
//
// File layout:
//   metadata: { format: 1, ptm_ratio: <points per metre> }
//   bodies: { <name>: { anchorpoint: "{x,y}",
//                       fixtures: [ { density, friction, restitution, isSensor,
//                                     filter_categoryBits, filter_maskBits, filter_groupIndex,
//                                     fixture_type: "POLYGON" | "CIRCLE",
//                                     polygons: [ [ "{x,y}", ... ], ... ],   (POLYGON)
//                                     circle: { radius, position: "{x,y}" } } ] } }
// Points are divided by ptm_ratio (32 when absent). Shapes Box2D cannot hold
// (fewer than 3 or more than 8 corners, no area, a radius that is not
// positive, numbers that are not finite) are left out with a log line, so a
// bad file never yields a wrong or broken shape.
#include <box2d/box2d.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"

class GB2ShapeCache {
  public:
    static GB2ShapeCache* getInstance();

    // Adds (or replaces) every body of the file; false when the file holds none.
    bool addShapesWithFile(const std::string& plist);
    // Creates the body's fixtures on `body`; false for an unknown name.
    bool addFixturesToBody(b2Body* body, const std::string& shape) const;
    bool hasShape(const std::string& shape) const { return _bodies.count(shape) != 0; }
    // The anchor the body's shapes were drawn around ((0.5, 0.5) when the file gives none).
    vx::Vec2 anchorPointForShape(const std::string& shape) const;
    float getPtmRatio() const { return _ptmRatio; }
    void reset();

    // Shapes are kept as numbers and made when a body gets them.
    struct Fixture {
        b2FixtureDef def;  // everything but the shape
        bool circle = false;
        std::vector<b2Vec2> corners;  // polygon, metres
        b2Vec2 centre{0, 0};          // circle, metres
        float radius = 0;
    };
    struct Body {
        vx::Vec2 anchor{0.5f, 0.5f};
        std::vector<Fixture> fixtures;
    };
    const Body* getBody(const std::string& shape) const;

  private:
    GB2ShapeCache() = default;
    std::unordered_map<std::string, Body> _bodies;
    float _ptmRatio = 32;
};
