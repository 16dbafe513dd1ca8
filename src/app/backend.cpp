// The library entry points of start-up and of the video code, forwarded unchanged.
#include "app/backend.h"

#include "graphics/opengl/gldevice.h"

#include <SDL_image.h>

// No state is kept here: results and SDL's error text stay with the library, checking them stays
// with the caller, and so does the order of calls, in which the video subsystem has to be started
// before a video mode is set.
CAppBackend::~CAppBackend() = default;

int CAppBackend::Init(uint32_t flags)
{
    return SDL_Init(flags);
}

int CAppBackend::InitSubSystem(uint32_t flags)
{
    return SDL_InitSubSystem(flags);
}

int CAppBackend::ImageInit(int flags)
{
    return IMG_Init(flags);
}

const SDL_VideoInfo* CAppBackend::GetVideoInfo()
{
    return SDL_GetVideoInfo();
}

int CAppBackend::SetGLAttribute(SDL_GLattr attribute, int value)
{
    return SDL_GL_SetAttribute(attribute, value);
}

SDL_Surface* CAppBackend::SetVideoMode(int width, int height, int bpp, uint32_t flags)
{
    return SDL_SetVideoMode(width, height, bpp, flags);
}

SDL_Rect** CAppBackend::ListModes(uint32_t flags)
{
    // The array belongs to SDL and must not be freed by the caller.
    return SDL_ListModes(nullptr, flags);
}

const char* CAppBackend::GetError()
{
    return SDL_GetError();
}

Gfx::CDevice* CAppBackend::CreateDevice(const Gfx::GLDeviceConfig& config)
{
    // DeviceConfigChanged casts back to CGLDevice without a check, so an override that creates
    // another device type has to override that method too.
    return new Gfx::CGLDevice(config);
}

void CAppBackend::DeviceConfigChanged(Gfx::CDevice* device, const Gfx::GLDeviceConfig& config)
{
    // The device CreateDevice made
    static_cast<Gfx::CGLDevice*>(device)->ConfigChanged(config);
}
