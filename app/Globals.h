#pragma once
// The game's shared state: plain process-wide variables, read and written by
// the scenes on the engine thread. Each holds its load-time value until
// start-up or a scene writes it. Integers are 32-bit, flags one byte.
//
// This header holds the shell and screen state and pulls in every area's
// globals, so a scene needs only this include.
#include "engine/base/Value.h"

// --- shell and screen ---------------------------------------------------------
extern int music;    // background music switch, 1 on (not stored)
extern int effects;  // sound effect and voice switch, 1 on (not stored)
extern int LanguageID;
extern bool isIphone5;  // 1 once the game runs
extern bool isIphone6;  // a 750 x 1334 or 1242 x 2208 surface
extern bool isIphone;   // never set
extern int I5_Height;   // 120 once the game runs
extern float scaleY;    // the bride salon's extra vertical scale
extern float ScaleY;    // a second factor, distinct from scaleY; stays 1.0
extern bool isFirstTimeScale;
extern bool isMainScreen;
extern bool isLevelScreen;
// The surface size in pixels as start-up found it, before the design size.
extern float GlobalSizeX;
extern float GlobalSizeY;
// The language table from "MultiLanguage.plist"; null until start-up.
extern vx::ValueMap* towerPositions;

// Puts every global of every area back to its load-time value, as a fresh
// process would have it (tests start from there).
void restoreLoadTimeGlobals();

#include "app/GlobalsBride.h"
#include "app/GlobalsFootSpa.h"
#include "app/GlobalsHost.h"
#include "app/GlobalsJewellery.h"
#include "app/GlobalsSalon.h"
