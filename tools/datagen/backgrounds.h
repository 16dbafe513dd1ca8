// Full-screen background pictures: the menu pages' "interface.png" and the plain "generic.png".
#pragma once

#include "canvas.h"

#include <memory>

namespace DataGen
{

class CGenerator;

//! The menu pages' background: a dusk over an alien plain, with the expedition's base on the
//! horizon; 1024 x 1024 (the engine stretches it over the window)
CCanvas DrawMenuBackground();
//! A quiet background for pages without the landscape: dark blue with a faint grid
CCanvas DrawGenericBackground();

//! The generator of both files
std::unique_ptr<CGenerator> MakeBackgroundGenerator();

} // namespace DataGen
