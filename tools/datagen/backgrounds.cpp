// Full-screen background pictures: the menu pages' "interface.png" and the plain "generic.png".
#include "backgrounds.h"

#include "dusk.h"
#include "generator.h"
#include "picturefile.h"

#include <boost/filesystem.hpp>

namespace fs = boost::filesystem;

namespace DataGen
{

namespace
{

// Paints two square pictures in code and saves them as PNG files under the output's textures
// folder. Each drawing function builds its own canvas and returns it, and the generator class
// passes the results to SavePicture. Drawing needs no options; these only supply the output folder
// when the files are written.
constexpr int SIDE = BACKGROUND_SIDE;
constexpr const char* MENU_BACKGROUND = "interface.png";
constexpr const char* GENERIC_BACKGROUND = "generic.png";

} // namespace

// Paints from back to front, so the order of the calls is the depth order and moving one changes
// what hides what.
CCanvas DrawMenuBackground()
{
    CCanvas canvas(SIDE, SIDE);
    // Sky: deep violet overhead to a warm amber at the horizon
    canvas.FillGradient(0, 0, SIDE, 640, Rgba(22, 14, 48), Rgba(214, 128, 78), GradientDirection::DOWN);
    // Starts at row 640 with the colour the sky ends on, so no seam shows; 640 + 384 rows fill the
    // full 1024.
    canvas.FillGradient(0, 640, SIDE, SIDE - 640, Rgba(214, 128, 78), Rgba(60, 30, 40), GradientDirection::DOWN);
    DrawStars(canvas, 0x2545F491u, 260, 420.0f);

    // A ringed planet low in the sky and a small moon
    const Point2 planet{250.0f, 300.0f};
    // The glow comes before the disc, which then covers its middle and leaves a halo.
    DrawGlow(canvas, planet, 162.0f, Rgba(255, 190, 130, 10), 12);
    FillRound(canvas, planet, 88.0f, Rgba(236, 176, 120));
    FillRound(canvas, Point2{planet.x + 24.0f * SCREEN_SQUEEZE, planet.y - 16.0f}, 76.0f, Rgba(250, 206, 150, 120));
    OutlineRound(canvas, planet, 132.0f, 6.0f, Rgba(255, 222, 180, 150));
    FillRound(canvas, Point2{820.0f, 170.0f}, 22.0f, Rgba(200, 200, 230));

    // Three ridges, paler with distance, then the plain
    CTileNoise far(11, 32), middle(12, 32), near(13, 32);
    FillRidge(canvas, far, 610.0f, 120.0f, 160.0f, Rgba(120, 70, 96));
    // Drawn between the far and middle ridges, so the base stands before the one and behind the
    // other.
    DrawBase(canvas, 720.0f, 650.0f, 1.0f, Rgba(70, 40, 66), Rgba(255, 236, 150));
    FillRidge(canvas, middle, 720.0f, 90.0f, 120.0f, Rgba(76, 42, 62));
    FillRidge(canvas, near, 850.0f, 80.0f, 90.0f, Rgba(38, 20, 34));
    return canvas;
}

CCanvas DrawGenericBackground()
{
    CCanvas canvas(SIDE, SIDE);
    canvas.FillGradient(0, 0, SIDE, SIDE, Rgba(16, 24, 48), Rgba(6, 10, 22), GradientDirection::DOWN);
    for (int line = 0; line <= SIDE; line += 64)
    {
        canvas.FillRect(line, 0, 1, SIDE, Rgba(80, 110, 170, 40));
        canvas.FillRect(0, line, SIDE, 1, Rgba(80, 110, 170, 40));
    }
    return canvas;
}

namespace
{

class CBackgroundGenerator : public CGenerator
{
public:
    const char* GetName() const override { return "backgrounds"; }
    // Raise on every change of a picture.
    int GetVersion() const override { return 2; }

    // These paths are relative to the output folder and must name the same files that Generate
    // writes.
    std::vector<std::string> GetOutputs() const override
    {
        return {std::string("textures/") + MENU_BACKGROUND, std::string("textures/") + GENERIC_BACKGROUND};
    }

    void Generate(const Options& options) const override
    {
        SavePicture(DrawMenuBackground(), options.output / "textures" / MENU_BACKGROUND);
        SavePicture(DrawGenericBackground(), options.output / "textures" / GENERIC_BACKGROUND);
    }
};

} // namespace

std::unique_ptr<CGenerator> MakeBackgroundGenerator()
{
    return std::make_unique<CBackgroundGenerator>();
}

} // namespace DataGen
