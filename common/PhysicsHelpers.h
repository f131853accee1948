#pragma once
// Rigid bodies for nodes, at 32 points per metre: every position and size in
// points is multiplied by 0.03125 before it reaches the world. Bodies carry
// their node as user data (b2Body::GetUserData().pointer).
#include <box2d/box2d.h>

#include "engine/scene/Node.h"

constexpr float kPointsPerMetre = 32.0f;

// A sprite of `file` scaled (sx, sy), added to the parent at z 10 (placing it
// is the caller's business), and a dynamic bullet body at (x, y) points with
// one box the size of the unscaled picture: density 0, friction 0.2,
// restitution 0. Null when the world or the picture is missing.
b2Body* AddBox(b2World* world, vx::Node* parent, const char* file, float x, float y);
// A static body at (x, y) with one box of the half-size: density 1,
// friction 1, restitution 0.1. Null without a world.
b2Body* AddWall(b2World* world, float halfWidth, float halfHeight, float x, float y);
// Loads a physics-shape property list into the shape cache.
void AddGB2ShapeFile(const char* file);
// A bullet body at (x, y) points, dynamic or static, with every fixture of
// the cached body `shapeName` (none when the cache has no such body).
b2Body* AddBodyUsingShapes(b2World* world, vx::Node* node, const char* shapeName, float x, float y,
                           bool dynamic);
