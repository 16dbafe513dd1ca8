// Pictures in memory, and the PNG writer.
#include "common/image.h"

#include "common/assertion.h"
#include "common/picture_header.h"

#include <SDL/SDL_image.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

// Keeps a picture in an SDL surface, decodes it from PNG or JPEG data, reads and changes its
// pixels, and writes it out as PNG. Load reads a file into memory and hands it to LoadFromMemory,
// which checks the header before decoding and turns paletted pictures into the 32-bit layout.
// Pixel access locks the surface, finds the address through the pitch and lets SDL translate
// between colours and raw values. The PNG writer leaves its failure text in this global, which
// SavePNG copies into the image; each new save clears it first.
std::string PNG_ERROR;

namespace
{

//! A picture file larger than this is refused unread: the largest picture the game accepts,
//! stored without any compression, with room to spare
constexpr std::streamoff MAX_PICTURE_FILE_BYTES = std::streamoff(256) << 20;

// Channel masks of the class's 32-bit layout: one 32-bit word per pixel, A R G B from the top
const Uint32 LAYOUT_RMASK = 0x00FF0000;
const Uint32 LAYOUT_GMASK = 0x0000FF00;
const Uint32 LAYOUT_BMASK = 0x000000FF;
const Uint32 LAYOUT_AMASK = 0xFF000000;

// Masks of pixels whose bytes lie R, G, B(, A) in memory: what PNG rows hold
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
const Uint32 BYTES_RMASK = 0x000000FF;
const Uint32 BYTES_GMASK = 0x0000FF00;
const Uint32 BYTES_BMASK = 0x00FF0000;
const Uint32 BYTES_AMASK = 0xFF000000;
const Uint32 BYTES24_RMASK = 0x0000FF;
const Uint32 BYTES24_GMASK = 0x00FF00;
const Uint32 BYTES24_BMASK = 0xFF0000;
#else
// On a big-endian machine the first byte in memory is the highest of the word, so red takes the
// top mask here.
const Uint32 BYTES_RMASK = 0xFF000000;
const Uint32 BYTES_GMASK = 0x00FF0000;
const Uint32 BYTES_BMASK = 0x0000FF00;
const Uint32 BYTES_AMASK = 0x000000FF;
const Uint32 BYTES24_RMASK = 0xFF0000;
const Uint32 BYTES24_GMASK = 0x00FF00;
const Uint32 BYTES24_BMASK = 0x0000FF;
#endif

// Holds a surface locked while pixels are read or written directly
class SurfaceLock
{
public:
    // Surfaces that need no locking pass through untouched. The surface has to outlive this
    // object, because the destructor looks at it again.
    explicit SurfaceLock(SDL_Surface* surface) : m_surface(surface)
    {
        if (SDL_MUSTLOCK(m_surface))
            SDL_LockSurface(m_surface);
    }
    ~SurfaceLock()
    {
        if (SDL_MUSTLOCK(m_surface))
            SDL_UnlockSurface(m_surface);
    }
    // A copy would unlock the same surface a second time.
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

private:
    SDL_Surface* m_surface;
};

Uint8* PixelAddress(SDL_Surface* surface, int x, int y)
{
    // Rows are pitch bytes apart, which can exceed width times pixel size. With 3-byte pixels and
    // a pitch of 16, pixel (2, 1) lies at 16 + 6 = 22.
    return static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel;
}

// The raw value of one pixel; the surface is locked by the caller
Uint32 ReadPixelValue(SDL_Surface* surface, int x, int y)
{
    const Uint8* p = PixelAddress(surface, x, y);
    switch (surface->format->BytesPerPixel)
    {
        case 1: return *p;
        // Copying the bytes avoids reading a 16-bit value through a pointer of another type; the
        // 4-byte case does the same.
        case 2: { Uint16 v; std::memcpy(&v, p, 2); return v; }
        case 3: return static_cast<Uint32>(p[0]) | (static_cast<Uint32>(p[1]) << 8) | (static_cast<Uint32>(p[2]) << 16);
        case 4: { Uint32 v; std::memcpy(&v, p, 4); return v; }
        default: MORVANE_ASSERT(false); return 0;
    }
}

// The counterpart of ReadPixelValue, with the same byte order for each pixel size. The caller
// holds the lock and passes a value already mapped to the surface's format.
void WritePixelValue(SDL_Surface* surface, int x, int y, Uint32 value)
{
    Uint8* p = PixelAddress(surface, x, y);
    switch (surface->format->BytesPerPixel)
    {
        case 1: *p = static_cast<Uint8>(value); break;
        case 2: { Uint16 v = static_cast<Uint16>(value); std::memcpy(p, &v, 2); break; }
        case 3:
            p[0] = static_cast<Uint8>(value);
            p[1] = static_cast<Uint8>(value >> 8);
            p[2] = static_cast<Uint8>(value >> 16);
            break;
        case 4: std::memcpy(p, &value, 4); break;
        default: MORVANE_ASSERT(false);
    }
}

// Returns null when SDL cannot create the surface; the callers assert on that. A new surface is
// transparent black, which is what remains visible wherever a later blit does not reach.
SDL_Surface* CreateLayoutSurface(int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32,
                                                LAYOUT_RMASK, LAYOUT_GMASK, LAYOUT_BMASK, LAYOUT_AMASK);
    if (surface != nullptr && surface->pixels != nullptr)
        std::memset(surface->pixels, 0, static_cast<size_t>(surface->h) * surface->pitch);
    return surface;
}

