#pragma once
// Every action of the engine in one include.
#include "engine/action/Action.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionManager.h"
#include "engine/action/ActionTargets.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
