// The start-up screens and the credits' picture: the studio's logo page, the game's title page, the language's page and the credits' background.
#pragma once

#include "canvas.h"

#include <memory>

namespace DataGen
{

class CGenerator;

//! "vrk.png", the first start-up screen: the studio's emblem, the letters VRK, and TEAM under them
CCanvas DrawStudioLogo();
//! "morvane.png", the second: the game's title over a dawn on the expedition's planet
CCanvas DrawTitlePage();
//! "tesk.png", the third: the robots' language, its braces around a robot's head
CCanvas DrawLanguageLogo();
//! "generico.png", the credits' page: a light morning haze under which the credits' black text
//! reads, the base and a departing ship along the bottom
CCanvas DrawCreditsBackground();

//! The generator of the four pictures
std::unique_ptr<CGenerator> MakeSplashGenerator();

} // namespace DataGen
