// The effect sequences the robot tasks start on objects (a flag growing, a stone bursting, a spider's blast).
#pragma once

#include "graphics/engine/pyro.h"

class CObject;

/**
 * Starts an effect sequence of the type on the object. One the registry refuses has already
 * done its end (the object deleted, set down or left as it is) and is deleted here, so that a
 * full registry loses no memory; false then.
 */
bool StartTaskPyro(Gfx::PyroType type, CObject* object, float force = 1.0f);
