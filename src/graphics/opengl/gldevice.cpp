// The device on fixed-function OpenGL, with GLEW resolving the extension entry points.
#include "graphics/opengl/gldevice.h"

#include "graphics/core/frustum.h"
#include "graphics/opengl/gltranslate.h"

#include "common/assertion.h"
#include "common/image.h"
#include "common/logger.h"

#include "math/geometry.h"

#include <GL/glew.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Gfx
{

namespace
{

// Radians to degrees, for the spot cut-off the library takes in degrees
const float RAD_TO_DEG_FACTOR = 57.29578f;
// The library's cut-off value that means "no spot"
const float NO_SPOT_CUTOFF = 180.0f;
// Depth offset factor Create sets, so that coplanar decals win over what lies under them
const float DEFAULT_DEPTH_BIAS = 0.001f;
// The engine draws with stages 0 and 1; the tables keep at least these two even where the
// library reports fewer units (stage 1 then never reaches the library)
const int MIN_TEXTURE_STAGES = 2;

// GLEW is set up once per process; later devices and later Create calls reuse it
bool g_glewInitialized = false;

// A power of two has a single bit set, so clearing its lowest set bit leaves 0: 64 & 63 is 0,
// while 96 & 95 is 64. The side > 0 test comes first because 0 would otherwise pass the bit test.
bool IsPowerOfTwo(int side)
{
    return side > 0 && (side & (side - 1)) == 0;
}

// Adds the offset as an integer, because base may be null: with a bound buffer object the result
// is then a plain byte offset that OpenGL reads as a position inside that buffer.
const void* AtOffset(const void* base, size_t offset)
{
    return reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(base) + offset);
}

// Vertex arrays ---------------------------------------------------------------
// Each kind of vertex sets its client arrays from a base address: the vertices themselves,
// or 0 for a bound buffer object (the arrays are then offsets into it).

const int VERTEX_KIND_PLAIN = 0;  // Gfx::Vertex
const int VERTEX_KIND_TEX2 = 1;   // Gfx::VertexTex2
const int VERTEX_KIND_COL = 2;    // Gfx::VertexCol

// These overloads turn the static vertex type into a number; the pointer itself is not read. The
// number can be stored beside a buffer object, where the C++ type is lost by the time the buffer
// is drawn.
int VertexKindOf(const Vertex*) { return VERTEX_KIND_PLAIN; }
int VertexKindOf(const VertexTex2*) { return VERTEX_KIND_TEX2; }
int VertexKindOf(const VertexCol*) { return VERTEX_KIND_COL; }

// Sets the pointers and enables the arrays that one vertex kind supplies. OpenGL ties each pointer
// to the buffer bound at the moment of the call, so a buffer object must be bound before this runs
// with a null base. Each call needs a DisableArrays with the same arguments once the drawing is
// done.
void EnableArrays(int kind, const void* base, bool multitexture)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    // Coloured vertices bring neither normals nor texture coordinates, so those arrays stay
    // disabled and the colour array replaces the current colour.
    if (kind == VERTEX_KIND_COL)
    {
        glVertexPointer(3, GL_FLOAT, sizeof(VertexCol), AtOffset(base, offsetof(VertexCol, coord)));
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, sizeof(VertexCol), AtOffset(base, offsetof(VertexCol, color)));
        return;
    }

    // Offsets taken from Vertex serve both textured kinds; the stride alone differs. VertexTex2
    // must therefore begin with the same coord, normal and texCoord layout as Vertex, and a field
    // inserted before them in one type would make the arrays read wrong data.
    const GLsizei stride = kind == VERTEX_KIND_TEX2 ? sizeof(VertexTex2) : sizeof(Vertex);
    glVertexPointer(3, GL_FLOAT, stride, AtOffset(base, offsetof(Vertex, coord)));
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, stride, AtOffset(base, offsetof(Vertex, normal)));
    if (multitexture)
        glClientActiveTextureARB(GL_TEXTURE0_ARB);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, stride, AtOffset(base, offsetof(Vertex, texCoord)));

    // Without multitexturing the second coordinate set is left out and the vertices draw with the
    // first one alone. This branch leaves unit 1 as the active client unit, which DisableArrays
    // relies on its own calls to put back.
    if (kind == VERTEX_KIND_TEX2 && multitexture)
    {
        glClientActiveTextureARB(GL_TEXTURE1_ARB);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, stride, AtOffset(base, offsetof(VertexTex2, texCoord2)));
    }
}

