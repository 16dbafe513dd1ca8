// The library entry points of start-up and of the video code, behind one seam.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace Gfx
{
class CDevice;
struct GLDeviceConfig;
} // namespace Gfx

//! Forwards each call to SDL, SDL_image or the OpenGL device unchanged. Tests derive from it
//! to make single calls fail and so reach every start-up failure without a broken system.
class CAppBackend
{
public:
    virtual ~CAppBackend();

    //! SDL_Init: negative on failure
    virtual int Init(uint32_t flags);
    //! SDL_InitSubSystem: negative on failure
    virtual int InitSubSystem(uint32_t flags);
    //! IMG_Init: the bits of the formats that are available
    virtual int ImageInit(int flags);
    //! SDL_GetVideoInfo: null when SDL has none
    virtual const SDL_VideoInfo* GetVideoInfo();
    //! SDL_GL_SetAttribute
    virtual int SetGLAttribute(SDL_GLattr attribute, int value);
    //! SDL_SetVideoMode: null when the mode cannot be set
    virtual SDL_Surface* SetVideoMode(int width, int height, int bpp, uint32_t flags);
    //! SDL_ListModes for any pixel format: null for none, (SDL_Rect**)-1 for any size
    virtual SDL_Rect** ListModes(uint32_t flags);
    //! SDL_GetError
    virtual const char* GetError();
    //! A new OpenGL device for the configuration; the caller owns it
    virtual Gfx::CDevice* CreateDevice(const Gfx::GLDeviceConfig& config);
    //! After a new video mode: the device made by CreateDevice rebuilds its state for it
    virtual void DeviceConfigChanged(Gfx::CDevice* device, const Gfx::GLDeviceConfig& config);
};
