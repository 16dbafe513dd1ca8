// SDL without a display for tests: the dummy video driver, a software window, synthetic events.
#pragma once

#include "app/backend.h"

#include <SDL.h>

#include <cstdlib>

//! The real entry points, except that the video mode is a software surface of the dummy driver,
//! which has no OpenGL
class CDummyVideoBackend : public CAppBackend
{
public:
    SDL_Surface* SetVideoMode(int width, int height, int bpp, uint32_t flags) override
    {
        return CAppBackend::SetVideoMode(width, height, bpp, flags & ~SDL_OPENGL);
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
