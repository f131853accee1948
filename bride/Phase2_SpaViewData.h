#pragma once
// The face spa's tables: the tools of the panel, the pages that show them, and
// the points on the face where pimples, drops, foam bubbles and the painting's
// coverage marks sit. Design units; face points are in the face layer's space.
#include <cstdint>

#include "engine/base/Geometry.h"

namespace spa {

constexpr int kPages = 8;
constexpr int kTools = 36;
constexpr int kPimples = 5;
constexpr int kDrops = 15;
constexpr int kBubbles = 81;
constexpr int kCoverageMarks = 102;
constexpr int kBrowHairs = 5;
// Every mark but the one parked off the canvas can be covered.
constexpr int kCoverageToComplete = 101;
// The mark that lies far above the face (counting from 0).
constexpr int kUnreachableMark = 80;

struct Tool {
    int id;
    int page;
    const char* panelPicture;
    vx::Vec2 position;        // on the page layer
    bool anchoredAtFoot;      // anchor (0.5, 0): the soap tubes stand on the panel
    std::uint8_t opacity;     // 150: waits for its step; 0: an invisible touch area
    const char* handPicture;  // null: a picture only (or the shared soap hand)
    bool handMirrored;
    float handRotation;
};
extern const Tool kToolTable[kTools];  // by id - 1

struct Page {
    int firstTool, lastTool;
};
extern const Page kPageTools[kPages + 1];  // by page 1..8

// The eye-mask pieces in the order the touch tests try them, and the pair
// (1..4) each belongs to; the pair picks the picture laid on the eye.
constexpr int kEyePieces[8] = {18, 19, 21, 22, 24, 25, 27, 28};
bool isEyePiece(int id);
int eyeMaskPair(int id);  // 0 for an id that is no piece

extern const vx::Vec2 kPimplePoints[kPimples];
extern const vx::Vec2 kDropPoints[kDrops];
extern const vx::Vec2 kBubblePoints[kBubbles];
extern const vx::Vec2 kCoveragePoints[kCoverageMarks];
extern const vx::Vec2 kBrowHairsLeft[kBrowHairs];
extern const vx::Vec2 kBrowHairsRight[kBrowHairs];

// Where a piece taken off an eye comes from and flies down to.
constexpr vx::Vec2 kLeftEyeTakeOff{297, 616}, kLeftEyeLanding{261, 80};
constexpr vx::Vec2 kRightEyeTakeOff{474, 612}, kRightEyeLanding{469, 80};
// The nose strip's target: lower-left corner, 50 x 50.
constexpr vx::Vec2 kNoseTarget{389, 432};

}  // namespace spa
