// A device that passes every call to another device and counts what a frame costs: triangles,
// draw calls and light settings.
#pragma once

#include "graphics/core/device.h"

#include <map>
#include <vector>

namespace Bench
{

//! What one frame asked of the device
struct FrameCounts
{
    long triangles = 0;  //!< triangles drawn, from the vertex counts of every drawing
    long drawCalls = 0;  //!< DrawPrimitive and DrawStaticBuffer calls
    long setLights = 0;  //!< SetLight calls
};

//! One drawing call with the state it drew in, as the raw renderer replays it
struct CapturedDraw
{
    unsigned int bufferId = 0;               //!< the static buffer drawn; 0 for vertices given
    Gfx::PrimitiveType type = Gfx::PRIMITIVE_TRIANGLES;  //!< what given vertices draw
    std::vector<Gfx::VertexTex2> vertices;   //!< the given vertices (second coordinates 0 for Gfx::Vertex)
    Gfx::Color color;                        //!< the call's colour
    Math::Matrix world, view, projection;    //!< the transforms at the time
    unsigned int texture = 0;                //!< the texture of stage 0; 0 none
    Gfx::Material material;                  //!< the material
    bool lighting = false, blending = false, fog = false, depthTest = false, depthWrite = false;
    bool alphaTest = false, culling = false;  //!< render states at the time
    Gfx::BlendFunc srcBlend = Gfx::BLEND_FACTOR_ONE, dstBlend = Gfx::BLEND_FACTOR_ZERO;  //!< blending
    Gfx::CullMode cullMode = Gfx::FRONT_FACE_CCW;  //!< front faces
};

//! The vertices a static buffer was made of
struct CapturedBuffer
{
    Gfx::PrimitiveType type = Gfx::PRIMITIVE_TRIANGLES;
    std::vector<Gfx::VertexTex2> vertices;
};

class CCountingDevice : public Gfx::CDevice
{
public:
    //! Not owned: the device that draws
    explicit CCountingDevice(Gfx::CDevice* device);

    //! The counts since the last reset
    const FrameCounts& GetCounts() const { return m_counts; }
    void ResetCounts() { m_counts = FrameCounts(); }

    //! Keeps every textured drawing from now on (coloured-vertex shapes, the sky, are left out)
    void StartCapture() { m_capture.clear(); m_capturing = true; }
    void StopCapture() { m_capturing = false; }
    const std::vector<CapturedDraw>& GetCapture() const { return m_capture; }
    //! The vertices of every static buffer made from textured vertices, by id
    const std::map<unsigned int, CapturedBuffer>& GetBufferVertices() const { return m_bufferVertices; }

