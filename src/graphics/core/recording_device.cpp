// The recording device: state kept like the real device's, calls kept as texts.
#include "graphics/core/recording_device.h"

#include "graphics/core/frustum.h"

#include "common/assertion.h"
#include "common/image.h"

#include <cstring>
#include <locale>
#include <sstream>

namespace Gfx
{

namespace
{

// Names of the enumerations' values, indexed by value (ORDER of device.h and texture.h)
const char* const TRANSFORM_NAMES[] = { "TRANSFORM_WORLD", "TRANSFORM_VIEW", "TRANSFORM_PROJECTION" };
// The array takes its length from its initialisers, so a value added to the enumeration without a
// name here stops the build. Only the number of names is checked; their order has to be kept by
// hand.
static_assert(sizeof(TRANSFORM_NAMES) / sizeof(TRANSFORM_NAMES[0]) == TRANSFORM_TYPE_COUNT, "one name per TransformType");

const char* const PRIMITIVE_NAMES[] = {
    "PRIMITIVE_POINTS", "PRIMITIVE_LINES", "PRIMITIVE_LINE_STRIP", "PRIMITIVE_TRIANGLES", "PRIMITIVE_TRIANGLE_STRIP",
};
static_assert(sizeof(PRIMITIVE_NAMES) / sizeof(PRIMITIVE_NAMES[0]) == PRIMITIVE_TYPE_COUNT, "one name per PrimitiveType");

const char* const RENDER_STATE_NAMES[] = {
    "RENDER_STATE_LIGHTING", "RENDER_STATE_BLENDING", "RENDER_STATE_FOG", "RENDER_STATE_DEPTH_TEST",
    "RENDER_STATE_DEPTH_WRITE", "RENDER_STATE_ALPHA_TEST", "RENDER_STATE_CULLING",
};
static_assert(sizeof(RENDER_STATE_NAMES) / sizeof(RENDER_STATE_NAMES[0]) == RENDER_STATE_COUNT, "one name per RenderState");

const char* const COMP_FUNC_NAMES[] = {
    "COMPARE_NEVER", "COMPARE_LESS", "COMPARE_EQUAL", "COMPARE_NOT_EQUAL",
    "COMPARE_LESS_EQUAL", "COMPARE_GREATER", "COMPARE_GREATER_EQUAL", "COMPARE_ALWAYS",
};
static_assert(sizeof(COMP_FUNC_NAMES) / sizeof(COMP_FUNC_NAMES[0]) == COMP_FUNC_COUNT, "one name per CompFunc");

const char* const BLEND_FUNC_NAMES[] = {
    "BLEND_FACTOR_ZERO", "BLEND_FACTOR_ONE", "BLEND_FACTOR_SRC_COLOR", "BLEND_FACTOR_ONE_MINUS_SRC_COLOR",
    "BLEND_FACTOR_DST_COLOR", "BLEND_FACTOR_ONE_MINUS_DST_COLOR", "BLEND_FACTOR_SRC_ALPHA",
    "BLEND_FACTOR_ONE_MINUS_SRC_ALPHA", "BLEND_FACTOR_DST_ALPHA", "BLEND_FACTOR_ONE_MINUS_DST_ALPHA",
    "BLEND_FACTOR_SRC_ALPHA_SATURATE",
};
static_assert(sizeof(BLEND_FUNC_NAMES) / sizeof(BLEND_FUNC_NAMES[0]) == BLEND_FUNC_COUNT, "one name per BlendFunc");

const char* const CULL_MODE_NAMES[] = { "FRONT_FACE_CCW", "FRONT_FACE_CW" };
static_assert(sizeof(CULL_MODE_NAMES) / sizeof(CULL_MODE_NAMES[0]) == CULL_MODE_COUNT, "one name per CullMode");

const char* const SHADE_MODEL_NAMES[] = { "SHADE_MODEL_FLAT", "SHADE_MODEL_SMOOTH" };
static_assert(sizeof(SHADE_MODEL_NAMES) / sizeof(SHADE_MODEL_NAMES[0]) == SHADE_MODEL_COUNT, "one name per ShadeModel");

const char* const FILL_MODE_NAMES[] = { "FILL_MODE_POINTS", "FILL_MODE_LINES", "FILL_MODE_POLYGONS" };
static_assert(sizeof(FILL_MODE_NAMES) / sizeof(FILL_MODE_NAMES[0]) == FILL_MODE_COUNT, "one name per FillMode");

const char* const FOG_MODE_NAMES[] = { "FOG_MODE_LINEAR", "FOG_MODE_EXP", "FOG_MODE_EXP2" };
static_assert(sizeof(FOG_MODE_NAMES) / sizeof(FOG_MODE_NAMES[0]) == FOG_MODE_COUNT, "one name per FogMode");

const char* const WRAP_MODE_NAMES[] = { "TEX_WRAP_MODE_CLAMP", "TEX_WRAP_MODE_REPEAT" };
static_assert(sizeof(WRAP_MODE_NAMES) / sizeof(WRAP_MODE_NAMES[0]) == TEX_WRAP_MODE_COUNT, "one name per TexWrapMode");

const char* const COMBINE_OP_NAMES[] = {
    "TEX_COMBINE_DEFAULT", "TEX_COMBINE_REPLACE", "TEX_COMBINE_MODULATE", "TEX_COMBINE_ADD", "TEX_COMBINE_SUBTRACT",
};
static_assert(sizeof(COMBINE_OP_NAMES) / sizeof(COMBINE_OP_NAMES[0]) == TEX_COMBINE_OP_COUNT, "one name per TexCombineOp");

const char* const COMBINE_ARG_NAMES[] = { "TEX_ARG_TEXTURE", "TEX_ARG_PREVIOUS", "TEX_ARG_PRIMARY", "TEX_ARG_FACTOR" };
static_assert(sizeof(COMBINE_ARG_NAMES) / sizeof(COMBINE_ARG_NAMES[0]) == TEX_COMBINE_ARG_COUNT, "one name per TexCombineArg");

// N is deduced from the table passed in, so each table brings its own bound. Callers also rely on
// this as their range check before they index an array with the same value.
template<size_t N>
const char* NameOf(const char* const (&names)[N], int value)
{
    // The upper bound is exclusive: for the three transform names 2 passes and 3 fails.
    MORVANE_ASSERT(value >= 0 && static_cast<size_t>(value) < N);
    return names[value];
}

// The classic locale keeps the decimal separator a point whatever the global locale is, so
// recorded texts stay comparable. Default stream formatting gives at most six significant digits:
// 0.001f becomes 0.001 and 1.0f becomes 1.
std::string Number(float value)
{
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << value;
    return s.str();
}

// The components follow the order r, g, b, a; the default ambient colour of a light reads (0.4,
// 0.4, 0.4, 0).
std::string ColorText(const Color& c)
{
    return "(" + Number(c.r) + ", " + Number(c.g) + ", " + Number(c.b) + ", " + Number(c.a) + ")";
}

std::string BoolText(bool value)
{
    return value ? "true" : "false";
}

// The pointer only selects the overload by its type and is never read. This gives the templates
// below a printable name for their vertex type.
const char* VertexKindName(const Vertex*) { return "Vertex"; }
const char* VertexKindName(const VertexTex2*) { return "VertexTex2"; }
const char* VertexKindName(const VertexCol*) { return "VertexCol"; }

// A static buffer has one vector per vertex kind, and the type of the unread second argument picks
// the one that CreateBuffer and UpdateBuffer fill. The other two stay empty.
std::vector<Vertex>& BufferVertices(CRecordingDevice::StaticBuffer& b, const Vertex*) { return b.vertices; }
std::vector<VertexTex2>& BufferVertices(CRecordingDevice::StaticBuffer& b, const VertexTex2*) { return b.verticesTex2; }
std::vector<VertexCol>& BufferVertices(CRecordingDevice::StaticBuffer& b, const VertexCol*) { return b.verticesCol; }

// The same selection for a drawn primitive: its vertices are found in the vector that matches the
// DrawPrimitive overload used.
std::vector<Vertex>& DrawnVertices(CRecordingDevice::DrawnPrimitive& d, const Vertex*) { return d.vertices; }
std::vector<VertexTex2>& DrawnVertices(CRecordingDevice::DrawnPrimitive& d, const VertexTex2*) { return d.verticesTex2; }
std::vector<VertexCol>& DrawnVertices(CRecordingDevice::DrawnPrimitive& d, const VertexCol*) { return d.verticesCol; }

bool IsPowerOfTwo(int side)
{
    // A power of two has a single bit set, so clearing the lowest set bit leaves 0: 64 & 63 is 0,
    // while 96 & 95 is 64. Zero would pass that test as well, hence the side > 0.
    return side > 0 && (side & (side - 1)) == 0;
}

} // namespace

// The two counts are only stored here; Create sizes the light and stage tables from them.
CRecordingDevice::CRecordingDevice(Math::IntPoint frameSize, int lightCount, int stageCount)
    : m_frameSize(frameSize), m_lightCount(lightCount), m_stageCount(stageCount)
{
    // Create later resets only lighting, so every other state keeps the value given here until
    // SetRenderState or Clear changes it.
    for (bool& state : m_renderStates)
        state = false;
    m_renderStates[RENDER_STATE_DEPTH_WRITE] = true;  // as the library starts
}

CRecordingDevice::~CRecordingDevice() = default;

// Inspection ----------------------------------------------------------------------

const std::vector<std::string>& CRecordingDevice::GetCalls() const
{
    // This is the list itself, not a copy: later calls append to it, which can move its elements.
    return m_calls;
}

// The name is compared with the whole text before the first bracket, so SetTexture does not count
// SetTextureEnabled(0, true). Only calls recorded since the last ClearCalls, while records were
// kept, are seen.
int CRecordingDevice::CountCalls(const std::string& name) const
{
    int count = 0;
    for (const std::string& call : m_calls)
    {
        if (call.compare(0, call.find('('), name) == 0)
            ++count;
    }
    return count;
}

// Texts and drawn primitives are emptied together, so the two lists always cover the same stretch
// of calls. Device state, textures and static buffers stay, which lets a caller set a scene up,
// clear, and then look only at what follows.
void CRecordingDevice::ClearCalls()
{
    m_calls.clear();
    m_drawn.clear();
}

// With keep off no text or drawn primitive is added, and neither texture pixels nor buffer
// vertices are copied; state, ids and live textures are still tracked. The switch acts on later
// calls only and does not remove what is already recorded.
void CRecordingDevice::SetKeepRecords(bool keep)
{
    m_keepRecords = keep;
}

const std::vector<CRecordingDevice::DrawnPrimitive>& CRecordingDevice::GetDrawnPrimitives() const
{
    return m_drawn;
}

// Null for an id that was never given out or is already destroyed. The pointer leads to the map's
// own entry, so an update of the buffer shows through it and DestroyStaticBuffer leaves it
// dangling.
const CRecordingDevice::StaticBuffer* CRecordingDevice::GetStaticBuffer(unsigned int id) const
{
    auto it = m_staticBuffers.find(id);
    return it != m_staticBuffers.end() ? &it->second : nullptr;
}

int CRecordingDevice::GetStaticBufferCount() const
{
    return static_cast<int>(m_staticBuffers.size());
}

const std::set<unsigned int>& CRecordingDevice::GetLiveTextures() const
{
    return m_liveTextures;
}

// Null also for a live texture made while records were off, because CreateTexture then returns
// before it reads the surface. Pixels lie row by row from the surface's first row, so pixel (x, y)
// is at y * width + x, with the width after any padding.
const std::vector<IntColor>* CRecordingDevice::GetTexturePixels(unsigned int id) const
{
    auto it = m_texturePixels.find(id);
    return it != m_texturePixels.end() ? &it->second : nullptr;
}

// Entries read like SetLight(2), and CountCalls depends on the bracket following the name
// directly. Callers build the arguments before the flag is tested here, so the range checks inside
// NameOf run even with records off.
void CRecordingDevice::Record(const std::string& name, const std::string& arguments)
{
    if (m_keepRecords)
        m_calls.push_back(name + "(" + arguments + ")");
}

// The bound is the size of the table, not m_lightCount, so after Destroy no index passes until
// Create has run again.
void CRecordingDevice::CheckLight(int index) const
{
    MORVANE_ASSERT(index >= 0 && index < static_cast<int>(m_lights.size()));
}

// Create and Destroy change the three stage tables together, so the size of this one serves as the
// bound for all of them.
void CRecordingDevice::CheckStage(int index) const
{
    MORVANE_ASSERT(index >= 0 && index < static_cast<int>(m_stageTextures.size()));
}

// Life cycle ----------------------------------------------------------------------

void CRecordingDevice::DebugHook()
{
    Record("DebugHook");
}

void CRecordingDevice::DebugLights()
{
    Record("DebugLights");
}

// The tables are rebuilt at the sizes given to the constructor, so a second call drops all lights,
// bindings and stage parameters. Live textures, static buffers and matrices are left as they are.
// No step here reports a failure, so the result is true.
bool CRecordingDevice::Create()
{
    Record("Create");
    m_lights = std::vector<Light>(m_lightCount, Light());
    m_lightsEnabled = std::vector<bool>(m_lightCount, false);
    m_stageTextures = std::vector<Texture>(m_stageCount, Texture());
    m_stagesEnabled = std::vector<bool>(m_stageCount, false);
    m_stageParams = std::vector<TextureStageParams>(m_stageCount, TextureStageParams());
    m_depthBias = 0.001f;  // what the real device sets
    m_clearColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
    m_renderStates[RENDER_STATE_LIGHTING] = false;
    return true;
}

// Both maximum counts read 0 afterwards. The id counters are not reset, so textures made after a
// new Create do not repeat the ids of old ones.
void CRecordingDevice::Destroy()
{
    Record("Destroy");
    m_liveTextures.clear();
    m_textures.clear();
    m_texturePixels.clear();
    m_lights.clear();
    m_lightsEnabled.clear();
    m_stageTextures.clear();
    m_stagesEnabled.clear();
    m_stageParams.clear();
}

void CRecordingDevice::BeginScene()
{
    Record("BeginScene");
}

void CRecordingDevice::EndScene()
{
    Record("EndScene");
}

void CRecordingDevice::Clear()
{
    Record("Clear");
    // In OpenGL a depth clear is masked by the depth-write flag, so clearing needs it on. It stays
    // on afterwards, even if the caller had switched it off, and GetRenderState reports that.
    m_renderStates[RENDER_STATE_DEPTH_WRITE] = true;
}

// Transforms, material, lights ---------------------------------------------------------

void CRecordingDevice::SetTransform(TransformType type, const Math::Matrix& matrix)
{
    // Building the text also checks the type, ahead of its use as an array index below;
    // MultiplyTransform does the same.
    Record("SetTransform", NameOf(TRANSFORM_NAMES, type));
    m_matrices[type] = matrix;
}

const Math::Matrix& CRecordingDevice::GetTransform(TransformType type)
{
    NameOf(TRANSFORM_NAMES, type);  // range check
    return m_matrices[type];
}

void CRecordingDevice::MultiplyTransform(TransformType type, const Math::Matrix& matrix)
{
    Record("MultiplyTransform", NameOf(TRANSFORM_NAMES, type));
    // The given matrix goes on the right, so under the column-vector convention of the frustum
    // test it acts on a vertex before the transforms already accumulated.
    m_matrices[type] = Math::MultiplyMatrices(m_matrices[type], matrix);
}

void CRecordingDevice::SetMaterial(const Material& material)
{
    Record("SetMaterial");
    m_material = material;
}

const Material& CRecordingDevice::GetMaterial()
{
    return m_material;
}

int CRecordingDevice::GetMaxLightCount()
{
    return static_cast<int>(m_lights.size());
}

void CRecordingDevice::SetLight(int index, const Light& light)
{
    CheckLight(index);
    Record("SetLight", std::to_string(index));
    m_lights[index] = light;
}

// The reference points into the light table: a later SetLight on the same index shows through it,
// and Create or Destroy makes it invalid.
const Light& CRecordingDevice::GetLight(int index)
{
    CheckLight(index);
    return m_lights[index];
}

void CRecordingDevice::SetLightEnabled(int index, bool enabled)
{
    CheckLight(index);
    Record("SetLightEnabled", std::to_string(index) + ", " + BoolText(enabled));
    m_lightsEnabled[index] = enabled;
}

bool CRecordingDevice::GetLightEnabled(int index)
{
    CheckLight(index);
    return m_lightsEnabled[index];
}

// Textures ----------------------------------------------------------------------------

Texture CRecordingDevice::CreateTexture(CImage* image, const TextureCreateParams& params)
{
    // The attempt is still recorded, but no id is used up and nothing becomes live.
    if (image == nullptr || image->IsEmpty())
    {
        Record("CreateTexture", "empty image");
        return Texture();
    }
    // Taken before the padding, which changes the caller's image itself. If a 100x60 picture is
    // padded to 128x64, the texture has size 128x64 and originalSize 100x60.
    Math::IntPoint originalSize = image->GetSize();
    if (params.padToNearestPowerOfTwo)
        image->PadToNearestPowerOfTwo();
    // The other overload writes the call text, so one creation leaves one entry in the list.
    Texture texture = CreateTexture(image->GetData(), params);
    texture.originalSize = originalSize;
    // The other overload stored an entry whose originalSize is the padded size. Replacing it makes
    // SetTexture by id bind the same values that are returned here.
    m_textures[texture.id] = texture;
    return texture;
}

// The parameters are ignored, so a surface is taken at the size it has; padding happens only in
// the overload for CImage.
Texture CRecordingDevice::CreateTexture(ImageData* data, const TextureCreateParams& /* params */)
{
    if (data == nullptr || data->surface == nullptr)
    {
        Record("CreateTexture", "empty image");
        return Texture();
    }
    Texture texture;
    // The counter only rises, so the id of a destroyed texture is not handed out again and an old
    // handle does not match a newer texture.
    texture.id = ++m_lastTextureId;
    texture.size = Math::IntPoint(data->surface->w, data->surface->h);
    texture.originalSize = texture.size;
    // Formats under 3 bytes per pixel count as having alpha even without an alpha mask, which
    // includes 8-bit palette surfaces. A 24-bit surface without a mask counts as opaque.
    texture.alpha = data->surface->format->Amask != 0 || data->surface->format->BytesPerPixel < 3;
    // Sizes with a side that is not a power of two are marked in the text: 128x64 is written
    // plain, 100x64 becomes 100x64 non-power-of-2.
    Record("CreateTexture", std::to_string(texture.size.x) + "x" + std::to_string(texture.size.y) +
                            (IsPowerOfTwo(texture.size.x) && IsPowerOfTwo(texture.size.y) ? "" : " non-power-of-2"));
    m_liveTextures.insert(texture.id);
    m_textures[texture.id] = texture;
    // At this point the texture is live and can be bound by id; only its pixels are left out.
    if (!m_keepRecords)
        return texture;

    SDL_Surface* surface = data->surface;
    std::vector<IntColor>& pixels = m_texturePixels[texture.id];
    // SDL requires some surfaces, such as RLE-encoded ones, to be locked before their pixels are
    // read. The same condition guards the unlock, so the two stay paired.
    if (SDL_MUSTLOCK(surface))
        SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y)
    {
        for (int x = 0; x < surface->w; ++x)
        {
            // Rows lie pitch bytes apart, which can be more than the width times the pixel size. A
            // 24-bit surface 5 pixels wide uses 15 bytes a row; with a pitch of 16, pixel (2, 1)
            // starts at byte 16 + 6 = 22.
            const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch +
                             x * surface->format->BytesPerPixel;
            Uint32 value = 0;
            // A pixel may be shorter than 4 bytes and need not be aligned for a Uint32 read, so
            // its bytes are copied. Starting value at 0 keeps the bytes that are not copied
            // defined.
            std::memcpy(&value, p, surface->format->BytesPerPixel);
            IntColor color;
            // SDL scales each channel to 0..255 and gives alpha 255 for a format without an alpha
            // channel, so the stored pixels compare alike across surface formats.
            SDL_GetRGBA(value, surface->format, &color.r, &color.g, &color.b, &color.a);
            pixels.push_back(color);
        }
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    return texture;
}

void CRecordingDevice::DestroyTexture(const Texture& texture)
{
    Record("DestroyTexture", std::to_string(texture.id));
    for (Texture& bound : m_stageTextures)
    {
        // Bindings are matched by id alone, and the loop does not stop at the first match because
        // one texture may be bound to several stages.
        if (bound.id == texture.id)
            bound = Texture();
    }
    m_liveTextures.erase(texture.id);
    m_textures.erase(texture.id);
    m_texturePixels.erase(texture.id);
}

// Only the bindings are reset: the enabled flags and parameters of the stages survive, as they do
// in DestroyTexture.
void CRecordingDevice::DestroyAllTextures()
{
    Record("DestroyAllTextures");
    for (Texture& bound : m_stageTextures)
        bound = Texture();
    m_liveTextures.clear();
    m_textures.clear();
    m_texturePixels.clear();
}

int CRecordingDevice::GetMaxTextureStageCount()
{
    return static_cast<int>(m_stageTextures.size());
}

// The call is recorded even when the stage already holds the texture, so repeated binds show up in
// the list. The handle is stored as given, without a look at the live textures.
void CRecordingDevice::SetTexture(int index, const Texture& texture)
{
    CheckStage(index);
    Record("SetTexture", std::to_string(index) + ", " + std::to_string(texture.id));
    m_stageTextures[index] = texture;
}

void CRecordingDevice::SetTexture(int index, unsigned int textureId)
{
    CheckStage(index);
    Record("SetTexture", std::to_string(index) + ", " + std::to_string(textureId));
    // An id alone carries no size or alpha flag, so the entry stored at creation supplies them and
    // GetTexture returns the full handle.
    auto it = m_textures.find(textureId);
    if (it != m_textures.end())
    {
        m_stageTextures[index] = it->second;
        return;
    }
    // An id without an entry is still bound, as a default handle that carries just the id, so
    // GetTexture reports what was asked for.
    m_stageTextures[index] = Texture();
    m_stageTextures[index].id = textureId;
}

Texture CRecordingDevice::GetTexture(int index)
{
    CheckStage(index);
    return m_stageTextures[index];
}

void CRecordingDevice::SetTextureEnabled(int index, bool enabled)
{
    CheckStage(index);
    Record("SetTextureEnabled", std::to_string(index) + ", " + BoolText(enabled));
    m_stagesEnabled[index] = enabled;
}

bool CRecordingDevice::GetTextureEnabled(int index)
{
    CheckStage(index);
    return m_stagesEnabled[index];
}

void CRecordingDevice::SetTextureStageParams(int index, const TextureStageParams& params)
{
    CheckStage(index);
    // Commas separate the groups and blanks the members of a group: stage, colour operation with
    // its two arguments, alpha operation with its two arguments, both wrap modes, factor.
    Record("SetTextureStageParams",
           std::to_string(index) + ", " + NameOf(COMBINE_OP_NAMES, params.colorOperation) + " " +
           NameOf(COMBINE_ARG_NAMES, params.colorArg1) + " " + NameOf(COMBINE_ARG_NAMES, params.colorArg2) + ", " +
           NameOf(COMBINE_OP_NAMES, params.alphaOperation) + " " + NameOf(COMBINE_ARG_NAMES, params.alphaArg1) + " " +
           NameOf(COMBINE_ARG_NAMES, params.alphaArg2) + ", " + NameOf(WRAP_MODE_NAMES, params.wrapS) + " " +
           NameOf(WRAP_MODE_NAMES, params.wrapT) + ", " + ColorText(params.factor));
    m_stageParams[index] = params;
}

TextureStageParams CRecordingDevice::GetTextureStageParams(int index)
{
    CheckStage(index);
    return m_stageParams[index];
}

void CRecordingDevice::SetTextureStageWrap(int index, TexWrapMode wrapS, TexWrapMode wrapT)
{
    CheckStage(index);
    Record("SetTextureStageWrap", std::to_string(index) + ", " + NameOf(WRAP_MODE_NAMES, wrapS) + ", " +
                                  NameOf(WRAP_MODE_NAMES, wrapT));
    m_stageParams[index].wrapS = wrapS;
    m_stageParams[index].wrapT = wrapT;
}

// Drawing and static buffers -------------------------------------------------------

template<typename VertexType>
void CRecordingDevice::DrawVertices(PrimitiveType type, const VertexType* vertices, int count, Color color,
                                    const std::string& colorText)
{
    // colorText brings its own leading comma or is empty, so no separator is left over:
    // PRIMITIVE_TRIANGLES, Vertex, 3, (1, 0, 0, 1) against PRIMITIVE_TRIANGLES, VertexCol, 3.
    Record("DrawPrimitive", std::string(NameOf(PRIMITIVE_NAMES, type)) + ", " + VertexKindName(vertices) + ", " +
                            std::to_string(count) + colorText);
    if (!m_keepRecords)
        return;
    DrawnPrimitive drawn;
    drawn.type = type;
    // The vertices are copied, so the caller may reuse its array after the call. The array must
    // hold at least count of them.
    DrawnVertices(drawn, vertices).assign(vertices, vertices + count);
    drawn.color = color;
    // Without any stage, as after Destroy, there is no stage 0 to read and the texture fields keep
    // their defaults.
    if (!m_stageTextures.empty())
    {
        drawn.texture = m_stageTextures[0].id;
        drawn.textured = m_stagesEnabled[0];
    }
    // The matrix is captured by value, so a later SetTransform does not alter primitives already
    // listed. View, projection and render states are not captured.
    drawn.world = m_matrices[TRANSFORM_WORLD];
    m_drawn.push_back(std::move(drawn));
}

void CRecordingDevice::DrawPrimitive(PrimitiveType type, const Vertex* vertices, int count, Color color)
{
    DrawVertices(type, vertices, count, color, ", " + ColorText(color));
}

void CRecordingDevice::DrawPrimitive(PrimitiveType type, const VertexTex2* vertices, int count, Color color)
{
    DrawVertices(type, vertices, count, color, ", " + ColorText(color));
}

// The vertices carry their own colours, so the colour field of the drawn primitive holds just a
// default value and the text shows none.
void CRecordingDevice::DrawPrimitive(PrimitiveType type, const VertexCol* vertices, int count)
{
    DrawVertices(type, vertices, count, Color(), "");
}

template<typename VertexType>
unsigned int CRecordingDevice::CreateBuffer(PrimitiveType type, const VertexType* vertices, int count)
{
    // The counter is never lowered, so an id is not reused after DestroyStaticBuffer. It is raised
    // before recording because the text ends with the new id, as in -> 5.
    unsigned int id = ++m_lastBufferId;
    Record("CreateStaticBuffer", std::string(NameOf(PRIMITIVE_NAMES, type)) + ", " + VertexKindName(vertices) + ", " +
                                 std::to_string(count) + " -> " + std::to_string(id));
    // The entry is made even with records off, so the buffer counts as existing and has its type,
    // but its vertices stay empty.
    StaticBuffer& buffer = m_staticBuffers[id];
    buffer.type = type;
    if (m_keepRecords)
        BufferVertices(buffer, vertices).assign(vertices, vertices + count);
    return id;
}

template<typename VertexType>
void CRecordingDevice::UpdateBuffer(unsigned int id, PrimitiveType type, const VertexType* vertices, int count)
{
    // Recorded before the lookup, so an update of an unknown id leaves a text and changes nothing
    // else.
    Record("UpdateStaticBuffer", std::to_string(id) + ", " + NameOf(PRIMITIVE_NAMES, type) + ", " +
                                 VertexKindName(vertices) + ", " + std::to_string(count));
    auto it = m_staticBuffers.find(id);
    if (it == m_staticBuffers.end())
        return;
    // The new vertices may be of another kind, which goes into another vector; without this reset
    // the old vector would stay filled beside the new one. It also drops outdated vertices when
    // records are off.
    it->second = StaticBuffer();
    it->second.type = type;
    if (m_keepRecords)
        BufferVertices(it->second, vertices).assign(vertices, vertices + count);
}

// The overloads differ only in their pointer type, from which the template deduces the vertex
// kind.
unsigned int CRecordingDevice::CreateStaticBuffer(PrimitiveType type, const Vertex* vertices, int count)
{
    return CreateBuffer(type, vertices, count);
}

unsigned int CRecordingDevice::CreateStaticBuffer(PrimitiveType type, const VertexTex2* vertices, int count)
{
    return CreateBuffer(type, vertices, count);
}

unsigned int CRecordingDevice::CreateStaticBuffer(PrimitiveType type, const VertexCol* vertices, int count)
{
    return CreateBuffer(type, vertices, count);
}

void CRecordingDevice::UpdateStaticBuffer(unsigned int id, PrimitiveType type, const Vertex* vertices, int count)
{
    UpdateBuffer(id, type, vertices, count);
}

void CRecordingDevice::UpdateStaticBuffer(unsigned int id, PrimitiveType type, const VertexTex2* vertices, int count)
{
    UpdateBuffer(id, type, vertices, count);
}

void CRecordingDevice::UpdateStaticBuffer(unsigned int id, PrimitiveType type, const VertexCol* vertices, int count)
{
    UpdateBuffer(id, type, vertices, count);
}

// Only a text is added, nothing to the drawn primitives. The vertices are found by passing the id
// to GetStaticBuffer, which shows the buffer's present contents, not those at the time of the
// draw.
void CRecordingDevice::DrawStaticBuffer(unsigned int id)
{
    Record("DrawStaticBuffer", std::to_string(id));
}

void CRecordingDevice::DestroyStaticBuffer(unsigned int id)
{
    Record("DestroyStaticBuffer", std::to_string(id));
    m_staticBuffers.erase(id);
}

int CRecordingDevice::ComputeSphereVisibility(const Math::Vector& center, float radius)
{
    // The qualification is needed: inside the class the plain name finds this two-argument member
    // and hides the free function. The matrices are the ones set last, so the object's world
    // matrix has to be set before asking.
    return Gfx::ComputeSphereVisibility(m_matrices[TRANSFORM_PROJECTION], m_matrices[TRANSFORM_VIEW],
                                        m_matrices[TRANSFORM_WORLD], center, radius);
}

// Render states --------------------------------------------------------------------

void CRecordingDevice::SetRenderState(RenderState state, bool enabled)
{
    // The first name is turned into a std::string because two plain character pointers cannot be
    // joined with +.
    Record("SetRenderState", std::string(NameOf(RENDER_STATE_NAMES, state)) + ", " + BoolText(enabled));
    m_renderStates[state] = enabled;
}

bool CRecordingDevice::GetRenderState(RenderState state)
{
    NameOf(RENDER_STATE_NAMES, state);  // range check
    return m_renderStates[state];
}

void CRecordingDevice::SetDepthTestFunc(CompFunc func)
{
    Record("SetDepthTestFunc", NameOf(COMP_FUNC_NAMES, func));
    m_depthFunc = func;
}

CompFunc CRecordingDevice::GetDepthTestFunc()
{
    return m_depthFunc;
}

void CRecordingDevice::SetDepthBias(float factor)
{
    // The text is rounded by Number to six significant digits, while the getter returns the exact
    // value.
    Record("SetDepthBias", Number(factor));
    m_depthBias = factor;
}

float CRecordingDevice::GetDepthBias()
{
    return m_depthBias;
}

void CRecordingDevice::SetAlphaTestFunc(CompFunc func, float refValue)
{
    Record("SetAlphaTestFunc", std::string(NameOf(COMP_FUNC_NAMES, func)) + ", " + Number(refValue));
    m_alphaFunc = func;
    m_alphaRef = refValue;
}

void CRecordingDevice::GetAlphaTestFunc(CompFunc& func, float& refValue)
{
    func = m_alphaFunc;
    refValue = m_alphaRef;
}

void CRecordingDevice::SetBlendFunc(BlendFunc srcBlend, BlendFunc dstBlend)
{
    // The source factor comes first in the text, as in the parameters.
    Record("SetBlendFunc", std::string(NameOf(BLEND_FUNC_NAMES, srcBlend)) + ", " + NameOf(BLEND_FUNC_NAMES, dstBlend));
    m_blendSrc = srcBlend;
    m_blendDst = dstBlend;
}

void CRecordingDevice::GetBlendFunc(BlendFunc& srcBlend, BlendFunc& dstBlend)
{
    srcBlend = m_blendSrc;
    dstBlend = m_blendDst;
}

void CRecordingDevice::SetClearColor(const Color& color)
{
    Record("SetClearColor", ColorText(color));
    m_clearColor = color;
}

Color CRecordingDevice::GetClearColor()
{
    return m_clearColor;
}

void CRecordingDevice::SetGlobalAmbient(const Color& color)
{
    Record("SetGlobalAmbient", ColorText(color));
    m_globalAmbient = color;
}

Color CRecordingDevice::GetGlobalAmbient()
{
    return m_globalAmbient;
}

void CRecordingDevice::SetFogParams(FogMode mode, const Color& color, float start, float end, float density)
{
    // All five values are recorded and stored whatever the mode, including those the mode does not
    // use, so GetFogParams gives back exactly what was set.
    Record("SetFogParams", std::string(NameOf(FOG_MODE_NAMES, mode)) + ", " + ColorText(color) + ", " + Number(start) +
                           ", " + Number(end) + ", " + Number(density));
    m_fogMode = mode;
    m_fogColor = color;
    m_fogStart = start;
    m_fogEnd = end;
    m_fogDensity = density;
}

// The outputs follow the parameter order of SetFogParams, so a caller can save the five values and
// pass them back later to restore the fog.
void CRecordingDevice::GetFogParams(FogMode& mode, Color& color, float& start, float& end, float& density)
{
    mode = m_fogMode;
    color = m_fogColor;
    start = m_fogStart;
    end = m_fogEnd;
    density = m_fogDensity;
}

void CRecordingDevice::SetCullMode(CullMode mode)
{
    Record("SetCullMode", NameOf(CULL_MODE_NAMES, mode));
    m_cullMode = mode;
}

CullMode CRecordingDevice::GetCullMode()
{
    return m_cullMode;
}

void CRecordingDevice::SetShadeModel(ShadeModel model)
{
    Record("SetShadeModel", NameOf(SHADE_MODEL_NAMES, model));
    m_shadeModel = model;
}

ShadeModel CRecordingDevice::GetShadeModel()
{
    return m_shadeModel;
}

void CRecordingDevice::SetFillMode(FillMode mode)
{
    Record("SetFillMode", NameOf(FILL_MODE_NAMES, mode));
    m_fillMode = mode;
}

FillMode CRecordingDevice::GetFillMode()
{
    return m_fillMode;
}

// Nothing is rasterised, so the frame is always opaque black, whatever was drawn and whichever
// clear colour is set.
std::vector<uint8_t> CRecordingDevice::GetFrameBufferPixels() const
{
    // The cast comes first so that the whole product is computed in size_t rather than int.
    std::vector<uint8_t> pixels(static_cast<size_t>(m_frameSize.x) * m_frameSize.y * 4, 0);
    // Alpha is the fourth byte of each pixel: a 2x2 frame has 16 bytes, with 255 at 3, 7, 11 and
    // 15.
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    return pixels;
}

// The size is the one given to the constructor and matches the buffer above, which is width *
// height * 4 bytes long.
Math::IntPoint CRecordingDevice::GetFrameBufferSize() const
{
    return m_frameSize;
}

} // namespace Gfx