// Undoes EnableArrays in reverse: unit 1 first, then back to unit 0, so that unit 0 is the active
// client unit for whoever sets texture coordinates next. An array left enabled would be read by
// the next draw through a stale pointer.
void DisableArrays(int kind, bool multitexture)
{
    if (kind == VERTEX_KIND_COL)
    {
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        return;
    }
    if (kind == VERTEX_KIND_TEX2 && multitexture)
    {
        glClientActiveTextureARB(GL_TEXTURE1_ARB);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    if (multitexture)
        glClientActiveTextureARB(GL_TEXTURE0_ARB);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Draws straight from the caller's memory. The library has taken what it needs from the vertices
// when glDrawArrays returns, so a temporary or reused array, like the strip in CWater::DrawSurf,
// is fine. The colour for kinds without a colour array must be set before the call.
template<typename VertexType>
void DrawArrays(PrimitiveType type, const VertexType* vertices, int count, bool multitexture)
{
    int kind = VertexKindOf(vertices);
    EnableArrays(kind, vertices, multitexture);
    glDrawArrays(TranslateGfxPrimitive(type), 0, count);
    DisableArrays(kind, multitexture);
}

// Texture upload --------------------------------------------------------------

// How the pixels of a surface go to the library
struct UploadSource
{
    SDL_Surface* surface = nullptr;     // the surface whose pixels are uploaded
    // Stays null when the pixels can go up as they lie. When set, it is the same surface as the
    // one above, and CreateTexture frees it after UploadPixels.
    SDL_Surface* temporary = nullptr;   // a converted copy, freed after the upload
    GLenum format = GL_RGBA;            // layout of the uploaded pixels
    bool alpha = false;                 // the layout has alpha
};

// All four masks must match, alpha included. A 32-bit surface whose fourth byte is unused has an
// alpha mask of 0, so it equals neither 4-byte layout in DirectLayout and goes through the
// conversion instead.
bool MasksAre(const SDL_PixelFormat* f, Uint32 r, Uint32 g, Uint32 b, Uint32 a)
{
    return f->Rmask == r && f->Gmask == g && f->Bmask == b && f->Amask == a;
}

// The library's layout that a surface's pixels have as they lie; false when none fits
bool DirectLayout(const SDL_Surface* surface, GLenum& format, bool& alpha)
{
    const SDL_PixelFormat* f = surface->format;
    // Palette surfaces hold indices, not colours, whatever their masks say.
    if (f->palette != nullptr)
        return false;
    // Masks describe a pixel read as one integer, the OpenGL names the order of its bytes in
    // memory. On a little-endian machine red in 0xFF0000 is the third byte, so the bytes run blue,
    // green, red, alpha: GL_BGRA.
    if (f->BytesPerPixel == 4 && MasksAre(f, 0xFF0000, 0xFF00, 0xFF, 0xFF000000))
    {
        format = GL_BGRA;
        alpha = true;
        return true;
    }
    if (f->BytesPerPixel == 4 && MasksAre(f, 0xFF, 0xFF00, 0xFF0000, 0xFF000000))
    {
        format = GL_RGBA;
        alpha = true;
        return true;
    }
    if (f->BytesPerPixel == 3 && MasksAre(f, 0xFF0000, 0xFF00, 0xFF, 0))
    {
        format = GL_BGR;
        alpha = false;
        return true;
    }
    if (f->BytesPerPixel == 3 && MasksAre(f, 0xFF, 0xFF00, 0xFF0000, 0))
    {
        format = GL_RGB;
        alpha = false;
        return true;
    }
    return false;
}

// Decides the layout of the upload, converting the surface where its layout is not one the
// library reads; false when that conversion fails
bool ChooseUploadSource(SDL_Surface* surface, TexPixelFormat requested, UploadSource& source)
{
    source.surface = surface;
    const int bytes = surface->format->BytesPerPixel;

    struct Explicit { TexPixelFormat format; GLenum glFormat; int bytes; bool alpha; };
    static const Explicit EXPLICIT_FORMATS[] = {
        { TEX_PIXELS_RGB, GL_RGB, 3, false },
        { TEX_PIXELS_BGR, GL_BGR, 3, false },
        { TEX_PIXELS_RGBA, GL_RGBA, 4, true },
        { TEX_PIXELS_BGRA, GL_BGRA, 4, true },
    };
    // A requested layout is taken on trust once its pixel size fits, without a look at the masks.
    // On a size mismatch the loop goes on, finds no second entry for that format and falls out to
    // the automatic choice below.
    if (requested != TEX_PIXELS_AUTO)
    {
        for (const Explicit& e : EXPLICIT_FORMATS)
        {
            if (e.format != requested)
                continue;
            if (e.bytes == bytes)
            {
                source.format = e.glFormat;
                source.alpha = e.alpha;
                return true;
            }
            // Read as given, the pixels would be read past the end of the surface
            GetLogger()->Warn("Texture format %d does not fit a %d-byte surface: deciding from the surface\n",
                              static_cast<int>(requested), bytes);
        }
    }

    if (DirectLayout(surface, source.format, source.alpha))
        return true;

    if (bytes != 3 && bytes != 4)
    {
        // 8-bit (paletted) and 16-bit pictures come from data files and glyph renderers: they
        // are converted rather than refused
        GetLogger()->Info("Converting %d-byte texture surface to RGBA\n", bytes);
    }

    SDL_PixelFormat rgba;
    std::memset(&rgba, 0, sizeof(rgba));
    rgba.BitsPerPixel = 32;
    rgba.BytesPerPixel = 4;
    // Red sits in the lowest byte, so on a little-endian machine the converted pixels lie in
    // memory as R, G, B, A, the order GL_RGBA reads as unsigned bytes. Each shift must agree with
    // its mask: 0xFF00 is 0xFF moved up by 8.
    rgba.Rmask = 0xFF;
    rgba.Gmask = 0xFF00;
    rgba.Bmask = 0xFF0000;
    rgba.Amask = 0xFF000000;
    rgba.Rshift = 0;
    rgba.Gshift = 8;
    rgba.Bshift = 16;
    rgba.Ashift = 24;
    rgba.alpha = SDL_ALPHA_OPAQUE;
    source.temporary = SDL_ConvertSurface(surface, &rgba, SDL_SWSURFACE);
    if (source.temporary == nullptr)
    {
        GetLogger()->Error("Unknown data surface format\n");
        return false;
    }
    source.surface = source.temporary;
    source.format = GL_RGBA;
    source.alpha = true;
    return true;
}

// Uploads level 0 of the bound texture; rows padded by the surface's pitch are packed first
void UploadPixels(const UploadSource& source)
{
    SDL_Surface* surface = source.surface;
    // Some surfaces expose valid pixels only while locked, so the lock is taken before the pixel
    // pointer is read and held until the library has copied the picture.
    if (SDL_MUSTLOCK(surface))
        SDL_LockSurface(surface);

    const int bytes = surface->format->BytesPerPixel;
    // The cast comes before the multiplication, so the product is computed in size_t. A row 5
    // pixels wide at 3 bytes needs 15 bytes; if the pitch is 16, the rows have a gap and are
    // copied together below.
    const size_t rowBytes = static_cast<size_t>(surface->w) * bytes;
    std::vector<Uint8> packed;
    const void* pixels = surface->pixels;
    if (static_cast<size_t>(surface->pitch) != rowBytes)
    {
        packed.resize(rowBytes * surface->h);
        for (int y = 0; y < surface->h; ++y)
            std::memcpy(packed.data() + y * rowBytes, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch, rowBytes);
        pixels = packed.data();
    }

    // Packed rows start right after one another, so the default alignment of 4 would make the
    // library skip bytes after a 15-byte row and shear the picture. The default is put back after
    // the upload for other code that sends pixels.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, surface->w, surface->h, 0, source.format, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);

    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
}

void SetLightColor(GLenum light, GLenum what, const Color& color)
{
    glLightfv(light, what, color.Array());
}

} // namespace

// Construction and life cycle -------------------------------------------------

CGLDevice::CGLDevice(const GLDeviceConfig& config) : m_config(config)
{
}

// Nothing is released here: the textures are deleted by Destroy, which has to run while the OpenGL
// context is still current.
CGLDevice::~CGLDevice() = default;

void CGLDevice::ConfigChanged(const GLDeviceConfig& newConfig)
{
    m_config = newConfig;
    // Create switches GL_LIGHTING off in the library, so the flag is cleared to agree with it.
    // Left at true, every transform change would go on updating light positions for lighting that
    // is off.
    m_lighting = false;
    Destroy();
    Create();
}

// Every static buffer call consults this flag, and the two modes number their buffers separately:
// list names from the library on one side, keys of m_vboObjects on the other. Change it before the
// first static buffer is made, as an id from one mode means nothing in the other.
void CGLDevice::SetUseVbo(bool useVbo)
{
    m_vboAvailable = useVbo;
}

bool CGLDevice::GetUseVbo() const
{
    return m_vboAvailable;
}

bool CGLDevice::Create()
{
    GetLogger()->Info("Creating CDevice\n");

    // GLEW needs a current OpenGL context, so the window must exist by now. On failure the flag
    // stays false and Create stops before it touches the tables; a later Create tries again.
    if (!g_glewInitialized)
    {
        // Makes GLEW fetch every entry point the driver offers, even those of extensions the
        // driver does not list; it has to be set before glewInit.
        glewExperimental = GL_TRUE;
        if (glewInit() != GLEW_OK)
        {
            GetLogger()->Error("GLEW initialization failed\n");
            return false;
        }
        g_glewInitialized = true;
    }

    // The extension decisions are made once for this device; a later Create after a video-mode
    // change keeps them whatever the new configuration says
    if (!m_extensionsDecided)
    {
        m_extensionsDecided = true;
        // Both extensions must be present for a true result. The flag then guards the ARB
        // multitexture calls in this file as well as the combiner set-up in UpdateTextureParams.
        m_multitextureAvailable = glewIsSupported("GL_ARB_multitexture GL_ARB_texture_env_combine");
        if (!m_multitextureAvailable)
            GetLogger()->Warn("GLEW reports multitexturing not supported - graphics quality will be degraded!\n");

        if (m_config.vboMode == VBO_MODE_ENABLE)
        {
            GetLogger()->Info("VBO enabled by override - using VBOs\n");
            m_vboAvailable = true;
        }
        else if (m_config.vboMode == VBO_MODE_DISABLE)
        {
            GetLogger()->Info("VBO disabled by override - using display lists\n");
            m_vboAvailable = false;
        }
        else
        {
            GetLogger()->Info("Auto-detecting VBO support\n");
            m_vboAvailable = glewIsSupported("GL_ARB_vertex_buffer_object");
            if (m_vboAvailable)
                GetLogger()->Info("Detected ARB_vertex_buffer_object extension - using VBOs\n");
            else
                GetLogger()->Info("No ARB_vertex_buffer_object extension present - using display lists\n");
        }
    }

    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    // Normals are scaled back by the factor found in the modelview matrix, so evenly scaled
    // objects keep their brightness under lighting.
    glEnable(GL_RESCALE_NORMAL);
    SetDepthBias(DEFAULT_DEPTH_BIAS);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, m_config.size.x, m_config.size.y);
    // The tables below say lighting, every light and every stage are off: so is the library,
    // also when this Create follows a video-mode change in the same context
    glDisable(GL_LIGHTING);

    // The library sets the number of light slots, and the two tables take that size. The index
    // checks of the light methods compare with it, so they fail for any index before the first
    // successful Create and after Destroy.
    GLint maxLights = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &maxLights);
    m_lights = std::vector<Light>(maxLights, Light());
    m_lightsEnabled = std::vector<bool>(maxLights, false);
    for (int i = 0; i < maxLights; ++i)
        glDisable(GL_LIGHT0 + i);

    // Without multitexturing the count stays 1 and is raised to 2 below, so code that sets stage 1
    // passes the index checks while SelectStage keeps it away from the library.
    GLint maxTextures = 1;
    if (m_multitextureAvailable)
        glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &maxTextures);
    const int stageCount = maxTextures > MIN_TEXTURE_STAGES ? maxTextures : MIN_TEXTURE_STAGES;
    m_currentTextures = std::vector<Texture>(stageCount, Texture());
    m_texturesEnabled = std::vector<bool>(stageCount, false);
    m_textureStageParams = std::vector<TextureStageParams>(stageCount, TextureStageParams());
    for (int i = 0; i < stageCount; ++i)
    {
        if (!SelectStage(i))
            continue;
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
    }
    // The loop leaves the last stage active; going back to stage 0 gives later texture calls a
    // known starting point.
    SelectStage(0);

    GetLogger()->Info("CDevice created successfully\n");
    return true;
}

