// Helpers of the engine tests that look at a lit 3D scene: a frame event, the sun, and the
// window pixel where a world point is drawn.
#pragma once

#include "graphics/engine/engine.h"
#include "graphics/engine/lightmanager.h"

#include "common/event.h"

#include "support/gl_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

//! The frame event of a step of unpaused time
inline Event FrameEvent(float seconds)
{
    Event event;
    event.type = EVENT_FRAME;
    event.rTime = seconds;
    return event;
}

//! A white directional light from above, at full intensity
inline void AddSun(Gfx::CEngine& engine)
{
    Gfx::CLightManager* lights = engine.GetLightManager();
    int light = lights->CreateLight();
    Gfx::Light sun;
    sun.type = Gfx::LIGHT_DIRECTIONAL;
    sun.diffuse = Gfx::Color(1, 1, 1);
    sun.direction = Math::Vector(0.2f, -1.0f, 0.3f);
    lights->SetLight(light, sun);
    lights->SetLightIntensity(light, 1.0f);
    lights->UpdateProgression(1.0f);
}

//! The window pixel of a world point, projected through an object of identity transform
inline TestGL::Frame::Pixel WorldPixel(Gfx::CEngine& engine, int probeObject, const TestGL::Frame& frame,
                                       const Math::Vector& p)
{
    Math::Vector screen;
    EXPECT_TRUE(engine.TransformPoint(screen, probeObject, p));
    int px = static_cast<int>(screen.x * TestGL::WINDOW_WIDTH);
    int py = static_cast<int>((1.0f - screen.y) * TestGL::WINDOW_HEIGHT);
    EXPECT_TRUE(px >= 0 && px < TestGL::WINDOW_WIDTH && py >= 0 && py < TestGL::WINDOW_HEIGHT) << px << ", " << py;
    return frame.At(std::max(0, std::min(px, TestGL::WINDOW_WIDTH - 1)),
                    std::max(0, std::min(py, TestGL::WINDOW_HEIGHT - 1)));
}
