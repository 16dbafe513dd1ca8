// The device on fixed-function OpenGL, and the window configuration it is created with.
#pragma once

#include "graphics/core/device.h"

#include "math/intpoint.h"

#include <map>
#include <set>
#include <vector>

namespace Gfx
{

//! How static buffers are kept (command-line option "-vbo")
enum VboMode
{
    VBO_MODE_ENABLE = 0,   //!< "enable": vertex buffer objects
    VBO_MODE_DISABLE = 1,  //!< "disable": display lists
    VBO_MODE_AUTO = 2,     //!< "auto": buffer objects when the library has them
};

//! The window and device settings the application keeps and passes to the device
struct GLDeviceConfig
{
    Math::IntPoint size = Math::IntPoint(800, 600);  //!< window size in pixels: viewport and read-back size
    int bpp = 32;                   //!< colour depth in bits
    bool fullScreen = false;        //!< full-screen window
    bool resizable = true;          //!< the window may be resized
    bool doubleBuf = true;          //!< double buffering
    int redSize = 8;                //!< bits of red
    int greenSize = 8;              //!< bits of green
    int blueSize = 8;               //!< bits of blue
    int alphaSize = 8;              //!< bits of alpha
    int depthSize = 24;             //!< bits of depth
    bool hardwareAccel = true;      //!< ask for an accelerated visual
    VboMode vboMode = VBO_MODE_AUTO;  //!< how static buffers are kept

    //! Back to the values of a default-constructed configuration
    void LoadDefault() { *this = GLDeviceConfig(); }
};

//! A static buffer kept as a vertex buffer object
struct VboObjectInfo
{
    PrimitiveType primitive = PRIMITIVE_TRIANGLES;  //!< what the vertices draw
    unsigned int buffer = 0;   //!< the library's buffer name
    int vertexKind = 0;        //!< 0 Vertex, 1 VertexTex2, 2 VertexCol
    int count = 0;             //!< number of vertices
};

class CGLDevice : public CDevice
{
public:
    //! Copies the configuration; makes no library call
    explicit CGLDevice(const GLDeviceConfig& config);
    //! Frees the device's own tables only: Destroy has deleted the library's objects
    ~CGLDevice() override;

    //! After the window was re-created for a new video mode: Destroy, then Create on it
    void ConfigChanged(const GLDeviceConfig& newConfig);

    //! Static buffers as buffer objects (true) or display lists; decided by Create
    void SetUseVbo(bool useVbo);
    bool GetUseVbo() const;

    void DebugHook() override;
    void DebugLights() override;

    bool Create() override;
    void Destroy() override;

    void BeginScene() override;
    void EndScene() override;
    void Clear() override;

    void SetTransform(TransformType type, const Math::Matrix& matrix) override;
    const Math::Matrix& GetTransform(TransformType type) override;
    void MultiplyTransform(TransformType type, const Math::Matrix& matrix) override;

    void SetMaterial(const Material& material) override;
    const Material& GetMaterial() override;

    int GetMaxLightCount() override;
    void SetLight(int index, const Light& light) override;
    const Light& GetLight(int index) override;
    void SetLightEnabled(int index, bool enabled) override;
    bool GetLightEnabled(int index) override;

    Texture CreateTexture(CImage* image, const TextureCreateParams& params) override;
    Texture CreateTexture(ImageData* data, const TextureCreateParams& params) override;
    void DestroyTexture(const Texture& texture) override;
    void DestroyAllTextures() override;

    int GetMaxTextureStageCount() override;
    void SetTexture(int index, const Texture& texture) override;
    void SetTexture(int index, unsigned int textureId) override;
    Texture GetTexture(int index) override;
    void SetTextureEnabled(int index, bool enabled) override;
    bool GetTextureEnabled(int index) override;

    void SetTextureStageParams(int index, const TextureStageParams& params) override;
    TextureStageParams GetTextureStageParams(int index) override;
    void SetTextureStageWrap(int index, TexWrapMode wrapS, TexWrapMode wrapT) override;

    void DrawPrimitive(PrimitiveType type, const Vertex* vertices, int count, Color color) override;
    void DrawPrimitive(PrimitiveType type, const VertexTex2* vertices, int count, Color color) override;
    void DrawPrimitive(PrimitiveType type, const VertexCol* vertices, int count) override;