void CGLDevice::Destroy()
{
    // Textures go first, since DestroyAllTextures empties the stages by walking m_currentTextures,
    // which is cleared below. A second Destroy finds empty tables and does nothing.
    DestroyAllTextures();
    m_lights.clear();
    m_lightsEnabled.clear();
    m_currentTextures.clear();
    m_texturesEnabled.clear();
    m_textureStageParams.clear();
}

// Reloads both matrices from the device's own copies after clearing, so a frame starts right even
// if other code changed the library's matrices in between.
void CGLDevice::BeginScene()
{
    Clear();
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(m_projectionMat.Array());
    UpdateModelviewMatrix();
}

void CGLDevice::EndScene()
{
    // The application swaps the buffers itself
}

void CGLDevice::Clear()
{
    // glClear obeys the depth mask: if the last draw of a frame had switched depth writes off, the
    // old depths would survive and hide the new picture. Depth writes stay on afterwards.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Transforms --------------------------------------------------------------------

void CGLDevice::SetTransform(TransformType type, const Math::Matrix& matrix)
{
    switch (type)
    {
        case TRANSFORM_WORLD:
            // World and view share the library's single modelview matrix, so a change to either
            // one rebuilds the product of both. The projection has its own matrix and is loaded
            // directly.
            m_worldMat = matrix;
            UpdateModelviewMatrix();
            break;
        case TRANSFORM_VIEW:
            m_viewMat = matrix;
            UpdateModelviewMatrix();
            break;
        case TRANSFORM_PROJECTION:
            m_projectionMat = matrix;
            glMatrixMode(GL_PROJECTION);
            glLoadMatrixf(m_projectionMat.Array());
            break;
        default:
            MORVANE_ASSERT(false);
    }
}

const Math::Matrix& CGLDevice::GetTransform(TransformType type)
{
    switch (type)
    {
        case TRANSFORM_WORLD: return m_worldMat;
        case TRANSFORM_VIEW: return m_viewMat;
        case TRANSFORM_PROJECTION: return m_projectionMat;
        default: MORVANE_ASSERT(false); return m_worldMat;
    }
}

// The new matrix goes on the right of the current one, so it acts on the vertices before the
// transform already set.
void CGLDevice::MultiplyTransform(TransformType type, const Math::Matrix& matrix)
{
    SetTransform(type, Math::MultiplyMatrices(GetTransform(type), matrix));
}

void CGLDevice::UpdateModelviewMatrix()
{
    m_modelviewMat = Math::MultiplyMatrices(m_viewMat, m_worldMat);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The stored matrices look along positive z, OpenGL along negative z. The scale is issued
    // first and so applies last: a point 10 units ahead, at z = 10 after the view matrix, reaches
    // the library at z = -10. m_modelviewMat keeps the product without this flip.
    glScalef(1.0f, 1.0f, -1.0f);
    glMultMatrixf(m_modelviewMat.Array());

    // OpenGL converts a light's position with the modelview matrix at the moment it is set, so a
    // moved camera needs the positions sent again. With lighting off this work is skipped, and
    // SetRenderState catches up when lighting comes on.
    if (m_lighting)
    {
        for (int index = 0; index < static_cast<int>(m_lights.size()); ++index)
            UpdateLightPosition(index);
    }
}

// Material and lights -------------------------------------------------------------

void CGLDevice::SetMaterial(const Material& material)
{
    m_material = material;
    // Properties go to front faces only; which winding counts as the front is decided by
    // SetCullMode through glFrontFace.
    glMaterialfv(GL_FRONT, GL_AMBIENT, m_material.ambient.Array());
    glMaterialfv(GL_FRONT, GL_DIFFUSE, m_material.diffuse.Array());
    glMaterialfv(GL_FRONT, GL_SPECULAR, m_material.specular.Array());
}

const Material& CGLDevice::GetMaterial()
{
    return m_material;
}

int CGLDevice::GetMaxLightCount()
{
    return static_cast<int>(m_lights.size());
}

// Stores the light and sends it at once, even while lighting or this slot is off. Switching the
// slot on is a separate step, SetLightEnabled.
void CGLDevice::SetLight(int index, const Light& light)
{
    MORVANE_ASSERT(index >= 0 && index < static_cast<int>(m_lights.size()));
    m_lights[index] = light;

    const GLenum slot = GL_LIGHT0 + index;
    SetLightColor(slot, GL_AMBIENT, light.ambient);
    SetLightColor(slot, GL_DIFFUSE, light.diffuse);
    SetLightColor(slot, GL_SPECULAR, light.specular);
    glLightf(slot, GL_CONSTANT_ATTENUATION, light.attenuation0);
    glLightf(slot, GL_LINEAR_ATTENUATION, light.attenuation1);
    glLightf(slot, GL_QUADRATIC_ATTENUATION, light.attenuation2);

    if (light.type == LIGHT_SPOT)
    {
        // The angle is stored in radians: 0.5 becomes about 28.65 degrees. OpenGL accepts cut-offs
        // from 0 to 90 degrees, and 180 besides.
        glLightf(slot, GL_SPOT_CUTOFF, light.spotAngle * RAD_TO_DEG_FACTOR);
        glLightf(slot, GL_SPOT_EXPONENT, light.spotIntensity);
    }
    else
    {
        // A slot may have held a spot before, and its old cone would stay in the library and cut
        // the new light, so the cut-off is reset explicitly.
        glLightf(slot, GL_SPOT_CUTOFF, NO_SPOT_CUTOFF);
    }

    UpdateLightPosition(index);
}

// Sends the part of a light that depends on the camera. It builds a modelview matrix from the view
// alone, without the world matrix, because lights are given in world coordinates; the push and pop
// keep the matrix of the object being drawn.
void CGLDevice::UpdateLightPosition(int index)
{
    MORVANE_ASSERT(index >= 0 && index < static_cast<int>(m_lights.size()));
    const Light& light = m_lights[index];
    const GLenum slot = GL_LIGHT0 + index;

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();

    // Directions are taken under the view's rotation only
    glLoadIdentity();
    glScalef(1.0f, 1.0f, -1.0f);
    Math::Matrix rotation = m_viewMat;
    // Elements 12 to 14 are the translation of a column-major matrix.
    rotation.m[12] = rotation.m[13] = rotation.m[14] = 0.0f;
    glMultMatrixf(rotation.Array());

    if (light.type == LIGHT_SPOT)
    {
        GLfloat direction[4] = { -light.direction.x, -light.direction.y, -light.direction.z, 1.0f };
        glLightfv(slot, GL_SPOT_DIRECTION, direction);
    }

    if (light.type == LIGHT_DIRECTIONAL)
    {
        // w = 0: a direction towards the light
        GLfloat position[4] = { -light.direction.x, -light.direction.y, -light.direction.z, 0.0f };
        glLightfv(slot, GL_POSITION, position);
    }
    else
    {
        // A point or spot light has a place, so the matrix is rebuilt with the whole view,
        // translation included. The w of 1 makes the library treat the value as a position, not as
        // a direction.
        glLoadIdentity();
        glScalef(1.0f, 1.0f, -1.0f);
        glMultMatrixf(m_viewMat.Array());
        GLfloat position[4] = { light.position.x, light.position.y, light.position.z, 1.0f };
        glLightfv(slot, GL_POSITION, position);
    }

    glPopMatrix();
}

const Light& CGLDevice::GetLight(int index)
{
    MORVANE_ASSERT(index >= 0 && index < static_cast<int>(m_lights.size()));
    return m_lights[index];
}

void CGLDevice::SetLightEnabled(int index, bool enabled)
{
    MORVANE_ASSERT(index >= 0 && index < static_cast<int>(m_lights.size()));
    m_lightsEnabled[index] = enabled;
    if (enabled)
        glEnable(GL_LIGHT0 + index);
    else
        glDisable(GL_LIGHT0 + index);
}

// Answers from the device's table, without asking the library.
bool CGLDevice::GetLightEnabled(int index)
{
    MORVANE_ASSERT(index >= 0 && index < static_cast<int>(m_lights.size()));
    return m_lightsEnabled[index];
}

// Textures ------------------------------------------------------------------------

Texture CGLDevice::CreateTexture(CImage* image, const TextureCreateParams& params)
{
    // A null image and an image without data take the same way out, with a logged error and an
    // empty handle. Callers can detect this with Valid().
    ImageData* data = image != nullptr ? image->GetData() : nullptr;
    if (data == nullptr)
    {
        GetLogger()->Error("Invalid texture data\n");
        return Texture();
    }

    // Read before the padding, which enlarges the image: a 100x60 picture may go up as a larger
    // texture, and callers still need 100x60 to find the part that holds the picture. The padding
    // is done on the caller's own image.
    Math::IntPoint originalSize = image->GetSize();
    if (params.padToNearestPowerOfTwo)
        image->PadToNearestPowerOfTwo();

    Texture texture = CreateTexture(image->GetData(), params);
    if (texture.Valid())
        texture.originalSize = originalSize;
    return texture;
}

Texture CGLDevice::CreateTexture(ImageData* data, const TextureCreateParams& params)
{
    Texture result;
    if (data == nullptr || data->surface == nullptr)
    {
        GetLogger()->Error("Invalid texture data\n");
        return result;
    }

    SDL_Surface* surface = data->surface;
    result.size = Math::IntPoint(surface->w, surface->h);
    result.originalSize = result.size;
    // Odd sizes are merely reported, and the upload goes ahead.
    if (!IsPowerOfTwo(surface->w) || !IsPowerOfTwo(surface->h))
        GetLogger()->Warn("Creating non-power-of-2 texture (%dx%d)!\n", surface->w, surface->h);

    UploadSource source;
    if (!ChooseUploadSource(surface, params.format, source))
        return Texture();  // nothing was made: uploading unconverted pixels would read past them
    result.alpha = source.alpha;

    // The upload borrows unit 0, whichever stage was active before. The restoring code further
    // down relies on this, since it puts back the binding and enabled state recorded for stage 0.
    if (m_multitextureAvailable)
        glActiveTextureARB(GL_TEXTURE0_ARB);
    glEnable(GL_TEXTURE_2D);

    glGenTextures(1, &result.id);
    glBindTexture(GL_TEXTURE_2D, result.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, TranslateGfxTexMinFilter(params.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, TranslateGfxTexMagFilter(params.magFilter));
    // Must be set before the pixels go up: the library builds the smaller levels when level 0 is
    // specified, so switching it on afterwards would leave them missing until the next upload.
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, params.mipmap ? GL_TRUE : GL_FALSE);

    UploadPixels(source);
    if (source.temporary != nullptr)
        SDL_FreeSurface(source.temporary);

    // Stage 0 keeps what it had: its binding and its enabled state
    if (!m_currentTextures.empty())
    {
        glBindTexture(GL_TEXTURE_2D, m_currentTextures[0].id);
        if (!m_texturesEnabled[0])
            glDisable(GL_TEXTURE_2D);
    }

    // From here the device owns the texture name until DestroyTexture or Destroy deletes it;
    // copies of the handle held elsewhere do not keep it alive.
    m_allTextures.insert(result);
    return result;
}

void CGLDevice::DestroyTexture(const Texture& texture)
{
    // A texture may be set on several stages, so all of them are checked. Emptying them first
    // keeps the table from naming a texture that no longer exists.
    for (int index = 0; index < static_cast<int>(m_currentTextures.size()); ++index)
    {
        if (m_currentTextures[index].id == texture.id)
            SetTexture(index, Texture());
    }

    // Only names this device made and still holds are deleted: a stale handle must not delete
    // a texture that later received the same name
    auto it = m_allTextures.find(texture);
    if (it != m_allTextures.end())
    {
        glDeleteTextures(1, &it->id);
        m_allTextures.erase(it);
    }
}

void CGLDevice::DestroyAllTextures()
{
    // Stages are emptied before the names are deleted, so no entry of m_currentTextures outlives
    // its texture.
    for (int index = 0; index < static_cast<int>(m_currentTextures.size()); ++index)
        SetTexture(index, Texture());

    for (const Texture& texture : m_allTextures)
        glDeleteTextures(1, &texture.id);
    m_allTextures.clear();
}

int CGLDevice::GetMaxTextureStageCount()
{
    return static_cast<int>(m_currentTextures.size());
}

// Makes a stage the target of the texture calls that follow. Without multitexturing the library
// has just one unit, so for other stages the answer is false, and the caller must then leave the
// library alone and keep the change in its table alone.
bool CGLDevice::SelectStage(int index)
{
    if (m_multitextureAvailable)
    {
        glActiveTextureARB(GL_TEXTURE0_ARB + index);
        return true;
    }
    return index == 0;
}

void CGLDevice::SetTexture(int index, const Texture& texture)
{
    MORVANE_ASSERT(index >= 0 && index < static_cast<int>(m_currentTextures.size()));
    // Compared before the table is overwritten. The handle is stored even when the id is the same,
    // since its other fields may differ, but the costly bind is saved.
    const bool same = m_currentTextures[index].id == texture.id;
    m_currentTextures[index] = texture;
    if (same || !SelectStage(index))
        return;

    glBindTexture(GL_TEXTURE_2D, texture.id);
    // Wrap modes belong to the texture object in OpenGL, not to the unit, so a newly bound texture
    // still carries its own and has to be given those of the stage.
    UpdateTextureParams(index);
}

void CGLDevice::SetTexture(int index, unsigned int textureId)
{
    // The whole handle when the device made it, so GetTexture answers its size too
    Texture texture;
    // The search handle has nothing but its id filled in, so the lookup works as long as the set
    // compares textures by id alone. An unknown id is still bound, as a handle without a size.
    texture.id = textureId;
    auto it = m_allTextures.find(texture);
    SetTexture(index, it != m_allTextures.end() ? *it : texture);
}

Texture CGLDevice::GetTexture(int index)
{
    MORVANE_ASSERT(index >= 0 && index < static_cast<int>(m_currentTextures.size()));
    return m_currentTextures[index];
}

void CGLDevice::SetTextureEnabled(int index, bool enabled)
{
    MORVANE_ASSERT(index >= 0 && index < static_cast<int>(m_currentTextures.size()));
    const bool was = m_texturesEnabled[index];
    m_texturesEnabled[index] = enabled;
    // The table saves a library call when nothing changes, which holds only while GL_TEXTURE_2D is
    // switched through this device. CreateTexture enables it directly and therefore restores it
    // itself.
    if (was == enabled || !SelectStage(index))
        return;

    if (enabled)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
}

bool CGLDevice::GetTextureEnabled(int index)
{
    MORVANE_ASSERT(index >= 0 && index < static_cast<int>(m_currentTextures.size()));
    return m_texturesEnabled[index];
}

void CGLDevice::SetTextureStageParams(int index, const TextureStageParams& params)
{
    MORVANE_ASSERT(index >= 0 && index < static_cast<int>(m_currentTextures.size()));
    m_textureStageParams[index] = params;
    UpdateTextureParams(index);
}

TextureStageParams CGLDevice::GetTextureStageParams(int index)
{
    MORVANE_ASSERT(index >= 0 && index < static_cast<int>(m_currentTextures.size()));
    return m_textureStageParams[index];
}

// A shorter way than SetTextureStageParams: the wrap modes change and the combiner settings are
// left untouched. On an empty stage the values wait in the table until SetTexture binds something.
void CGLDevice::SetTextureStageWrap(int index, TexWrapMode wrapS, TexWrapMode wrapT)
{
    MORVANE_ASSERT(index >= 0 && index < static_cast<int>(m_currentTextures.size()));
    m_textureStageParams[index].wrapS = wrapS;
    m_textureStageParams[index].wrapT = wrapT;
    if (!m_currentTextures[index].Valid() || !SelectStage(index))
        return;

    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, TranslateGfxTexWrapMode(wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, TranslateGfxTexWrapMode(wrapT));
}

// Sends a stage's stored settings to the library in two parts: wrap modes, which go to the bound
// texture, and the combiner, which goes to the unit. It leaves this stage active.
void CGLDevice::UpdateTextureParams(int index)
{
    MORVANE_ASSERT(index >= 0 && index < static_cast<int>(m_currentTextures.size()));
    // Parameters of a stage without texture are only stored; they reach the library when a
    // texture is bound to the stage
    if (!m_currentTextures[index].Valid() || !SelectStage(index))
        return;

    const TextureStageParams& params = m_textureStageParams[index];
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, TranslateGfxTexWrapMode(params.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, TranslateGfxTexWrapMode(params.wrapT));

    if (!m_multitextureAvailable)
        return;  // without the combine extension every stage modulates

    // This colour is the constant that a combiner argument can refer to; plain modulation ignores
    // it.
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, params.factor.Array());

    // With both operations at their default, ordinary modulation does the job. It has to be set
    // explicitly, because the unit may still be in combine mode from earlier parameters.
    if (params.colorOperation == TEX_COMBINE_DEFAULT && params.alphaOperation == TEX_COMBINE_DEFAULT)
    {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        return;
    }

    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);

    // Combine mode covers colour and alpha together, so when just one of them has a custom
    // operation, the other is spelled out as previous result times texture, the same as plain
    // modulation.
    if (params.colorOperation == TEX_COMBINE_DEFAULT)
    {
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PREVIOUS);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_TEXTURE);
    }
    else
    {
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, TranslateGfxTexCombineOp(params.colorOperation));
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, TranslateGfxTexCombineArg(params.colorArg1));
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, TranslateGfxTexCombineArg(params.colorArg2));
    }

    if (params.alphaOperation == TEX_COMBINE_DEFAULT)
    {
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_PREVIOUS);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GL_TEXTURE);
    }
    else
    {
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, TranslateGfxTexCombineOp(params.alphaOperation));
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, TranslateGfxTexCombineArg(params.alphaArg1));
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, TranslateGfxTexCombineArg(params.alphaArg2));
    }
}

