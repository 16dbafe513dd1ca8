// Test bed for code that needs an OpenGL context.
#include "support/gl_fixture.h"

#include <SDL/SDL.h>
#include <GL/gl.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <cstdlib>

namespace TestGL
{

// Pixels are four bytes each, row after row from the top, as ReadFrame stores them and SavePNG
// writes them. In a frame 800 wide, pixel (2, 1) starts at byte (800 + 2) * 4 = 3208. The position
// is not checked, so it must lie inside the frame.
Frame::Pixel Frame::At(int x, int y) const
{
    size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return Pixel{ rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3] };
}

// The window is opened once per process and shared by the tests; later calls return the first
// outcome.
bool OpenWindow()
{
    static bool tried = false;
    static bool opened = false;
    if (tried)
        return opened;
    // Set before the attempt, so that a failure is remembered too and not tried again for every
    // test.
    tried = true;

    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "TestGL: SDL_Init failed: %s\n", SDL_GetError());
        return false;
    }
    std::atexit(SDL_Quit);
    // SDL applies these attributes when the video mode is set, so they have to come first.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (SDL_SetVideoMode(WINDOW_WIDTH, WINDOW_HEIGHT, 32, SDL_OPENGL) == nullptr)
    {
        std::fprintf(stderr, "TestGL: SDL_SetVideoMode failed: %s\n", SDL_GetError());
        return false;
    }
    opened = true;
    return true;
}

// Reads the back buffer, so it must be called before the buffers are swapped: afterwards their
// contents are undefined.
Frame ReadFrame()
{
    Frame frame;
    frame.width = WINDOW_WIDTH;
    frame.height = WINDOW_HEIGHT;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(frame.width) * frame.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.rgba.resize(bottomUp.size());
    size_t row = static_cast<size_t>(frame.width) * 4;
    // OpenGL delivers the bottom row first. The rows are turned over here: row 0 of the frame
    // comes from row height - 1 of what was read.
    for (int y = 0; y < frame.height; ++y)
        std::copy(bottomUp.begin() + (frame.height - 1 - y) * row,
                  bottomUp.begin() + (frame.height - y) * row,
                  frame.rgba.begin() + y * row);
    return frame;
}

bool SavePNG(const Frame& frame, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, so a failure in any call below ends
    // in this branch, which also drops the half-written file. When the first structure could not
    // be made, info is null as well and setjmp is not reached.
    if (info == nullptr || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::remove(path.c_str());
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, frame.width, frame.height, 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < frame.height; ++y)
        png_write_row(png, const_cast<png_bytep>(frame.rgba.data() + static_cast<size_t>(y) * frame.width * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

std::string ScreenshotDir()
{
    // The environment variable wins over the directory built in; an empty value counts as unset.
    const char* dir = std::getenv("MORVANE_SCREENSHOT_DIR");
    if (dir != nullptr && *dir != '\0')
        return dir;
#ifdef MORVANE_TEST_SCREENSHOT_DIR
    return MORVANE_TEST_SCREENSHOT_DIR;
#else
    return ".";
#endif
}

std::string GalleryDir()
{
#ifdef MORVANE_TEST_BINARY_DIR
    return std::string(MORVANE_TEST_BINARY_DIR) + "/gallery";
#else
    return "gallery";
#endif
}

// The frame is taken by value, so the caller's pixels keep their alpha. Blending can leave alpha
// below 255 in the buffer, which would make the picture partly transparent in a viewer.
bool SaveGalleryPicture(Frame frame, const std::string& name)
{
    for (size_t i = 3; i < frame.rgba.size(); i += 4)
        frame.rgba[i] = 255;
    std::error_code error;
    // The error is not looked at here: without the directory SavePNG cannot open its file and
    // returns false.
    std::filesystem::create_directories(GalleryDir(), error);
    return SavePNG(frame, GalleryDir() + "/" + name + ".png");
}

void GLFixture::SetUp()
{
    // A fatal failure here keeps the test body from running, but a derived SetUp goes on after
    // this one returns and has to check HasFatalFailure itself.
    ASSERT_TRUE(OpenWindow()) << "no OpenGL window: run under scripts/with-display";
}

// Reads the frame from the live context, so a derived fixture calls this before it lets go of its
// engine.
void GLFixture::TearDown()
{
    if (!HasFailure())
        return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string dir = ScreenshotDir();
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    std::string path = dir + "/" + info->test_suite_name() + "." + info->name() + ".png";
    if (SavePNG(ReadFrame(), path))
        std::fprintf(stderr, "TestGL: frame of the failed test saved as %s\n", path.c_str());
}

::testing::AssertionResult PixelNear(const Frame& frame, int x, int y, int r, int g, int b, int tolerance)
{
    Frame::Pixel p = frame.At(x, y);
    // Each colour channel is compared by itself and alpha is ignored: with a tolerance of 2, an
    // expected red of 100 accepts 98 to 102.
    if (std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << p.r << ", " << p.g
                                         << ", " << p.b << "), expected (" << r << ", " << g << ", " << b
                                         << ") within " << tolerance;
}

} // namespace TestGL