// The smallest power of two not below the side (1 for a side of 0)
int NextPowerOfTwo(int side)
{
    // A side of 100 doubles up to 128, while 64 stays 64.
    int power = 1;
    while (power < side)
        power <<= 1;
    return power;
}

bool IsPowerOfTwo(int side)
{
    // A power of two has a single bit set, and subtracting one clears it: 64 & 63 is 0, but 96 &
    // 95 is 64. The first test keeps 0 from passing.
    return side > 0 && (side & (side - 1)) == 0;
}

// True when the rows can go to libpng as they lie: bytes R, G, B, A or R, G, B per pixel
bool HasPNGByteOrder(const SDL_Surface* surface)
{
    const SDL_PixelFormat* f = surface->format;
    // A paletted pixel is an index, not colour bytes, so it has to be converted.
    if (f->palette != nullptr)
        return false;
    // The alpha mask must match too: a 4-byte surface without alpha is converted rather than
    // written with its unused byte as alpha.
    if (f->BytesPerPixel == 4)
        return f->Rmask == BYTES_RMASK && f->Gmask == BYTES_GMASK && f->Bmask == BYTES_BMASK && f->Amask == BYTES_AMASK;
    if (f->BytesPerPixel == 3)
        return f->Rmask == BYTES24_RMASK && f->Gmask == BYTES24_GMASK && f->Bmask == BYTES24_BMASK;
    return false;
}

// Every pixel as bytes R, G, B, A through the surface's own format (palette, masks)
std::vector<png_byte> ToRGBABytes(SDL_Surface* surface)
{
    // Widening the width first keeps the product out of int arithmetic. The vector has its full
    // size from the start, so the loop can write four bytes per pixel by index.
    std::vector<png_byte> bytes(static_cast<size_t>(surface->w) * surface->h * 4);
    SurfaceLock lock(surface);
    size_t i = 0;
    for (int y = 0; y < surface->h; ++y)
    {
        for (int x = 0; x < surface->w; ++x)
        {
            SDL_GetRGBA(ReadPixelValue(surface, x, y), surface->format,
                        &bytes[i], &bytes[i + 1], &bytes[i + 2], &bytes[i + 3]);
            i += 4;
        }
    }
    return bytes;
}

// libpng requires that an error handler does not return. The message is stored first, then the
// jump lands at the setjmp in PNGSaveSurface, which cleans up.
void PNGUserError(png_structp png, png_const_charp message)
{
    PNG_ERROR = message != nullptr ? message : "";
    png_longjmp(png, 1);
}

} // namespace

// PNG writer -----------------------------------------------------------------

int PNGColortypeFromSurface(SDL_Surface* surface)
{
    // The palette is tested first, since it decides the type whatever the masks say.
    // PNGSaveSurface asks only for surfaces that pass HasPNGByteOrder, so there the answer is RGB
    // or RGB with alpha.
    if (surface->format->palette != nullptr)
        return PNG_COLOR_TYPE_PALETTE;
    if (surface->format->Amask != 0)
        return PNG_COLOR_TYPE_RGB_ALPHA;
    return PNG_COLOR_TYPE_RGB;
}

