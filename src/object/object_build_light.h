// The spot lights that shine straight down: those of objects and those a scene places.
#pragma once

#include "graphics/core/light.h"

//! A spot light shining straight down from \a position in a cone of a half-turn
Gfx::Light DownwardSpot(const Gfx::Color& ambient, const Gfx::Color& diffuse, const Math::Vector& position,
                        float spotIntensity, float attenuation0 = 1.0f);
