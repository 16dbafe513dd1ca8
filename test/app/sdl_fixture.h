// SDL without a display for tests: the dummy video driver, a software window, synthetic events.
#pragma once

#include "app/backend.h"
#include "graphics/core/recording_device.h"
#include "graphics/opengl/gldevice.h"

#include <SDL.h>

#include <cstdlib>

//! The real entry points on the dummy driver, which has no OpenGL: the video mode is a
//! software surface and the device records what it is asked to draw
class CDummyVideoBackend : public CAppBackend
{
public:
    SDL_Surface* SetVideoMode(int width, int height, int bpp, uint32_t flags) override
    {
        return CAppBackend::SetVideoMode(width, height, bpp, flags & ~SDL_OPENGL);
    }
    Gfx::CDevice* CreateDevice(const Gfx::GLDeviceConfig& config) override
    {
        return new Gfx::CRecordingDevice(config.size);
    }
    void DeviceConfigChanged(Gfx::CDevice* /*device*/, const Gfx::GLDeviceConfig& /*config*/) override
    {
        // Nothing of the recording device depends on the window.
    }
};

//! Starts SDL's video on the dummy driver for the life of the object
struct DummyVideo
{
    DummyVideo()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) == 0;
    }
    ~DummyVideo() { SDL_Quit(); }

    bool ok = false;   // SDL started
};
