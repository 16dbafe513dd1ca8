// The size a picture file claims: PNG's header chunk (and its chunks within the file), JPEG's
// frame marker.
#include "common/picture_header.h"

#include <cstring>

namespace
{

uint32_t BigEndian32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint16_t BigEndian16(const uint8_t* p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

// PNG: the signature, then the first chunk must be the 13-byte header: width, height (big-endian)
bool ReadPng(const uint8_t* data, size_t size, PictureHeader& header, std::string& error)
{
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0)
    {
        error = "PNG header missing";
        return false;
    }
    const uint32_t width = BigEndian32(data + 16);
    const uint32_t height = BigEndian32(data + 20);
    header.width = width > INT32_MAX ? INT32_MAX : static_cast<int>(width);
    header.height = height > INT32_MAX ? INT32_MAX : static_cast<int>(height);

    // Every chunk must lie within the file up to the end chunk: the decoder otherwise reads on
    // past a cut file, slowly, through data that is not there.
    size_t at = 8;
    while (at + 12 <= size)
    {
        const uint32_t length = BigEndian32(data + at);
        if (length > size - at - 12)
            break;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0)
            return true;
        at += 12 + size_t(length);
    }
    error = "PNG file cut short";
    return false;
}

// JPEG: markers from the start of image; the first start-of-frame marker holds the size
bool ReadJpeg(const uint8_t* data, size_t size, PictureHeader& header, std::string& error)
{
    size_t at = 2;
    while (at + 4 <= size)
    {
        if (data[at] != 0xFF)
            break;
        const uint8_t marker = data[at + 1];
        if (marker == 0xFF)  // fill byte
        {
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))  // markers without length
        {
            at += 2;
            continue;
        }
        const uint16_t length = BigEndian16(data + at + 2);
        if (length < 2)
            break;
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame)
        {
            if (at + 9 > size)
                break;
            header.height = BigEndian16(data + at + 5);
            header.width = BigEndian16(data + at + 7);
            return true;
        }
        if (marker == 0xD9 || marker == 0xDA)  // end of image or start of scan before any frame
            break;
        at += 2 + size_t(length);
    }
    error = "JPEG frame header missing";
    return false;
}

} // namespace

bool ReadPictureHeader(const uint8_t* data, size_t size, PictureHeader& header, std::string& error)
{
    static const uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    header = PictureHeader();
    bool read = false;
    if (size >= 8 && std::memcmp(data, PNG_SIGNATURE, 8) == 0)
    {
        header.format = PictureFormat::Png;
        read = ReadPng(data, size, header, error);
    }
    else if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
    {
        header.format = PictureFormat::Jpeg;
        read = ReadJpeg(data, size, header, error);
    }
    else
    {
        error = "not a PNG or JPEG picture";
        return false;
    }
    if (!read)
        return false;

    if (header.width <= 0 || header.height <= 0)
    {
        error = "picture of size " + std::to_string(header.width) + " x " + std::to_string(header.height);
        return false;
    }
    if (header.width > MAX_PICTURE_SIDE || header.height > MAX_PICTURE_SIDE ||
        int64_t(header.width) * header.height > MAX_PICTURE_PIXELS)
    {
        error = "picture of " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                " pixels is larger than the game reads";
        return false;
    }
    return true;
}