    void DebugHook() override;
    void DebugLights() override;
    bool Create() override;
    void Destroy() override;
    void BeginScene() override;
    void EndScene() override;
    void Clear() override;
    void SetTransform(Gfx::TransformType type, const Math::Matrix& matrix) override;
    const Math::Matrix& GetTransform(Gfx::TransformType type) override;
    void MultiplyTransform(Gfx::TransformType type, const Math::Matrix& matrix) override;
    void SetMaterial(const Gfx::Material& material) override;
    const Gfx::Material& GetMaterial() override;
    int GetMaxLightCount() override;
    void SetLight(int index, const Gfx::Light& light) override;
    const Gfx::Light& GetLight(int index) override;
    void SetLightEnabled(int index, bool enabled) override;
    bool GetLightEnabled(int index) override;
    Gfx::Texture CreateTexture(CImage* image, const Gfx::TextureCreateParams& params) override;
    Gfx::Texture CreateTexture(ImageData* data, const Gfx::TextureCreateParams& params) override;
    void DestroyTexture(const Gfx::Texture& texture) override;
    void DestroyAllTextures() override;
    int GetMaxTextureStageCount() override;
    void SetTexture(int index, const Gfx::Texture& texture) override;
    void SetTexture(int index, unsigned int textureId) override;
    Gfx::Texture GetTexture(int index) override;
    void SetTextureEnabled(int index, bool enabled) override;
    bool GetTextureEnabled(int index) override;
    void SetTextureStageParams(int index, const Gfx::TextureStageParams& params) override;
    Gfx::TextureStageParams GetTextureStageParams(int index) override;
    void SetTextureStageWrap(int index, Gfx::TexWrapMode wrapS, Gfx::TexWrapMode wrapT) override;
    void DrawPrimitive(Gfx::PrimitiveType type, const Gfx::Vertex* vertices, int count, Gfx::Color color) override;
    void DrawPrimitive(Gfx::PrimitiveType type, const Gfx::VertexTex2* vertices, int count, Gfx::Color color) override;
    void DrawPrimitive(Gfx::PrimitiveType type, const Gfx::VertexCol* vertices, int count) override;
    unsigned int CreateStaticBuffer(Gfx::PrimitiveType type, const Gfx::Vertex* vertices, int count) override;
    unsigned int CreateStaticBuffer(Gfx::PrimitiveType type, const Gfx::VertexTex2* vertices, int count) override;
    unsigned int CreateStaticBuffer(Gfx::PrimitiveType type, const Gfx::VertexCol* vertices, int count) override;
    void UpdateStaticBuffer(unsigned int id, Gfx::PrimitiveType type, const Gfx::Vertex* vertices, int count) override;
    void UpdateStaticBuffer(unsigned int id, Gfx::PrimitiveType type, const Gfx::VertexTex2* vertices,
                            int count) override;
    void UpdateStaticBuffer(unsigned int id, Gfx::PrimitiveType type, const Gfx::VertexCol* vertices,
                            int count) override;
    void DrawStaticBuffer(unsigned int id) override;
    void DestroyStaticBuffer(unsigned int id) override;
    int ComputeSphereVisibility(const Math::Vector& center, float radius) override;
    void SetRenderState(Gfx::RenderState state, bool enabled) override;
    bool GetRenderState(Gfx::RenderState state) override;
    void SetDepthTestFunc(Gfx::CompFunc func) override;
    Gfx::CompFunc GetDepthTestFunc() override;
    void SetDepthBias(float factor) override;
    float GetDepthBias() override;
    void SetAlphaTestFunc(Gfx::CompFunc func, float refValue) override;
    void GetAlphaTestFunc(Gfx::CompFunc& func, float& refValue) override;
    void SetBlendFunc(Gfx::BlendFunc srcBlend, Gfx::BlendFunc dstBlend) override;
    void GetBlendFunc(Gfx::BlendFunc& srcBlend, Gfx::BlendFunc& dstBlend) override;
    void SetClearColor(const Gfx::Color& color) override;
    Gfx::Color GetClearColor() override;
    void SetGlobalAmbient(const Gfx::Color& color) override;
    Gfx::Color GetGlobalAmbient() override;
    void SetFogParams(Gfx::FogMode mode, const Gfx::Color& color, float start, float end, float density) override;
    void GetFogParams(Gfx::FogMode& mode, Gfx::Color& color, float& start, float& end, float& density) override;
    void SetCullMode(Gfx::CullMode mode) override;
    Gfx::CullMode GetCullMode() override;
    void SetShadeModel(Gfx::ShadeModel model) override;
    Gfx::ShadeModel GetShadeModel() override;
    void SetFillMode(Gfx::FillMode mode) override;
    Gfx::FillMode GetFillMode() override;
    std::vector<uint8_t> GetFrameBufferPixels() const override;
    Math::IntPoint GetFrameBufferSize() const override;

private:
    //! Counts one drawing of count vertices
    void CountDraw(Gfx::PrimitiveType type, int count);
    //! Keeps a drawing with the inner device's current state, while capturing
    void Capture(unsigned int bufferId, Gfx::PrimitiveType type, const Gfx::VertexTex2* vertices, int count,
                 Gfx::Color color);
    //! Keeps the vertices of a static buffer
    void KeepBuffer(unsigned int id, Gfx::PrimitiveType type, const Gfx::VertexTex2* vertices, int count);

    Gfx::CDevice* m_device;                   // the device that draws, not owned
    FrameCounts m_counts;                     // since the last reset
    struct BufferShape
    {
        Gfx::PrimitiveType type;              // what its vertices draw
        int count;                            // how many vertices
    };
    std::map<unsigned int, BufferShape> m_buffers;  // static buffers by id
    bool m_capturing = false;                 // drawings are kept
    std::vector<CapturedDraw> m_capture;      // since StartCapture
    std::map<unsigned int, CapturedBuffer> m_bufferVertices;  // textured static buffers by id
};

//! Triangles drawn by count vertices of a primitive
long TriangleCount(Gfx::PrimitiveType type, int count);

} // namespace Bench
