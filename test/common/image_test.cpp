// Pictures: padding, pixel access, row flips, loading and PNG round trips of every pixel layout.
#include "common/image.h"
#include "common/logger.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{

// Named after the test too: ctest runs the tests in parallel processes
std::string TempPath(const std::string& name)
{
    // TempDir() ends with a separator, so plain concatenation is enough. current_test_info() is
    // null outside a running test, so this may only be called from within one.
    return ::testing::TempDir() + "image_test_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
           "_" + name;
}

bool FileExists(const std::string& path)
{
    // Nothing is read, so an empty file counts as existing too.
    return std::ifstream(path).good();
}

// A picture whose surface has the given layout, instead of the class's own one
void ReplaceSurface(CImage& image, int width, int height, int bits, Uint32 r, Uint32 g, Uint32 b, Uint32 a)
{
    // The old surface is freed before its pointer is overwritten, otherwise it would leak. The
    // image must already have data, so callers construct it with a size first.
    SDL_FreeSurface(image.GetData()->surface);
    image.GetData()->surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, bits, r, g, b, a);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_NE(image.GetData()->surface, nullptr);
}

// Writes a 2x1 paletted PNG (red, blue) with libpng itself, as a paint program would
void WritePalettedPNG(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    // The header and the palette have to be set before png_write_info, and rows can follow only
    // after it.
    png_set_IHDR(png, info, 2, 1, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[2] = { { 255, 0, 0 }, { 0, 0, 255 } };
    png_set_PLTE(png, info, palette, 2);
    png_write_info(png, info);
    // These are palette indices, not colours: 0 is red and 1 is blue.
    png_byte row[2] = { 0, 1 };
    png_write_row(png, row);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// Keeps a logger alive for the length of each test, as the picture code may log.
class ImageTest : public ::testing::Test
{
protected:
    CLogger m_logger;
};

} // namespace

TEST_F(ImageTest, PaddingGrowsToPowersOfTwoWithThePictureTopLeft)
{
    struct Case { int w, h, paddedW, paddedH; };
    // Each side grows on its own to the next power of two, and one that already is a power stays:
    // 200 becomes 256, 100 becomes 128, 3 becomes 4, and 1 stays 1.
    const Case cases[] = { { 200, 100, 256, 128 }, { 256, 128, 256, 128 }, { 256, 100, 256, 128 }, { 1, 3, 1, 4 } };
    for (const Case& c : cases)
    {
        CImage image(Math::IntPoint(c.w, c.h));
        image.Fill(Gfx::IntColor(10, 20, 30, 255));
        image.PadToNearestPowerOfTwo();
        ASSERT_EQ(image.GetSize(), Math::IntPoint(c.paddedW, c.paddedH)) << c.w << "x" << c.h;
        // The last pixel of the original picture must still be at its old coordinates, which shows
        // that the padding went to the right and below.
        EXPECT_EQ(image.GetPixelInt(Math::IntPoint(c.w - 1, c.h - 1)), Gfx::IntColor(10, 20, 30, 255));
        // Without growth in this direction, column c.w would lie outside the picture.
        if (c.paddedW > c.w)
        {
            EXPECT_EQ(image.GetPixelInt(Math::IntPoint(c.w, 0)), Gfx::IntColor(0, 0, 0, 0));
        }
        // The same holds for row c.h when the height did not grow.
        if (c.paddedH > c.h)
        {
            EXPECT_EQ(image.GetPixelInt(Math::IntPoint(0, c.h)), Gfx::IntColor(0, 0, 0, 0));
        }
    }
}

TEST_F(ImageTest, BlankPicturesAndFloatPixels)
{
    CImage empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetSize(), Math::IntPoint(0, 0));

    CImage image(Math::IntPoint(4, 2));
    EXPECT_EQ(image.GetPixelInt(Math::IntPoint(3, 1)), Gfx::IntColor(0, 0, 0, 0));
    image.SetPixel(Math::IntPoint(1, 1), Gfx::Color(1.0f, 0.5f, 0.0f, 1.0f));
    // Floats are cut, not rounded: 0.5 * 255 = 127.5 is stored as 127, so reading it back gives
    // 127/255 rather than 0.5.
    EXPECT_EQ(image.GetPixelInt(Math::IntPoint(1, 1)), Gfx::IntColor(255, 127, 0, 255));
    Gfx::Color back = image.GetPixel(Math::IntPoint(1, 1));
    EXPECT_FLOAT_EQ(back.g, 127.0f / 255.0f);

    // The class's own layout: bytes B, G, R, A in memory
    const Uint8* bytes = static_cast<const Uint8*>(image.GetData()->surface->pixels) + image.GetData()->surface->pitch + 4;
    // The pointer is one pitch (row 1) plus four bytes (column 1) into the surface. The pitch is
    // used rather than width * 4 because SDL may pad rows.
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 127);
    EXPECT_EQ(bytes[2], 255);
    EXPECT_EQ(bytes[3], 255);
}