// Drawing ---------------------------------------------------------------------------

void CGLDevice::DrawPrimitive(PrimitiveType type, const Vertex* vertices, int count, Color color)
{
    // Sets the current colour for vertices that carry none. With lighting on, the material decides
    // the colour instead, unless colour tracking is enabled.
    glColor4fv(color.Array());
    DrawArrays(type, vertices, count, m_multitextureAvailable);
}

void CGLDevice::DrawPrimitive(PrimitiveType type, const VertexTex2* vertices, int count, Color color)
{
    glColor4fv(color.Array());
    DrawArrays(type, vertices, count, m_multitextureAvailable);
}

void CGLDevice::DrawPrimitive(PrimitiveType type, const VertexCol* vertices, int count)
{
    DrawArrays(type, vertices, count, m_multitextureAvailable);
}

// Runs between glNewList and glEndList. Array pointers are client state and are not recorded;
// glDrawArrays reads the vertices during compilation, so the list holds its own copy and the
// caller may free the array. The colour set here is recorded and replayed with each glCallList.
template<typename VertexType>
void CGLDevice::CompileVertices(PrimitiveType type, const VertexType* vertices, int count)
{
    // Display lists draw in white, like buffer objects; coloured vertices bring their own colours
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DrawArrays(type, vertices, count, m_multitextureAvailable);
}

