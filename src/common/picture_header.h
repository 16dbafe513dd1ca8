// The size a picture file claims, read from its header before any pixel is decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

//! The picture formats the game reads: its own data is PNG (a model naming a BMP or TGA texture
//! gets the PNG of that name); JPEG serves photographs a mod may bring. Other formats are not
//! read: their decoders hand over pixel layouts that crash the conversions.
enum class PictureFormat
{
    Png,
    Jpeg,
};

//! What a picture file says of itself
struct PictureHeader
{
    PictureFormat format = PictureFormat::Png;  //!< the format its signature names
    int width = 0;                              //!< pixels per row
    int height = 0;                             //!< rows
};

//! The longest side of a picture the game reads. The largest it makes itself is the relief of
//! the biggest terrain, 4097 pixels a side; a decoder allocates the whole picture from the
//! header's word, so a claim beyond this is refused before any memory is taken.
constexpr int MAX_PICTURE_SIDE = 8192;
//! The most pixels of one picture: 128 MiB in the 32-bit layout
constexpr int64_t MAX_PICTURE_PIXELS = int64_t(1) << 25;

/**
 * Reads the signature and the claimed size of a PNG or JPEG file from its first bytes.
 * False, with the reason in \a error, for another format, a header cut short, a PNG whose
 * chunks run past the end of the file, a size of zero or one beyond the limits above.
 */
bool ReadPictureHeader(const uint8_t* data, size_t size, PictureHeader& header, std::string& error);