TEST_F(ImageTest, FlipReversesRowsAndTwiceRestores)
{
    CImage image(Math::IntPoint(2, 3));
    // Rows are marked by their red value: 0, 50 and 100. After one flip row 0 holds 100 and row 2
    // holds 0; with an odd height the middle row stays in place.
    for (int y = 0; y < 3; ++y)
        image.SetPixelInt(Math::IntPoint(0, y), Gfx::IntColor(static_cast<uint8_t>(y * 50), 0, 0, 255));
    image.flipVertically();
    EXPECT_EQ(image.GetPixelInt(Math::IntPoint(0, 0)).r, 100);
    EXPECT_EQ(image.GetPixelInt(Math::IntPoint(0, 2)).r, 0);
    image.flipVertically();
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(image.GetPixelInt(Math::IntPoint(0, y)).r, y * 50);
}

TEST_F(ImageTest, LoadingPalettedAnd24BitPictures)
{
    std::string paletted = TempPath("paletted.png");
    WritePalettedPNG(paletted);
    CImage image;
    ASSERT_TRUE(image.Load(paletted)) << image.GetError();
    // Four bytes per pixel and no palette show that loading turned the indices into real colours.
    EXPECT_EQ(image.GetData()->surface->format->BytesPerPixel, 4);
    EXPECT_EQ(image.GetData()->surface->format->palette, nullptr);
    EXPECT_EQ(image.GetPixelInt(Math::IntPoint(0, 0)), Gfx::IntColor(255, 0, 0, 255));
    EXPECT_EQ(image.GetPixelInt(Math::IntPoint(1, 0)), Gfx::IntColor(0, 0, 255, 255));
    std::remove(paletted.c_str());

    // A 24-bit picture keeps three bytes per pixel and still reads with alpha 255
    CImage rgb(Math::IntPoint(3, 1));
    // The alpha mask is 0, so the surface cannot store alpha; the 255 expected below is supplied
    // on reading.
    ReplaceSurface(rgb, 3, 1, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0);
    rgb.SetPixelInt(Math::IntPoint(2, 0), Gfx::IntColor(1, 2, 3, 255));
    std::string path = TempPath("rgb.png");
    ASSERT_TRUE(rgb.SavePNG(path)) << rgb.GetError();
    CImage loaded;
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded.GetData()->surface->format->BytesPerPixel, 3);
    EXPECT_EQ(loaded.GetPixelInt(Math::IntPoint(2, 0)), Gfx::IntColor(1, 2, 3, 255));
    std::remove(path.c_str());

    CImage missing;
    // A failed load must leave the picture empty and give a reason.
    EXPECT_FALSE(missing.Load(TempPath("no-such-picture.png")));
    EXPECT_TRUE(missing.IsEmpty());
    EXPECT_FALSE(missing.GetError().empty());
}

// Each layout a picture can have in memory is written and read back with the same colours:
// red and blue stay apart, 16-bit pictures are not over-read, paletted ones keep their colours.
TEST_F(ImageTest, PNGRoundTripOfEverySurfaceLayout)
{
    // The masks say which bits of the pixel value hold each channel; the byte orders in the names
    // are those of a little-endian machine, where mask 0x00FF0000 is the third byte. The paletted
    // entry has zero masks, since its pixels are indices.
    struct Layout { const char* name; int bits; Uint32 r, g, b, a; };
    const Layout layouts[] = {
        { "class layout B,G,R,A", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000 },
        { "bytes R,G,B,A", 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000 },
        { "alpha in the low byte", 32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF },
        { "32 bits without alpha", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0 },
        { "bytes B,G,R", 24, 0xFF0000, 0x00FF00, 0x0000FF, 0 },
        { "bytes R,G,B", 24, 0x0000FF, 0x00FF00, 0xFF0000, 0 },
        { "16 bits 5-6-5", 16, 0xF800, 0x07E0, 0x001F, 0 },
        { "paletted", 8, 0, 0, 0, 0 },
    };
    // Colours every layout holds; 5- and 6-bit channels read back with their top bits repeated
    // below (248 reads as 255), so those pictures are compared with what they hold
    const Gfx::IntColor colours[] = {
        Gfx::IntColor(248, 0, 0, 255), Gfx::IntColor(0, 252, 0, 255), Gfx::IntColor(0, 0, 248, 255),
        Gfx::IntColor(200, 100, 48, 255), Gfx::IntColor(0, 0, 0, 255), Gfx::IntColor(248, 252, 248, 255),
    };
    // Six pixels, one for each entry in colours; index i maps to column i % 3 and row i / 3.
    const int width = 3, height = 2;

    for (const Layout& layout : layouts)
    {
        SCOPED_TRACE(layout.name);
        CImage image(Math::IntPoint(width, height));
        ReplaceSurface(image, width, height, layout.bits, layout.r, layout.g, layout.b, layout.a);
        // The palette has to be in place before the pixels are set, because an 8-bit pixel can
        // only name a colour the palette holds.
        if (layout.bits == 8)
        {
            SDL_Color palette[6];
            for (int i = 0; i < 6; ++i)
                palette[i] = SDL_Color{ colours[i].r, colours[i].g, colours[i].b, 0 };
            SDL_SetColors(image.GetData()->surface, palette, 0, 6);
        }
        for (int i = 0; i < width * height; ++i)
            image.SetPixelInt(Math::IntPoint(i % width, i / width), colours[i]);

        std::string path = TempPath("layout.png");
        ASSERT_TRUE(image.SavePNG(path)) << image.GetError();
        CImage loaded;
        ASSERT_TRUE(loaded.Load(path)) << loaded.GetError();
        ASSERT_EQ(loaded.GetSize(), Math::IntPoint(width, height));
        for (int i = 0; i < width * height; ++i)
        {
            Math::IntPoint p(i % width, i / width);
            // Compared with what the picture in memory holds, which tests the file round trip
            // apart from any loss when the pixel was set.
            EXPECT_EQ(loaded.GetPixelInt(p), image.GetPixelInt(p)) << "pixel " << i;
            // 5-6-5 cannot hold every colour: 200, 100, 48 is kept as 25, 25, 6 and reads back as
            // 206, 101, 49 once the top bits are repeated.
            if (layout.bits != 16)
            {
                EXPECT_EQ(image.GetPixelInt(p), colours[i]) << "pixel " << i;
            }
        }
        std::remove(path.c_str());
    }
}

