// The window the drawing benchmarks draw into: SDL's OpenGL video mode with the game's default
// attributes (8 bits a channel with alpha, depth 24, double buffer).
#pragma once

#include <SDL/SDL.h>

#include <string>

namespace Bench
{

//! Opens the window of \a width by \a height pixels; false with the reason in \a error
inline bool OpenWindow(int width, int height, std::string& error)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        error = std::string("SDL_Init failed: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (SDL_SetVideoMode(width, height, 32, SDL_OPENGL) == nullptr)
    {
        error = std::string("SDL_SetVideoMode failed: ") + SDL_GetError();
        return false;
    }
    return true;
}

} // namespace Bench
