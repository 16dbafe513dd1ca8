// Test bed for code that needs an OpenGL context: one SDL window per test process,
// frame read-back, and a PNG of the frame when a test fails.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace TestGL
{

//! A frame read back from the window: RGBA bytes, top row first
struct Frame
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    struct Pixel { int r, g, b, a; };
    //! Pixel at (x, y) in window pixels, y downwards from the top
    Pixel At(int x, int y) const;
};

const int WINDOW_WIDTH = 800;
const int WINDOW_HEIGHT = 600;

//! Opens the SDL 1.2 OpenGL window (800x600) once per process; true when a context exists
bool OpenWindow();
//! Reads the back buffer (what the last drawing produced) before any swap
Frame ReadFrame();
//! Writes the frame as PNG; false on failure
bool SavePNG(const Frame& frame, const std::string& path);
//! The folder where failing tests leave their frames (MORVANE_SCREENSHOT_DIR, else the working dir)
std::string ScreenshotDir();
//! The folder of pictures that tests draw at every run for people to look at: build/gallery
std::string GalleryDir();
//! Writes the frame, made opaque, as name.png in the gallery; name says what it shows
bool SaveGalleryPicture(Frame frame, const std::string& name);

//! Base fixture: opens the window, and saves the frame as PNG when the test failed
class GLFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
};

//! Expects a pixel within tolerance of an RGB colour
::testing::AssertionResult PixelNear(const Frame& frame, int x, int y, int r, int g, int b, int tolerance = 8);

} // namespace TestGL
