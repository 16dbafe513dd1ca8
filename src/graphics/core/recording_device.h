// A device that draws nothing and keeps the calls it received: engine logic is tested on it
// without a graphics context.
#pragma once

#include "graphics/core/device.h"

#include "math/intpoint.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Gfx
{

/**
 * Every call that is not a getter is kept, in order, as a text "Name(arguments)" with
 * enumerations by name, numbers in the shortest form and colours as "(r, g, b, a)", for
 * example "SetRenderState(RENDER_STATE_FOG, false)". Matrices, lights, materials and vertex
 * arrays are shown by kind only; their values are kept as state that the getters answer,
 * like the real device's.
 */
class CRecordingDevice : public CDevice
{
public:
    //! Default light slots and texture stages, what the software renderer of the tests offers
    static constexpr int DEFAULT_LIGHT_COUNT = 8;
    static constexpr int DEFAULT_STAGE_COUNT = 8;

    //! A static buffer as the device keeps it
    struct StaticBuffer
    {
        PrimitiveType type = PRIMITIVE_TRIANGLES;  //!< what the vertices draw
        std::vector<Vertex> vertices;              //!< the vertices when made from Gfx::Vertex
        std::vector<VertexTex2> verticesTex2;      //!< the vertices when made from Gfx::VertexTex2
        std::vector<VertexCol> verticesCol;        //!< the vertices when made from Gfx::VertexCol
    };

    //! One DrawPrimitive call with its vertices and the state it drew with
    struct DrawnPrimitive
    {
        PrimitiveType type = PRIMITIVE_TRIANGLES;  //!< what the vertices draw
        std::vector<Vertex> vertices;              //!< the vertices when given as Gfx::Vertex
        std::vector<VertexTex2> verticesTex2;      //!< the vertices when given as Gfx::VertexTex2
        std::vector<VertexCol> verticesCol;        //!< the vertices when given as Gfx::VertexCol
        Color color;                               //!< the one colour of the call (not for VertexCol)
        unsigned int texture = 0;                  //!< id bound to stage 0 at the time
        bool textured = false;                     //!< stage 0 textured at the time
        Math::Matrix world;                        //!< world matrix at the time
    };

    explicit CRecordingDevice(Math::IntPoint frameSize = Math::IntPoint(800, 600),
                              int lightCount = DEFAULT_LIGHT_COUNT, int stageCount = DEFAULT_STAGE_COUNT);
    ~CRecordingDevice() override;

    //! The calls received so far, oldest first
    const std::vector<std::string>& GetCalls() const;
    //! How many of the calls have this name (the text before "(")
    int CountCalls(const std::string& name) const;
    //! Clears the calls and the drawn primitives
    void ClearCalls();
    /**
     * With false the device keeps no call texts, drawn primitives, texture pixels or buffer
     * vertices from then on, only the state its getters answer and the ids it handed out: for
     * runs that never read the records back and would only grow them (the fuzz targets).
     */
    void SetKeepRecords(bool keep);
    //! Every DrawPrimitive call since the last ClearCalls, oldest first
    const std::vector<DrawnPrimitive>& GetDrawnPrimitives() const;

    //! The static buffer of an id, null when there is none
    const StaticBuffer* GetStaticBuffer(unsigned int id) const;
    int GetStaticBufferCount() const;
    //! Ids of the textures made and not yet destroyed
    const std::set<unsigned int>& GetLiveTextures() const;
    //! The pixels a live texture was made from, rows top first; null for an unknown id
    const std::vector<IntColor>* GetTexturePixels(unsigned int id) const;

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

    //! Nothing is drawn: an opaque black frame of the frame size
    std::vector<uint8_t> GetFrameBufferPixels() const override;
    Math::IntPoint GetFrameBufferSize() const override;

private:
    void Record(const std::string& name, const std::string& arguments = std::string());
    void CheckLight(int index) const;
    void CheckStage(int index) const;
    template<typename VertexType>
    void DrawVertices(PrimitiveType type, const VertexType* vertices, int count, Color color, const std::string& colorText);
    template<typename VertexType>
    unsigned int CreateBuffer(PrimitiveType type, const VertexType* vertices, int count);
    template<typename VertexType>
    void UpdateBuffer(unsigned int id, PrimitiveType type, const VertexType* vertices, int count);

    std::vector<std::string> m_calls;        // every call received but the getters, oldest first
    std::vector<DrawnPrimitive> m_drawn;     // every DrawPrimitive since the last ClearCalls
    bool m_keepRecords = true;               // calls, drawings, pixels and vertices are kept

    Math::IntPoint m_frameSize;              // size of the frame GetFrameBufferPixels gives
    int m_lightCount;                        // light slots after Create
    int m_stageCount;                        // texture stages after Create

    Math::Matrix m_matrices[TRANSFORM_TYPE_COUNT];  // world, view and projection
    Material m_material;                     // the material last set
    std::vector<Light> m_lights;             // one per light slot
    std::vector<bool> m_lightsEnabled;       // whether each slot is on
    std::vector<Texture> m_stageTextures;    // the texture bound to each stage
    std::vector<bool> m_stagesEnabled;       // whether each stage textures
    std::vector<TextureStageParams> m_stageParams;  // combine parameters of each stage
    std::set<unsigned int> m_liveTextures;   // textures made and not destroyed
    std::map<unsigned int, Texture> m_textures;  // their handles, by id
    std::map<unsigned int, std::vector<IntColor>> m_texturePixels;  // their pixels, by id
    unsigned int m_lastTextureId = 0;        // the last texture id handed out

    std::map<unsigned int, StaticBuffer> m_staticBuffers;  // static buffers by id
    unsigned int m_lastBufferId = 0;         // the last static buffer id handed out

    bool m_renderStates[RENDER_STATE_COUNT];  // each render state, off after construction
    CompFunc m_depthFunc = COMPARE_LESS;     // depth comparison
    float m_depthBias = 0.0f;                // polygon offset factor
    CompFunc m_alphaFunc = COMPARE_ALWAYS;   // alpha test comparison
    float m_alphaRef = 0.0f;                 // alpha test reference
    BlendFunc m_blendSrc = BLEND_FACTOR_ONE;   // source blend factor
    BlendFunc m_blendDst = BLEND_FACTOR_ZERO;  // destination blend factor
    Color m_clearColor;                      // colour of the clears
    Color m_globalAmbient = Color(0.2f, 0.2f, 0.2f, 1.0f);  // the library's default ambient light
    FogMode m_fogMode = FOG_MODE_EXP;        // fog equation
    Color m_fogColor;                        // fog colour
    float m_fogStart = 0.0f;                 // linear fog start
    float m_fogEnd = 1.0f;                   // linear fog end
    float m_fogDensity = 1.0f;               // exponential fog density
    CullMode m_cullMode = FRONT_FACE_CCW;    // front-face winding
    ShadeModel m_shadeModel = SHADE_MODEL_SMOOTH;  // shading
    FillMode m_fillMode = FILL_MODE_POLYGONS;  // polygon fill
};

} // namespace Gfx
