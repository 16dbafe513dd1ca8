// The device interface: the only seam between the engine and the graphics library.
#pragma once

#include "common/color.h"
#include "graphics/core/light.h"
#include "graphics/core/material.h"
#include "graphics/core/texture.h"
#include "graphics/core/vertex.h"

#include "math/intpoint.h"
#include "math/matrix.h"
#include "math/vector.h"

#include <cstdint>
#include <vector>

class CImage;
struct ImageData;

namespace Gfx
{

enum TransformType
{
    TRANSFORM_WORLD = 0,
    TRANSFORM_VIEW = 1,
    TRANSFORM_PROJECTION = 2,
};
//! Number of TransformType values
const int TRANSFORM_TYPE_COUNT = TRANSFORM_PROJECTION + 1;

enum PrimitiveType
{
    PRIMITIVE_POINTS = 0,
    PRIMITIVE_LINES = 1,
    PRIMITIVE_LINE_STRIP = 2,
    PRIMITIVE_TRIANGLES = 3,
    PRIMITIVE_TRIANGLE_STRIP = 4,
};
//! Number of PrimitiveType values
const int PRIMITIVE_TYPE_COUNT = PRIMITIVE_TRIANGLE_STRIP + 1;

enum RenderState
{
    RENDER_STATE_LIGHTING = 0,
    RENDER_STATE_BLENDING = 1,
    RENDER_STATE_FOG = 2,
    RENDER_STATE_DEPTH_TEST = 3,
    RENDER_STATE_DEPTH_WRITE = 4,
    RENDER_STATE_ALPHA_TEST = 5,
    RENDER_STATE_CULLING = 6,
};
//! Number of RenderState values
const int RENDER_STATE_COUNT = RENDER_STATE_CULLING + 1;

//! Comparison of the depth and alpha tests
enum CompFunc
{
    COMPARE_NEVER = 0,
    COMPARE_LESS = 1,
    COMPARE_EQUAL = 2,
    COMPARE_NOT_EQUAL = 3,
    COMPARE_LESS_EQUAL = 4,
    COMPARE_GREATER = 5,
    COMPARE_GREATER_EQUAL = 6,
    COMPARE_ALWAYS = 7,
};
//! Number of CompFunc values
const int COMP_FUNC_COUNT = COMPARE_ALWAYS + 1;

enum BlendFunc
{
    BLEND_FACTOR_ZERO = 0,
    BLEND_FACTOR_ONE = 1,
    BLEND_FACTOR_SRC_COLOR = 2,
    BLEND_FACTOR_ONE_MINUS_SRC_COLOR = 3,
    BLEND_FACTOR_DST_COLOR = 4,
    BLEND_FACTOR_ONE_MINUS_DST_COLOR = 5,
    BLEND_FACTOR_SRC_ALPHA = 6,
    BLEND_FACTOR_ONE_MINUS_SRC_ALPHA = 7,
    BLEND_FACTOR_DST_ALPHA = 8,
    BLEND_FACTOR_ONE_MINUS_DST_ALPHA = 9,
    BLEND_FACTOR_SRC_ALPHA_SATURATE = 10,
};
//! Number of BlendFunc values
const int BLEND_FUNC_COUNT = BLEND_FACTOR_SRC_ALPHA_SATURATE + 1;

//! Which winding is the front face
enum CullMode
{
    FRONT_FACE_CCW = 0,  //!< counter-clockwise
    FRONT_FACE_CW = 1,   //!< clockwise
};
//! Number of CullMode values
const int CULL_MODE_COUNT = FRONT_FACE_CW + 1;

enum ShadeModel
{
    SHADE_MODEL_FLAT = 0,
    SHADE_MODEL_SMOOTH = 1,
};
//! Number of ShadeModel values
const int SHADE_MODEL_COUNT = SHADE_MODEL_SMOOTH + 1;

enum FillMode
{
    FILL_MODE_POINTS = 0,
    FILL_MODE_LINES = 1,
    FILL_MODE_POLYGONS = 2,
};
//! Number of FillMode values
const int FILL_MODE_COUNT = FILL_MODE_POLYGONS + 1;

enum FogMode
{
    FOG_MODE_LINEAR = 0,
    FOG_MODE_EXP = 1,
    FOG_MODE_EXP2 = 2,
};
//! Number of FogMode values
const int FOG_MODE_COUNT = FOG_MODE_EXP2 + 1;

//! Bits of ComputeSphereVisibility: one per frustum side the sphere is not wholly outside of
enum FrustumSide
{
    FRUSTUM_SIDE_LEFT = 0x01,
    FRUSTUM_SIDE_RIGHT = 0x02,
    FRUSTUM_SIDE_TOP = 0x04,
    FRUSTUM_SIDE_BOTTOM = 0x08,
    FRUSTUM_SIDE_NEAR = 0x10,
    FRUSTUM_SIDE_FAR = 0x20,
    FRUSTUM_SIDE_ALL = 0x3F,  //!< the only value the engine treats as visible
};

/**
 * The drawing interface of the engine and of everything else that draws.
 *
 * Stage indices run from 0 to GetMaxTextureStageCount() - 1 and light indices from 0 to
 * GetMaxLightCount() - 1; an index outside them, and an enumeration value outside its table,
 * is a programming error. Drawing uses projection x scale(1, 1, -1) x view x world: the
 * engine's eye space looks along +z.
 */
class CDevice
{
public:
    virtual ~CDevice() = default;