// Makes a static buffer as a display list or as a buffer object and returns an id for the other
// static buffer calls. Either way the vertices are copied. The public overloads exist because a
// template member cannot be virtual and its body is visible in this file alone.
template<typename VertexType>
unsigned int CGLDevice::CreateStaticBufferImpl(PrimitiveType type, const VertexType* vertices, int count)
{
    if (!m_vboAvailable)
    {
        unsigned int list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        CompileVertices(type, vertices, count);
        glEndList();
        return list;
    }

    // The id comes from the device's own counter and is not the library's buffer name.
    // m_vboObjects maps it to that name and to what a draw needs: primitive, vertex kind and
    // count.
    unsigned int id = ++m_lastVboId;
    VboObjectInfo info;
    info.primitive = type;
    info.vertexKind = VertexKindOf(vertices);
    info.count = count;
    glGenBuffersARB(1, &info.buffer);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, info.buffer);
    glBufferDataARB(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(count) * sizeof(VertexType), vertices, GL_STATIC_DRAW_ARB);
    // Unbinding matters: while a buffer is bound, the addresses passed by DrawPrimitive would be
    // taken as offsets into it.
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    m_vboObjects[id] = info;
    return id;
}

// Replaces the contents under the same id, so holders of the id need no change. The primitive, the
// vertex kind and the count may all differ from before; an unknown id is ignored.
template<typename VertexType>
void CGLDevice::UpdateStaticBufferImpl(unsigned int id, PrimitiveType type, const VertexType* vertices, int count)
{
    if (!m_vboAvailable)
    {
        // Recompiling a name that is no list would make one the library may hand out again
        if (!glIsList(id))
            return;
        glNewList(id, GL_COMPILE);
        CompileVertices(type, vertices, count);
        glEndList();
        return;
    }

    auto it = m_vboObjects.find(id);
    if (it == m_vboObjects.end())
        return;
    VboObjectInfo& info = it->second;
    info.primitive = type;
    info.vertexKind = VertexKindOf(vertices);
    info.count = count;
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, info.buffer);
    // Specifies the whole store anew instead of overwriting a part, so a longer or shorter vertex
    // array is no problem.
    glBufferDataARB(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(count) * sizeof(VertexType), vertices, GL_STATIC_DRAW_ARB);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
}