// Converts the pixels if needed, opens the file, prepares the libpng structures and row pointers,
// then writes. Once the file is open, each failure handled here closes it before removing it.
bool PNGSaveSurface(const char* fileName, SDL_Surface* surface)
{
    PNG_ERROR.clear();

    // Rows go out as bytes R, G, B(, A): any other layout (the class's own B, G, R, A words,
    // 16-bit and paletted pictures) is converted first, so colours never come out swapped.
    std::vector<png_byte> converted;
    const bool direct = HasPNGByteOrder(surface);
    if (!direct)
        converted = ToRGBABytes(surface);

    std::FILE* file = std::fopen(fileName, "wb");
    if (file == nullptr)
    {
        PNG_ERROR = std::string("Could not open file '") + fileName + "' for saving";
        return false;
    }

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PNGUserError, nullptr);
    if (png == nullptr)
    {
        std::fclose(file);
        std::remove(fileName);
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        std::remove(fileName);
        PNG_ERROR = "png_create_info_struct() error!";
        return false;
    }

    // Everything the error path frees is made before the recovery point and not changed after it
    volatile const int colorType = direct ? PNGColortypeFromSurface(surface) : PNG_COLOR_TYPE_RGB_ALPHA;
    // libpng takes one pointer per row. Direct rows step by the surface's pitch; converted rows
    // are packed, so they step by width times 4. Both the surface and the converted buffer must
    // stay in place until writing ends.
    std::vector<png_bytep> rows(static_cast<size_t>(surface->h));
    SurfaceLock lock(surface);
    for (int i = 0; i < surface->h; ++i)
    {
        rows[i] = direct ? static_cast<png_bytep>(surface->pixels) + static_cast<size_t>(i) * surface->pitch
                         : converted.data() + static_cast<size_t>(i) * surface->w * 4;
    }

    // The first pass returns 0 and goes on; a jump from PNGUserError arrives here again with 1.
    if (setjmp(png_jmpbuf(png)))
    {
        // libpng reported an error (PNG_ERROR holds it): no partial file is left behind
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::remove(fileName);
        return false;
    }

    png_init_io(png, file);
    png_set_IHDR(png, info, surface->w, surface->h, 8, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);

    png_destroy_write_struct(&png, &info);
    // Closing flushes what is still buffered, so a full disk may show up only at this point.
    if (std::fclose(file) != 0)
    {
        PNG_ERROR = std::string("Could not write file '") + fileName + "'";
        std::remove(fileName);
        return false;
    }
    return true;
}

// CImage ---------------------------------------------------------------------

CImage::CImage() = default;

// The new picture starts as transparent black in the 32-bit layout.
CImage::CImage(const Math::IntPoint& size)
{
    m_data = new ImageData();
    m_data->surface = CreateLayoutSurface(size.x, size.y);
    MORVANE_ASSERT(m_data->surface != nullptr);
}

CImage::~CImage()
{
    Free();
}

bool CImage::IsEmpty() const
{
    return m_data == nullptr;
}

// Resetting the pointer makes the image empty and a repeated call harmless; Load, LoadFromMemory
// and the destructor rely on that.
void CImage::Free()
{
    if (m_data == nullptr)
        return;
    if (m_data->surface != nullptr)
        SDL_FreeSurface(m_data->surface);
    delete m_data;
    m_data = nullptr;
}

// The image keeps ownership: the pointer is null for an empty image and dangles after Free.
ImageData* CImage::GetData()
{
    return m_data;
}

Math::IntPoint CImage::GetSize() const
{
    if (m_data == nullptr)
        return Math::IntPoint(0, 0);
    return Math::IntPoint(m_data->surface->w, m_data->surface->h);
}

void CImage::Fill(Gfx::IntColor color)
{
    MORVANE_ASSERT(m_data != nullptr);
    SDL_Surface* surface = m_data->surface;
    // A null rectangle means the whole surface. The fill overwrites pixels, alpha included,
    // instead of blending.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
}

// Copies the picture to the top left corner of a new surface in the 32-bit layout, which then
// replaces the old one. Extra room stays transparent black, and a smaller size would crop. Surface
// pointers taken earlier are invalid afterwards.
void CImage::BlitToNewRGBASurface(int width, int height)
{
    MORVANE_ASSERT(m_data != nullptr);
    SDL_Surface* source = m_data->surface;
    // Without per-surface alpha blending the copy takes every pixel, alpha included, as it is
    SDL_SetAlpha(source, 0, SDL_ALPHA_OPAQUE);
    SDL_Surface* convertedSurface = CreateLayoutSurface(width, height);
    MORVANE_ASSERT(convertedSurface != nullptr);
    SDL_BlitSurface(source, nullptr, convertedSurface, nullptr);
    SDL_FreeSurface(source);
    m_data->surface = convertedSurface;
}

