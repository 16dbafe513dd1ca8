// Texture handles, creation parameters and the combine parameters of a texture stage.
#pragma once

#include "common/color.h"

#include "math/intpoint.h"

namespace Gfx
{

//! Pixel layout of the source picture of a texture
enum TexPixelFormat
{
    TEX_PIXELS_AUTO = 0,  //!< decided from the picture's pixel format
    TEX_PIXELS_RGB = 1,
    TEX_PIXELS_BGR = 2,
    TEX_PIXELS_RGBA = 3,
    TEX_PIXELS_BGRA = 4,
};

enum TexMinFilter
{
    TEX_MIN_NEAREST = 0,
    TEX_MIN_LINEAR = 1,
    TEX_MIN_NEAREST_MIPMAP_NEAREST = 2,
    TEX_MIN_LINEAR_MIPMAP_NEAREST = 3,
    TEX_MIN_NEAREST_MIPMAP_LINEAR = 4,
    TEX_MIN_LINEAR_MIPMAP_LINEAR = 5,
};
//! Number of TexMinFilter values (translation tables are sized by it)
const int TEX_MIN_FILTER_COUNT = TEX_MIN_LINEAR_MIPMAP_LINEAR + 1;

enum TexMagFilter
{
    TEX_MAG_NEAREST = 0,
    TEX_MAG_LINEAR = 1,
};
//! Number of TexMagFilter values
const int TEX_MAG_FILTER_COUNT = TEX_MAG_LINEAR + 1;

enum TexWrapMode
{
    TEX_WRAP_MODE_CLAMP = 0,
    TEX_WRAP_MODE_REPEAT = 1,
};
//! Number of TexWrapMode values
const int TEX_WRAP_MODE_COUNT = TEX_WRAP_MODE_REPEAT + 1;

//! Colour and alpha operations of a texture stage
enum TexCombineOp
{
    TEX_COMBINE_DEFAULT = 0,   //!< previous result x texture; both default: the stage simply modulates
    TEX_COMBINE_REPLACE = 1,   //!< the first argument
    TEX_COMBINE_MODULATE = 2,  //!< first x second argument
    TEX_COMBINE_ADD = 3,       //!< first + second
    TEX_COMBINE_SUBTRACT = 4,  //!< first - second
};
//! Number of TexCombineOp values
const int TEX_COMBINE_OP_COUNT = TEX_COMBINE_SUBTRACT + 1;

enum TexCombineArg
{
    TEX_ARG_TEXTURE = 0,   //!< this stage's texture
    TEX_ARG_PREVIOUS = 1,  //!< result of the previous stage; for stage 0 the lit vertex colour
    TEX_ARG_PRIMARY = 2,   //!< the lit vertex colour
    TEX_ARG_FACTOR = 3,    //!< the stage's constant factor
};
//! Number of TexCombineArg values
const int TEX_COMBINE_ARG_COUNT = TEX_ARG_FACTOR + 1;

//! How a texture is made from a picture
struct TextureCreateParams
{
    bool mipmap = false;                            //!< let the library build mipmaps
    TexPixelFormat format = TEX_PIXELS_RGB;         //!< pixel layout of the source
    TexMinFilter minFilter = TEX_MIN_NEAREST;       //!< minification filter
    TexMagFilter magFilter = TEX_MAG_NEAREST;       //!< magnification filter
    bool padToNearestPowerOfTwo = false;            //!< pad the picture itself to power-of-two sides first
};

//! How one texture stage combines its texture with what came before
struct TextureStageParams
{
    TexCombineOp colorOperation = TEX_COMBINE_DEFAULT;  //!< colour operation
    TexCombineArg colorArg1 = TEX_ARG_PREVIOUS;         //!< first colour argument
    TexCombineArg colorArg2 = TEX_ARG_TEXTURE;          //!< second colour argument
    TexCombineOp alphaOperation = TEX_COMBINE_DEFAULT;  //!< alpha operation
    TexCombineArg alphaArg1 = TEX_ARG_PREVIOUS;         //!< first alpha argument
    TexCombineArg alphaArg2 = TEX_ARG_TEXTURE;          //!< second alpha argument
    TexWrapMode wrapS = TEX_WRAP_MODE_REPEAT;           //!< wrap of the s coordinate
    TexWrapMode wrapT = TEX_WRAP_MODE_REPEAT;           //!< wrap of the t coordinate
    Color factor;                                       //!< constant colour of the stage

    bool operator==(const TextureStageParams& p) const
    {
        return colorOperation == p.colorOperation && colorArg1 == p.colorArg1 && colorArg2 == p.colorArg2 &&
               alphaOperation == p.alphaOperation && alphaArg1 == p.alphaArg1 && alphaArg2 == p.alphaArg2 &&
               wrapS == p.wrapS && wrapT == p.wrapT && factor == p.factor;
    }
    bool operator!=(const TextureStageParams& p) const { return !(*this == p); }
};

//! The handle of a device texture; compares and orders by id alone (a key of sets and maps)
struct Texture
{
    unsigned int id = 0;        //!< the device's name; 0 is no texture, also every failed creation
    Math::IntPoint size;        //!< size as created, after power-of-two padding
    Math::IntPoint originalSize;  //!< size of the source picture before padding
    bool alpha = false;         //!< the pixel format has an alpha channel

    bool Valid() const { return id != 0; }
    void SetInvalid() { *this = Texture(); }

    bool operator<(const Texture& t) const { return id < t.id; }
    bool operator==(const Texture& t) const { return id == t.id; }
    bool operator!=(const Texture& t) const { return id != t.id; }
};

} // namespace Gfx