unsigned int CGLDevice::CreateStaticBuffer(PrimitiveType type, const Vertex* vertices, int count)
{
    return CreateStaticBufferImpl(type, vertices, count);
}

unsigned int CGLDevice::CreateStaticBuffer(PrimitiveType type, const VertexTex2* vertices, int count)
{
    return CreateStaticBufferImpl(type, vertices, count);
}

unsigned int CGLDevice::CreateStaticBuffer(PrimitiveType type, const VertexCol* vertices, int count)
{
    return CreateStaticBufferImpl(type, vertices, count);
}

void CGLDevice::UpdateStaticBuffer(unsigned int id, PrimitiveType type, const Vertex* vertices, int count)
{
    UpdateStaticBufferImpl(id, type, vertices, count);
}

void CGLDevice::UpdateStaticBuffer(unsigned int id, PrimitiveType type, const VertexTex2* vertices, int count)
{
    UpdateStaticBufferImpl(id, type, vertices, count);
}

void CGLDevice::UpdateStaticBuffer(unsigned int id, PrimitiveType type, const VertexCol* vertices, int count)
{
    UpdateStaticBufferImpl(id, type, vertices, count);
}

// An unknown id draws nothing in either mode: glCallList ignores undefined lists, and the map
// lookup returns early.
void CGLDevice::DrawStaticBuffer(unsigned int id)
{
    if (!m_vboAvailable)
    {
        glCallList(id);
        return;
    }

    auto it = m_vboObjects.find(id);
    if (it == m_vboObjects.end())
        return;
    const VboObjectInfo& info = it->second;
    // Has to come before EnableArrays, whose null base turns the pointers into offsets within the
    // buffer bound at that time.
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, info.buffer);
    if (info.vertexKind != VERTEX_KIND_COL)
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);  // as the display lists are compiled
    EnableArrays(info.vertexKind, nullptr, m_multitextureAvailable);
    glDrawArrays(TranslateGfxPrimitive(info.primitive), 0, info.count);
    DisableArrays(info.vertexKind, m_multitextureAvailable);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
}

void CGLDevice::DestroyStaticBuffer(unsigned int id)
{
    if (!m_vboAvailable)
    {
        glDeleteLists(id, 1);
        return;
    }

    auto it = m_vboObjects.find(id);
    if (it == m_vboObjects.end())
        return;
    // The library's buffer goes before the map entry, as the entry holds its name. Removing the
    // entry makes later calls with this id harmless lookups that find nothing.
    glDeleteBuffersARB(1, &it->second.buffer);
    m_vboObjects.erase(it);
}

// Works from the stored matrices, so the centre is in the coordinates the current world matrix
// expects. CWater::DrawSurf sets an identity world matrix first, as its centres are world
// positions, and draws a strip only if the answer is FRUSTUM_SIDE_ALL.
int CGLDevice::ComputeSphereVisibility(const Math::Vector& center, float radius)
{
    return Gfx::ComputeSphereVisibility(m_projectionMat, m_viewMat, m_worldMat, center, radius);
}