    //! Debugging hook; changes nothing that is drawn later
    virtual void DebugHook() = 0;
    //! Draws markers for every enabled light over the scene
    virtual void DebugLights() = 0;

    //! Prepares the device for drawing; false on failure
    virtual bool Create() = 0;
    //! Unbinds every stage, deletes the recorded textures, empties the light and stage tables
    virtual void Destroy() = 0;

    //! Starts a frame: clears colour and depth, loads the current matrices
    virtual void BeginScene() = 0;
    //! Ends a frame (the buffers are swapped by the caller)
    virtual void EndScene() = 0;
    //! Depth writing on, then clears the colour and depth buffers
    virtual void Clear() = 0;

    virtual void SetTransform(TransformType type, const Math::Matrix& matrix) = 0;
    virtual const Math::Matrix& GetTransform(TransformType type) = 0;
    //! Current matrix of that kind := current x given
    virtual void MultiplyTransform(TransformType type, const Math::Matrix& matrix) = 0;

    virtual void SetMaterial(const Material& material) = 0;
    virtual const Material& GetMaterial() = 0;

    virtual int GetMaxLightCount() = 0;
    //! Stores and applies the light; positions and directions are world coordinates
    virtual void SetLight(int index, const Light& light) = 0;
    virtual const Light& GetLight(int index) = 0;
    virtual void SetLightEnabled(int index, bool enabled) = 0;
    virtual bool GetLightEnabled(int index) = 0;

    //! A texture from a loaded picture, padded first when asked; an empty picture gives the empty texture
    virtual Texture CreateTexture(CImage* image, const TextureCreateParams& params) = 0;
    //! A texture from the pixel surface of a picture
    virtual Texture CreateTexture(ImageData* data, const TextureCreateParams& params) = 0;
    //! Unbinds the texture from every stage that holds it and deletes it
    virtual void DestroyTexture(const Texture& texture) = 0;
    //! Unbinds every stage and deletes every texture the device made
    virtual void DestroyAllTextures() = 0;

    virtual int GetMaxTextureStageCount() = 0;
    //! Binds the texture (the empty one unbinds) and re-applies the stage's parameters;
    //! binding what the stage already holds does nothing
    virtual void SetTexture(int index, const Texture& texture) = 0;
    virtual void SetTexture(int index, unsigned int textureId) = 0;
    virtual Texture GetTexture(int index) = 0;
    virtual void SetTextureEnabled(int index, bool enabled) = 0;
    virtual bool GetTextureEnabled(int index) = 0;