// Each side grows on its own, so 100 x 64 becomes 128 x 64. If both sides already fit, the surface
// keeps its layout as well as its size.
void CImage::PadToNearestPowerOfTwo()
{
    MORVANE_ASSERT(m_data != nullptr);
    Math::IntPoint size = GetSize();
    if (IsPowerOfTwo(size.x) && IsPowerOfTwo(size.y))
        return;
    BlitToNewRGBASurface(NextPowerOfTwo(size.x), NextPowerOfTwo(size.y));
}

// A same-size copy, made even when the surface already has the 32-bit layout.
void CImage::ConvertToRGBA()
{
    MORVANE_ASSERT(m_data != nullptr);
    Math::IntPoint size = GetSize();
    BlitToNewRGBASurface(size.x, size.y);
}

Gfx::IntColor CImage::GetPixelInt(const Math::IntPoint& pixel) const
{
    MORVANE_ASSERT(m_data != nullptr);
    SDL_Surface* surface = m_data->surface;
    MORVANE_ASSERT(pixel.x >= 0 && pixel.x < m_data->surface->w);
    MORVANE_ASSERT(pixel.y >= 0 && pixel.y < m_data->surface->h);
    SurfaceLock lock(surface);
    Gfx::IntColor color;
    // SDL expands the raw value to 8 bits per channel and reports alpha 255 where the format has
    // none.
    SDL_GetRGBA(ReadPixelValue(surface, pixel.x, pixel.y), surface->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

Gfx::Color CImage::GetPixel(const Math::IntPoint& pixel) const
{
    return Gfx::IntColorToColor(GetPixelInt(pixel));
}

void CImage::SetPixelInt(const Math::IntPoint& pixel, Gfx::IntColor color)
{
    MORVANE_ASSERT(m_data != nullptr);
    SDL_Surface* surface = m_data->surface;
    MORVANE_ASSERT(pixel.x >= 0 && pixel.x < m_data->surface->w);
    MORVANE_ASSERT(pixel.y >= 0 && pixel.y < m_data->surface->h);
    SurfaceLock lock(surface);
    // The surface's format limits what is kept: without an alpha mask the alpha is dropped, and
    // narrower channels lose their low bits.
    WritePixelValue(surface, pixel.x, pixel.y, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
}

// Bytes are what is stored, so a component of 0.5 is kept as 127 and read back as about 0.498.
void CImage::SetPixel(const Math::IntPoint& pixel, Gfx::Color color)
{
    SetPixelInt(pixel, Gfx::ColorToIntColor(color));
}

std::string CImage::GetError() const
{
    return m_errorText;
}

// The old picture is released before anything is read, so a failed load leaves the image empty
// with the reason in the error text.
bool CImage::Load(const std::string& fileName)
{
    Free();
    m_errorText.clear();

    std::ifstream file(fileName, std::ios::binary);
    if (!file)
    {
        m_errorText = "Couldn't open " + fileName;
        return false;
    }
    file.seekg(0, std::ios::end);
    // The position at the end is the size; a failed query gives -1, which the check below also
    // refuses.
    const std::streamoff length = file.tellg();
    file.seekg(0, std::ios::beg);
    if (length < 0 || length > MAX_PICTURE_FILE_BYTES)
    {
        m_errorText = "Picture file " + fileName + " is larger than the game reads";
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    // An empty file skips the read and is left to the header check.
    if (length > 0 && !file.read(reinterpret_cast<char*>(bytes.data()), length))
    {
        m_errorText = "Couldn't read " + fileName;
        return false;
    }
    return LoadFromMemory(bytes.data(), bytes.size());
}

bool CImage::LoadFromMemory(const uint8_t* data, size_t size)
{
    Free();
    m_errorText.clear();

    // The decoders allocate the whole picture from the header's word before they read a
    // pixel, so the claimed size is checked first.
    PictureHeader header;
    if (!ReadPictureHeader(data, size, header, m_errorText))
        return false;

    // The stream reads straight from the caller's buffer without copying it, so the data must stay
    // valid until the stream is closed.
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (stream == nullptr)
    {
        m_errorText = SDL_GetError();
        return false;
    }
    SDL_Surface* surface = nullptr;
    switch (header.format)
    {
        case PictureFormat::Png: surface = IMG_LoadPNG_RW(stream); break;
        case PictureFormat::Jpeg: surface = IMG_LoadJPG_RW(stream); break;
    }
    SDL_RWclose(stream);
    if (surface == nullptr)
    {
        m_errorText = SDL_GetError();
        return false;
    }

    // A decoder may hand over a layout no pixel access handles (0 bits per pixel, or packed
    // pixels without the palette that would let them be converted)
    const int bytesPerPixel = surface->format->BytesPerPixel;
    // 24 bits in 3 bytes count as whole, while 15 bits in 2 bytes or 1 bit in 1 byte do not and
    // pass only with a palette.
    const bool wholeBytes = surface->format->BitsPerPixel == 8 * bytesPerPixel;
    if (bytesPerPixel < 1 || bytesPerPixel > 4 || surface->pixels == nullptr ||
        (!wholeBytes && surface->format->palette == nullptr))
    {
        m_errorText = "picture of " + std::to_string(surface->format->BitsPerPixel) + " bits per pixel";
        SDL_FreeSurface(surface);
        return false;
    }

    m_data = new ImageData();
    m_data->surface = surface;
    // The conversion works on m_data, so the surface has to be stored first. Afterwards pixels can
    // take colours the palette did not hold.
    if (m_data->surface->format->palette != nullptr)
        ConvertToRGBA();
    return true;
}

bool CImage::SavePNG(const std::string& fileName)
{
    if (IsEmpty())
    {
        m_errorText = "Empty image!";
        return false;
    }
    m_errorText.clear();
    if (!PNGSaveSurface(fileName.c_str(), m_data->surface))
    {
        // The global text is copied at once, because the next save clears it.
        m_errorText = PNG_ERROR;
        return false;
    }
    return true;
}

// Expects width times height times 4 bytes in the order R, G, B, A, top row first and without
// padding between rows; a 2 x 2 picture takes 16. The length cannot be checked here.
void CImage::SetDataPixels(const uint8_t* pixels)
{
    MORVANE_ASSERT(m_data != nullptr);
    SDL_Surface* surface = m_data->surface;
    SurfaceLock lock(surface);
    const uint8_t* p = pixels;
    for (int y = 0; y < surface->h; ++y)
    {
        for (int x = 0; x < surface->w; ++x)
        {
            WritePixelValue(surface, x, y, SDL_MapRGBA(surface->format, p[0], p[1], p[2], p[3]));
            p += 4;
        }
    }
}

// Builds a second surface of the same format with the rows in reverse order and swaps it in, so
// surface pointers taken earlier become invalid.
void CImage::flipVertically()
{
    MORVANE_ASSERT(m_data != nullptr);
    SDL_Surface* source = m_data->surface;
    const SDL_PixelFormat* f = source->format;
    SDL_Surface* result = SDL_CreateRGBSurface(source->flags, source->w, source->h, f->BitsPerPixel,
                                               f->Rmask, f->Gmask, f->Bmask, f->Amask);
    MORVANE_ASSERT(result != nullptr);
    // The rows are copied as raw indices, which mean the same colours only with the same palette.
    if (f->palette != nullptr)
        SDL_SetColors(result, f->palette->colors, 0, f->palette->ncolors);

    {
        SurfaceLock sourceLock(source);
        SurfaceLock resultLock(result);
        // Only the pixel bytes are copied, as the two surfaces may pad their rows differently.
        const size_t rowBytes = static_cast<size_t>(source->w) * f->BytesPerPixel;
        for (int y = 0; y < source->h; ++y)
        {
            // With a height of 3, rows 0, 1 and 2 come from rows 2, 1 and 0.
            std::memcpy(static_cast<Uint8*>(result->pixels) + static_cast<size_t>(y) * result->pitch,
                        static_cast<const Uint8*>(source->pixels) + static_cast<size_t>(source->h - 1 - y) * source->pitch,
                        rowBytes);
        }
    }
    // The block above has ended, so both locks are released before the source is freed.
    m_data->surface = result;
    SDL_FreeSurface(source);
}