// Render states -------------------------------------------------------------------------

namespace
{
// Covers the states that are a plain glEnable switch. Lighting and depth writing must be handled
// by the callers beforehand, as they are here; passing either one in would trigger the assertion.
GLenum CapabilityOf(RenderState state)
{
    switch (state)
    {
        case RENDER_STATE_BLENDING: return GL_BLEND;
        case RENDER_STATE_FOG: return GL_FOG;
        case RENDER_STATE_DEPTH_TEST: return GL_DEPTH_TEST;
        case RENDER_STATE_ALPHA_TEST: return GL_ALPHA_TEST;
        case RENDER_STATE_CULLING: return GL_CULL_FACE;
        default: MORVANE_ASSERT(false); return 0;
    }
}
} // namespace

void CGLDevice::SetRenderState(RenderState state, bool enabled)
{
    if (state == RENDER_STATE_LIGHTING)
    {
        // The flag is set before the positions are sent because UpdateModelviewMatrix reads it
        // too.
        m_lighting = enabled;
        if (enabled)
            glEnable(GL_LIGHTING);
        else
            glDisable(GL_LIGHTING);
        if (enabled)
        {
            // View changes made while lighting was off did not reach the lights, so all of them
            // get the current camera now.
            for (int index = 0; index < static_cast<int>(m_lights.size()); ++index)
                UpdateLightPosition(index);
        }
        return;
    }
    if (state == RENDER_STATE_DEPTH_WRITE)
    {
        // Depth writing is a mask in OpenGL, not a capability, hence its own branch here and in
        // GetRenderState.
        glDepthMask(enabled ? GL_TRUE : GL_FALSE);
        return;
    }

    GLenum capability = CapabilityOf(state);
    if (enabled)
        glEnable(capability);
    else
        glDisable(capability);
}

bool CGLDevice::GetRenderState(RenderState state)
{
    if (state == RENDER_STATE_LIGHTING)
        return m_lighting;
    if (state == RENDER_STATE_DEPTH_WRITE)
    {
        GLboolean mask = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        return mask == GL_TRUE;
    }
    // Asks the library, so the answer is right even if the state was changed outside this device;
    // lighting is the exception and comes from the flag.
    return glIsEnabled(CapabilityOf(state)) == GL_TRUE;
}

void CGLDevice::SetDepthTestFunc(CompFunc func)
{
    glDepthFunc(TranslateGfxCompFunc(func));
}

CompFunc CGLDevice::GetDepthTestFunc()
{
    GLint func = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    return TranslateGLCompFunc(static_cast<GLenum>(func));
}

void CGLDevice::SetDepthBias(float factor)
{
    glPolygonOffset(factor, 0.0f);
}

float CGLDevice::GetDepthBias()
{
    GLfloat factor = 0.0f;
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &factor);
    return factor;
}

void CGLDevice::SetAlphaTestFunc(CompFunc func, float refValue)
{
    // The library clamps the reference value to the range 0 to 1.
    glAlphaFunc(TranslateGfxCompFunc(func), refValue);
}

void CGLDevice::GetAlphaTestFunc(CompFunc& func, float& refValue)
{
    GLint glFunc = 0;
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &glFunc);
    func = TranslateGLCompFunc(static_cast<GLenum>(glFunc));
    glGetFloatv(GL_ALPHA_TEST_REF, &refValue);
}

void CGLDevice::SetBlendFunc(BlendFunc srcBlend, BlendFunc dstBlend)
{
    glBlendFunc(TranslateGfxBlendFunc(srcBlend), TranslateGfxBlendFunc(dstBlend));
}

void CGLDevice::GetBlendFunc(BlendFunc& srcBlend, BlendFunc& dstBlend)
{
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    srcBlend = TranslateGLBlendFunc(static_cast<GLenum>(src));
    dstBlend = TranslateGLBlendFunc(static_cast<GLenum>(dst));
}

void CGLDevice::SetClearColor(const Color& color)
{
    glClearColor(color.r, color.g, color.b, color.a);
}

Color CGLDevice::GetClearColor()
{
    Color color;
    glGetFloatv(GL_COLOR_CLEAR_VALUE, color.Array());
    return color;
}

void CGLDevice::SetGlobalAmbient(const Color& color)
{
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, color.Array());
}

Color CGLDevice::GetGlobalAmbient()
{
    Color color;
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, color.Array());
    return color;
}

void CGLDevice::SetFogParams(FogMode mode, const Color& color, float start, float end, float density)
{
    // All values are sent whatever the mode: linear fog uses start and end, the exponential modes
    // use the density, so the unused ones simply wait for a change of mode.
    glFogi(GL_FOG_MODE, TranslateGfxFogMode(mode));
    glFogf(GL_FOG_START, start);
    glFogf(GL_FOG_END, end);
    glFogf(GL_FOG_DENSITY, density);
    glFogfv(GL_FOG_COLOR, color.Array());
}

void CGLDevice::GetFogParams(FogMode& mode, Color& color, float& start, float& end, float& density)
{
    GLint glMode = 0;
    glGetIntegerv(GL_FOG_MODE, &glMode);
    mode = TranslateGLFogMode(static_cast<GLenum>(glMode));
    glGetFloatv(GL_FOG_START, &start);
    glGetFloatv(GL_FOG_END, &end);
    glGetFloatv(GL_FOG_DENSITY, &density);
    glGetFloatv(GL_FOG_COLOR, color.Array());
}

void CGLDevice::SetCullMode(CullMode mode)
{
    // Culling is steered by declaring which winding is the front, while the culled side itself is
    // not set anywhere in this file. Since materials apply to front faces, this choice affects
    // lighting too, even with culling off.
    glFrontFace(TranslateGfxCullMode(mode));
}

CullMode CGLDevice::GetCullMode()
{
    GLint mode = 0;
    glGetIntegerv(GL_FRONT_FACE, &mode);
    return TranslateGLCullMode(static_cast<GLenum>(mode));
}

void CGLDevice::SetShadeModel(ShadeModel model)
{
    glShadeModel(TranslateGfxShadeModel(model));
}

ShadeModel CGLDevice::GetShadeModel()
{
    GLint model = 0;
    glGetIntegerv(GL_SHADE_MODEL, &model);
    return TranslateGLShadeModel(static_cast<GLenum>(model));
}

void CGLDevice::SetFillMode(FillMode mode)
{
    glPolygonMode(GL_FRONT_AND_BACK, TranslateGfxFillMode(mode));
}

FillMode CGLDevice::GetFillMode()
{
    // The query writes two integers, so a single variable would be overrun. SetFillMode gives both
    // sides the same mode, which makes the first one enough.
    GLint modes[2] = { 0, 0 };  // front and back
    glGetIntegerv(GL_POLYGON_MODE, modes);
    return TranslateGLFillMode(static_cast<GLenum>(modes[0]));
}