    virtual void SetTextureStageParams(int index, const TextureStageParams& params) = 0;
    virtual TextureStageParams GetTextureStageParams(int index) = 0;
    //! Stores and applies only the two wrap modes
    virtual void SetTextureStageWrap(int index, TexWrapMode wrapS, TexWrapMode wrapT) = 0;

    //! Draws count vertices in one colour
    virtual void DrawPrimitive(PrimitiveType type, const Vertex* vertices, int count, Color color) = 0;
    virtual void DrawPrimitive(PrimitiveType type, const VertexTex2* vertices, int count, Color color) = 0;
    //! Draws count vertices with their own colours
    virtual void DrawPrimitive(PrimitiveType type, const VertexCol* vertices, int count) = 0;

    //! Keeps a copy of the vertices on the device for repeated drawing; the id is never 0
    virtual unsigned int CreateStaticBuffer(PrimitiveType type, const Vertex* vertices, int count) = 0;
    virtual unsigned int CreateStaticBuffer(PrimitiveType type, const VertexTex2* vertices, int count) = 0;
    virtual unsigned int CreateStaticBuffer(PrimitiveType type, const VertexCol* vertices, int count) = 0;
    //! Replaces the contents, primitive type and count of a static buffer
    virtual void UpdateStaticBuffer(unsigned int id, PrimitiveType type, const Vertex* vertices, int count) = 0;
    virtual void UpdateStaticBuffer(unsigned int id, PrimitiveType type, const VertexTex2* vertices, int count) = 0;
    virtual void UpdateStaticBuffer(unsigned int id, PrimitiveType type, const VertexCol* vertices, int count) = 0;
    //! Draws a static buffer with the current transforms, material, states and textures
    virtual void DrawStaticBuffer(unsigned int id) = 0;
    //! Frees a static buffer; an unknown id is ignored
    virtual void DestroyStaticBuffer(unsigned int id) = 0;

    //! FRUSTUM_SIDE bits of a sphere in world-object coordinates (under the current world matrix)
    virtual int ComputeSphereVisibility(const Math::Vector& center, float radius) = 0;

    virtual void SetRenderState(RenderState state, bool enabled) = 0;
    virtual bool GetRenderState(RenderState state) = 0;

    virtual void SetDepthTestFunc(CompFunc func) = 0;
    virtual CompFunc GetDepthTestFunc() = 0;

    //! Polygon depth offset factor
    virtual void SetDepthBias(float factor) = 0;
    virtual float GetDepthBias() = 0;

    virtual void SetAlphaTestFunc(CompFunc func, float refValue) = 0;
    virtual void GetAlphaTestFunc(CompFunc& func, float& refValue) = 0;

    virtual void SetBlendFunc(BlendFunc srcBlend, BlendFunc dstBlend) = 0;
    virtual void GetBlendFunc(BlendFunc& srcBlend, BlendFunc& dstBlend) = 0;

    virtual void SetClearColor(const Color& color) = 0;
    virtual Color GetClearColor() = 0;

    //! Ambient light added to every lit surface
    virtual void SetGlobalAmbient(const Color& color) = 0;
    virtual Color GetGlobalAmbient() = 0;

    virtual void SetFogParams(FogMode mode, const Color& color, float start, float end, float density) = 0;
    virtual void GetFogParams(FogMode& mode, Color& color, float& start, float& end, float& density) = 0;

    virtual void SetCullMode(CullMode mode) = 0;
    virtual CullMode GetCullMode() = 0;

    virtual void SetShadeModel(ShadeModel model) = 0;
    virtual ShadeModel GetShadeModel() = 0;

    //! Points, lines or filled polygons, both faces
    virtual void SetFillMode(FillMode mode) = 0;
    virtual FillMode GetFillMode() = 0;

    //! The colour buffer as bytes R, G, B, A (alpha 255) per pixel of the window, bottom row first
    virtual std::vector<uint8_t> GetFrameBufferPixels() const = 0;
    //! Width and height of the frame GetFrameBufferPixels reads, in pixels
    virtual Math::IntPoint GetFrameBufferSize() const = 0;
};

} // namespace Gfx