TEST_F(ImageTest, TransparencySurvivesTheRoundTrip)
{
    CImage image(Math::IntPoint(2, 1));
    // A fully transparent pixel must keep its colour too, so the channels may not be cleared or
    // multiplied by alpha on the way.
    image.SetPixelInt(Math::IntPoint(0, 0), Gfx::IntColor(10, 20, 30, 0));
    image.SetPixelInt(Math::IntPoint(1, 0), Gfx::IntColor(40, 50, 60, 128));
    std::string path = TempPath("alpha.png");
    ASSERT_TRUE(image.SavePNG(path));
    CImage loaded;
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded.GetPixelInt(Math::IntPoint(0, 0)), Gfx::IntColor(10, 20, 30, 0));
    EXPECT_EQ(loaded.GetPixelInt(Math::IntPoint(1, 0)), Gfx::IntColor(40, 50, 60, 128));
    std::remove(path.c_str());
}

// What the screenshot does: frame bytes R, G, B, A into a blank picture, flipped, saved
TEST_F(ImageTest, FrameBytesKeepTheirColoursThroughSetDataPixels)
{
    const uint8_t frame[] = { 255, 0, 0, 255, 0, 255, 0, 255,     // bottom row: red, green
                              0, 0, 255, 255, 255, 255, 255, 255 }; // top row: blue, white
    CImage image(Math::IntPoint(2, 2));
    // The input is R, G, B, A while the class stores B, G, R, A, so copying the bytes unchanged
    // would swap red and blue.
    image.SetDataPixels(frame);
    image.flipVertically();
    std::string path = TempPath("shot.png");
    ASSERT_TRUE(image.SavePNG(path));
    CImage loaded;
    ASSERT_TRUE(loaded.Load(path));
    // The frame starts with its bottom row, so after the flip its second row, blue and white, is
    // on top.
    EXPECT_EQ(loaded.GetPixelInt(Math::IntPoint(0, 0)), Gfx::IntColor(0, 0, 255, 255));
    EXPECT_EQ(loaded.GetPixelInt(Math::IntPoint(1, 0)), Gfx::IntColor(255, 255, 255, 255));
    EXPECT_EQ(loaded.GetPixelInt(Math::IntPoint(0, 1)), Gfx::IntColor(255, 0, 0, 255));
    EXPECT_EQ(loaded.GetPixelInt(Math::IntPoint(1, 1)), Gfx::IntColor(0, 255, 0, 255));
    std::remove(path.c_str());
}

TEST_F(ImageTest, SaveFailuresSayWhyAndLeaveNoFile)
{
    // A default picture has no surface and is refused with a fixed message, unlike the 0x0 picture
    // below, which gets as far as libpng.
    CImage empty;
    EXPECT_FALSE(empty.SavePNG(TempPath("empty.png")));
    EXPECT_EQ(empty.GetError(), "Empty image!");

    CImage image(Math::IntPoint(2, 2));
    // The folder is never made, so opening the file fails, and the message must carry the full
    // path.
    std::string badPath = TempPath("no-such-folder/picture.png");
    EXPECT_FALSE(image.SavePNG(badPath));
    EXPECT_EQ(image.GetError(), "Could not open file '" + badPath + "' for saving");

    // libpng refuses a picture without pixels: its message is kept, the partial file removed
    CImage nothing(Math::IntPoint(0, 0));
    std::string path = TempPath("zero.png");
    EXPECT_FALSE(nothing.SavePNG(path));
    EXPECT_FALSE(nothing.GetError().empty());
    EXPECT_FALSE(FileExists(path));
}