std::vector<uint8_t> CGLDevice::GetFrameBufferPixels() const
{
    // The cast makes the product a size_t. An 800x600 frame has 480000 pixels and takes 1920000
    // bytes.
    const size_t count = static_cast<size_t>(m_config.size.x) * m_config.size.y;
    std::vector<uint8_t> pixels(count * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Rows arrive from the bottom up, as OpenGL counts them, so a picture file that starts at the
    // top needs them reversed. Read the frame before the buffers are swapped, because the back
    // buffer's contents are undefined afterwards.
    glReadPixels(0, 0, m_config.size.x, m_config.size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Alpha in the frame buffer is a leftover of blending, or missing altogether; 255 makes the
    // saved picture opaque.
    for (size_t i = 0; i < count; ++i)
        pixels[i * 4 + 3] = 255;
    return pixels;
}

Math::IntPoint CGLDevice::GetFrameBufferSize() const
{
    return m_config.size;
}

// Debugging -------------------------------------------------------------------------------

void CGLDevice::DebugHook()
{
    // Leaves just the current colour changed. The device's own draws are not affected, since they
    // set a colour or bring one per vertex.
    glColor3f(0.0f, 0.0f, 0.0f);
}

// Draws a coloured marker for each enabled light. The world matrix is saved and restored, but
// lighting, depth writes and blending are switched on at the end whatever they were before, so a
// caller that needs them off must set them again.
void CGLDevice::DebugLights()
{
    // Sizes of the markers, in world units
    const float DIRECTION_HALF_LENGTH = 100.0f;  // a directional light's line runs this far both ways
    const float DIRECTION_MIN_HEIGHT = 60.0f;    // its lower end is lifted above this height
    const float DIRECTION_LIFT_STEP = 10.0f;     // in steps of this
    const float ARROW_HEAD_LENGTH = 50.0f;       // length of the wide part at its + end
    const float CUBE_SIDE = 8.0f;                // point and spot light markers
    const float SPOT_LINE_LENGTH = 100.0f;       // a spot light's dotted line
    const float LINE_WIDTH = 3.0f;
    const float ARROW_HEAD_WIDTH = 10.0f;
    const GLint STIPPLE_FACTOR = 3;
    const GLushort STIPPLE_PATTERN = 0x00FF;

    Math::Matrix savedWorld = m_worldMat;
    SetTransform(TRANSFORM_WORLD, Math::Matrix());
    // The marker vertices have no normals, so lighting would replace their colours; without depth
    // writes the markers do not hide what is drawn after them.
    SetRenderState(RENDER_STATE_LIGHTING, false);
    SetRenderState(RENDER_STATE_DEPTH_WRITE, false);
    SetRenderState(RENDER_STATE_BLENDING, false);
    glLineWidth(LINE_WIDTH);

    auto line = [this](const Math::Vector& a, const Math::Vector& b, const Color& color) {
        VertexCol v[2] = { { a, color }, { b, color } };
        DrawPrimitive(PRIMITIVE_LINES, v, 2);
    };

    const int slots = static_cast<int>(m_lights.size());
    for (int i = 0; i < slots; ++i)
    {
        if (!m_lightsEnabled[i])
            continue;
        const Light& light = m_lights[i];
        // Spreads the hues over all slots, enabled or not, so a light keeps its colour when others
        // are switched: with 8 slots, light 2 has hue 0.25.
        Color color = HSV2RGB(ColorHSV(static_cast<float>(i) / static_cast<float>(slots), 1.0f, 1.0f));
        color.a = 1.0f;

        if (light.type == LIGHT_DIRECTIONAL)
        {
            Math::Vector direction = Math::Normalize(light.direction);
            // Directional lights have no place, so their lines pass near the origin, shifted by
            // one unit in z per slot to keep equal directions apart.
            Math::Vector center(0.0f, 0.0f, static_cast<float>(i));
            Math::Vector v1 = center - direction * DIRECTION_HALF_LENGTH;
            Math::Vector v2 = center + direction * DIRECTION_HALF_LENGTH;
            // Both ends move together, which keeps the direction. For a horizontal light v1.y
            // starts at 0 and reaches 60 after six steps, where the loop stops.
            while (v1.y < DIRECTION_MIN_HEIGHT)
            {
                v1.y += DIRECTION_LIFT_STEP;
                v2.y += DIRECTION_LIFT_STEP;
            }
            line(v1, v2, color);
            glLineWidth(ARROW_HEAD_WIDTH);
            line(v2 - direction * ARROW_HEAD_LENGTH, v2, color);
            glLineWidth(LINE_WIDTH);
        }
        else if (light.type == LIGHT_POINT)
        {
            const float h = CUBE_SIDE / 2.0f;
            const Math::Vector& p = light.position;
            // The three bits of a corner's number choose the sides in x, y and z: corner 5, binary
            // 101, is at +h, -h, +h.
            Math::Vector corners[8];
            for (int c = 0; c < 8; ++c)
                corners[c] = p + Math::Vector((c & 1) ? h : -h, (c & 2) ? h : -h, (c & 4) ? h : -h);
            for (int a = 0; a < 8; ++a)
            {
                // Setting one clear bit leads to the neighbour along that axis. Corner 5 has only
                // bit 2 clear and gives the edge to corner 7; over all corners this makes the
                // cube's 12 edges.
                for (int bit = 1; bit < 8; bit <<= 1)
                {
                    if ((a & bit) == 0)
                        line(corners[a], corners[a | bit], color);  // each edge once, from its lower corner
                }
            }
        }
        else if (light.type == LIGHT_SPOT)
        {
            const float h = CUBE_SIDE / 2.0f;
            const Math::Vector& p = light.position;
            Math::Vector square[4] = {
                p + Math::Vector(-h, 0.0f, -h), p + Math::Vector(h, 0.0f, -h),
                p + Math::Vector(h, 0.0f, h), p + Math::Vector(-h, 0.0f, h),
            };
            for (int c = 0; c < 4; ++c)
                line(square[c], square[(c + 1) % 4], color);

            // The pattern's low 8 bits are set and each bit covers 3 pixels, so the line shows 24
            // pixels drawn, then 24 left out.
            glLineStipple(STIPPLE_FACTOR, STIPPLE_PATTERN);
            glEnable(GL_LINE_STIPPLE);
            line(p, p + Math::Normalize(light.direction) * SPOT_LINE_LENGTH, color);
            glDisable(GL_LINE_STIPPLE);
        }
    }

    glLineWidth(1.0f);
    SetRenderState(RENDER_STATE_LIGHTING, true);
    SetRenderState(RENDER_STATE_DEPTH_WRITE, true);
    SetRenderState(RENDER_STATE_BLENDING, true);
    // Comes after lighting is back on, so the rebuild of the modelview matrix also sends the light
    // positions again.
    SetTransform(TRANSFORM_WORLD, savedWorld);
}

} // namespace Gfx
