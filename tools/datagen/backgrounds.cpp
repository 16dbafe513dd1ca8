// Full-screen background pictures: the menu pages' "interface.png" and the plain "generic.png".
#include "backgrounds.h"

#include "generator.h"
#include "noise.h"
#include "picturefile.h"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cmath>

namespace fs = boost::filesystem;

namespace DataGen
{

namespace
{

constexpr int SIDE = 1024;
constexpr const char* MENU_BACKGROUND = "interface.png";
constexpr const char* GENERIC_BACKGROUND = "generic.png";

// A ridge line across the picture: its height above the bottom at each column, from noise
void FillRidge(CCanvas& canvas, const CTileNoise& noise, float base, float amplitude, float scale, Rgba color)
{
    for (int x = 0; x < SIDE; ++x)
    {
        const float top = base - amplitude * noise.Fractal(x / scale, 0.5f, 2);
        const int first = std::max(0, static_cast<int>(top));
        for (int y = first; y < SIDE; ++y)
            canvas.BlendPixel(x, y, color, y == first ? 1.0f - (top - first) : 1.0f);
    }
}

// The base on the horizon: domes and a mast with a light, in silhouette
void DrawBase(CCanvas& canvas, float groundY, Rgba silhouette, Rgba light)
{
    canvas.FillCircle(Point2{690.0f, groundY}, 46.0f, silhouette);
    canvas.FillCircle(Point2{760.0f, groundY}, 30.0f, silhouette);
    canvas.FillRect(640, static_cast<int>(groundY) - 8, 170, 14, silhouette);
    canvas.DrawLine(Point2{720.0f, groundY - 40.0f}, Point2{720.0f, groundY - 120.0f}, 5.0f, silhouette);
    canvas.DrawLine(Point2{700.0f, groundY - 100.0f}, Point2{740.0f, groundY - 100.0f}, 3.0f, silhouette);
    canvas.FillCircle(Point2{720.0f, groundY - 124.0f}, 5.0f, light);
    for (int window = 0; window < 5; ++window)
        canvas.FillRect(660 + window * 14, static_cast<int>(groundY) - 22, 6, 4, light);
}

} // namespace

CCanvas DrawMenuBackground()
{
    CCanvas canvas(SIDE, SIDE);
    // Sky: deep violet overhead to a warm amber at the horizon
    canvas.FillGradient(0, 0, SIDE, 640, Rgba(22, 14, 48), Rgba(214, 128, 78), GradientDirection::DOWN);
    canvas.FillGradient(0, 640, SIDE, SIDE - 640, Rgba(214, 128, 78), Rgba(60, 30, 40), GradientDirection::DOWN);

    // Stars in the dark upper sky, fewer toward the horizon
    uint32_t state = 0x2545F491u;
    auto next = [&state]() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int star = 0; star < 260; ++star)
    {
        const int x = static_cast<int>(next() % SIDE);
        const int y = static_cast<int>((next() % 1000) * (next() % 1000) / 2500);  // denser high up
        const uint8_t brightness = static_cast<uint8_t>(150 + next() % 100);
        canvas.BlendPixel(x, y, Rgba(brightness, brightness, 255, 255), 1.0f - y / 420.0f);
    }

    // A ringed planet low in the sky and a small moon
    for (int ring = 0; ring < 12; ++ring)  // a soft glow: faint discs growing outward
        canvas.FillCircle(Point2{250.0f, 300.0f}, 96.0f + ring * 6.0f, Rgba(255, 190, 130, 10));
    canvas.FillCircle(Point2{250.0f, 300.0f}, 88.0f, Rgba(236, 176, 120));
    canvas.FillCircle(Point2{274.0f, 284.0f}, 76.0f, Rgba(250, 206, 150, 120));
    canvas.OutlineCircle(Point2{250.0f, 300.0f}, 132.0f, 6.0f, Rgba(255, 222, 180, 150));
    canvas.FillCircle(Point2{820.0f, 170.0f}, 22.0f, Rgba(200, 200, 230));

    // Three ridges, paler with distance, then the plain
    CTileNoise far(11, 32), middle(12, 32), near(13, 32);
    FillRidge(canvas, far, 610.0f, 120.0f, 160.0f, Rgba(120, 70, 96));
    DrawBase(canvas, 650.0f, Rgba(70, 40, 66), Rgba(255, 236, 150));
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
    int GetVersion() const override { return 1; }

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