    unsigned int CreateStaticBuffer(PrimitiveType type, const Vertex* vertices, int count) override;
    unsigned int CreateStaticBuffer(PrimitiveType type, const VertexTex2* vertices, int count) override;
    unsigned int CreateStaticBuffer(PrimitiveType type, const VertexCol* vertices, int count) override;
    void UpdateStaticBuffer(unsigned int id, PrimitiveType type, const Vertex* vertices, int count) override;
    void UpdateStaticBuffer(unsigned int id, PrimitiveType type, const VertexTex2* vertices, int count) override;
    void UpdateStaticBuffer(unsigned int id, PrimitiveType type, const VertexCol* vertices, int count) override;
    void DrawStaticBuffer(unsigned int id) override;
    void DestroyStaticBuffer(unsigned int id) override;

    int ComputeSphereVisibility(const Math::Vector& center, float radius) override;

    void SetRenderState(RenderState state, bool enabled) override;
    bool GetRenderState(RenderState state) override;

    void SetDepthTestFunc(CompFunc func) override;
    CompFunc GetDepthTestFunc() override;

    void SetDepthBias(float factor) override;
    float GetDepthBias() override;

    void SetAlphaTestFunc(CompFunc func, float refValue) override;
    void GetAlphaTestFunc(CompFunc& func, float& refValue) override;

    void SetBlendFunc(BlendFunc srcBlend, BlendFunc dstBlend) override;
    void GetBlendFunc(BlendFunc& srcBlend, BlendFunc& dstBlend) override;

    void SetClearColor(const Color& color) override;
    Color GetClearColor() override;

    void SetGlobalAmbient(const Color& color) override;
    Color GetGlobalAmbient() override;

    void SetFogParams(FogMode mode, const Color& color, float start, float end, float density) override;
    void GetFogParams(FogMode& mode, Color& color, float& start, float& end, float& density) override;

    void SetCullMode(CullMode mode) override;
    CullMode GetCullMode() override;

    void SetShadeModel(ShadeModel model) override;
    ShadeModel GetShadeModel() override;

    void SetFillMode(FillMode mode) override;
    FillMode GetFillMode() override;

    std::vector<uint8_t> GetFrameBufferPixels() const override;
    Math::IntPoint GetFrameBufferSize() const override;

private:
    //! Re-applies the light's position and direction under the current view
    void UpdateLightPosition(int index);
    //! modelview := view x world, loaded under the z flip
    void UpdateModelviewMatrix();
    //! Applies the stage's wraps and combine parameters to its bound texture
    void UpdateTextureParams(int index);

    //! Makes the stage's texture unit active; false when the stage cannot reach the library
    //! (every stage but 0 without multitexturing)
    bool SelectStage(int index);
    //! Draws the vertices into the display list being compiled
    template<typename VertexType>
    void CompileVertices(PrimitiveType type, const VertexType* vertices, int count);
    //! Records a static buffer of either kind and uploads or compiles it
    template<typename VertexType>
    unsigned int CreateStaticBufferImpl(PrimitiveType type, const VertexType* vertices, int count);
    template<typename VertexType>
    void UpdateStaticBufferImpl(unsigned int id, PrimitiveType type, const VertexType* vertices, int count);

    GLDeviceConfig m_config;           // the window as created or last reconfigured
    Math::Matrix m_worldMat;           // world (object) matrix
    Math::Matrix m_viewMat;            // view matrix
    Math::Matrix m_modelviewMat;       // always view x world
    Math::Matrix m_projectionMat;      // projection matrix
    Material m_material;               // the material last set
    bool m_lighting = false;           // RENDER_STATE_LIGHTING is on

    std::vector<Light> m_lights;       // one per light slot of the library
    std::vector<bool> m_lightsEnabled; // whether each slot is on

    std::vector<Texture> m_currentTextures;               // the texture bound to each stage
    std::vector<bool> m_texturesEnabled;                  // whether each stage textures
    std::vector<TextureStageParams> m_textureStageParams; // combine parameters of each stage

    std::set<Texture> m_allTextures;   // every texture made and not yet destroyed

    bool m_extensionsDecided = false;  // the two flags below were decided by a Create
    bool m_multitextureAvailable = false;  // multitexture and combine extensions present
    bool m_vboAvailable = false;       // static buffers are buffer objects, not display lists

    std::map<unsigned int, VboObjectInfo> m_vboObjects;  // static buffers as buffer objects, by id
    unsigned int m_lastVboId = 0;      // the last buffer-object id handed out
};

} // namespace Gfx
