// Pictures in memory: loading, blank pictures, the 32-bit layout, pixel access and PNG writing.
#pragma once

#include "common/color.h"

#include "math/intpoint.h"

#include <SDL/SDL.h>

#include <cstdint>
#include <string>

//! The pixels of a picture; the device reads the surface directly when it builds a texture
struct ImageData
{
    SDL_Surface* surface = nullptr;  //!< the pixels, owned by the picture
};

/**
 * A picture on an SDL surface.
 *
 * The class's own 32-bit layout holds one pixel in one 32-bit word: red in bits 16-23, green
 * 8-15, blue 0-7, alpha 24-31 (bytes B, G, R, A in memory on this machine).
 */
class CImage
{
public:
    //! An empty picture
    CImage();
    //! A blank picture in the 32-bit layout, all transparent black
    explicit CImage(const Math::IntPoint& size);
    virtual ~CImage();

    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    bool IsEmpty() const;
    //! Frees the pixels; the picture becomes empty
    void Free();
    ImageData* GetData();
    //! (0, 0) when empty
    Math::IntPoint GetSize() const;

    //! Every pixel set to the colour
    void Fill(Gfx::IntColor color);
    //! Enlarges to power-of-two sides; the picture stays in the top-left corner, the rest is transparent black
    void PadToNearestPowerOfTwo();
    //! Converts to the 32-bit layout at the same size
    void ConvertToRGBA();

    Gfx::IntColor GetPixelInt(const Math::IntPoint& pixel) const;
    //! Each byte divided by 255
    Gfx::Color GetPixel(const Math::IntPoint& pixel) const;
    void SetPixelInt(const Math::IntPoint& pixel, Gfx::IntColor color);
    //! Each component times 255, truncated, low 8 bits kept
    void SetPixel(const Math::IntPoint& pixel, Gfx::Color color);

    std::string GetError() const;

    //! Reads a PNG or JPEG file; paletted pictures become the 32-bit layout, others keep
    //! their format. False, with the reason in GetError, for another format or a picture larger
    //! than the game reads (its header is checked before any pixel is decoded).
    bool Load(const std::string& fileName);
    //! The same from the bytes of a file in memory
    bool LoadFromMemory(const uint8_t* data, size_t size);
    //! Writes a PNG file: byte-ordered RGB(A) pictures as they lie, every other layout converted to RGBA
    bool SavePNG(const std::string& fileName);

    //! Copies width x height pixels of four bytes R, G, B, A, top row first and rows back to
    //! back, into the picture in its own layout (what the frame buffer read-back gives)
    void SetDataPixels(const uint8_t* pixels);
    //! Reverses the order of the rows
    void flipVertically();

private:
    //! Replaces the surface by a copy in the 32-bit layout of the given size, picture at top left
    void BlitToNewRGBASurface(int width, int height);

    ImageData* m_data = nullptr;  // the pixels; null when the picture is empty
    std::string m_errorText;      // the last error of Load or SavePNG
};

//! The last message of the PNG writer, empty at start
extern std::string PNG_ERROR;

//! Writes the surface as a PNG file (see CImage::SavePNG); false with PNG_ERROR set on failure
bool PNGSaveSurface(const char* fileName, SDL_Surface* surface);
//! PNG colour type of a surface: 3 paletted, 6 RGB with alpha, 2 RGB
int PNGColortypeFromSurface(SDL_Surface* surface);
