// The counting device: every call goes through to the device that draws.
#include "counting_device.h"

namespace Bench
{

using namespace Gfx;

// Separate triangles need three vertices each, and a strip gains one per vertex after the second:
// 7 vertices make 2 triangles or a strip of 5. A strip of fewer than 3 gives 0, as do the other
// primitive types.
long TriangleCount(PrimitiveType type, int count)
{
    switch (type)
    {
        case PRIMITIVE_TRIANGLES: return count / 3;
        case PRIMITIVE_TRIANGLE_STRIP: return count > 2 ? count - 2 : 0;
        default: return 0;
    }
}

// The inner device is borrowed and must outlive this one, as calls are forwarded to it without a
// check.
CCountingDevice::CCountingDevice(CDevice* device) : m_device(device)
{
}

// A drawing of lines or points adds no triangles but still counts as a draw call.
void CCountingDevice::CountDraw(PrimitiveType type, int count)
{
    m_counts.triangles += TriangleCount(type, count);
    ++m_counts.drawCalls;
}

// Takes a snapshot of the call and of the state it draws in, asking the inner device for that
// state because this class keeps no copy. The drawing methods call it before they forward the
// draw. Static buffers come with a null vertex pointer and their id; the vertices are then found
// in m_bufferVertices.
void CCountingDevice::Capture(unsigned int bufferId, PrimitiveType type, const VertexTex2* vertices, int count,
                              Color color)
{
    // Leaves before any copying, so that frames which are merely timed pay no more than this test.
    if (!m_capturing)
        return;
    CapturedDraw draw;
    draw.bufferId = bufferId;
    draw.type = type;
    // The vertices are copied because the array belongs to the caller and may be gone or changed
    // when the capture is read.
    if (vertices != nullptr)
        draw.vertices.assign(vertices, vertices + count);
    draw.color = color;
    draw.world = m_device->GetTransform(TRANSFORM_WORLD);
    draw.view = m_device->GetTransform(TRANSFORM_VIEW);
    draw.projection = m_device->GetTransform(TRANSFORM_PROJECTION);
    // Just stage 0 is recorded. A disabled stage gives 0 even if a texture is still bound to it,
    // since it would not show.
    draw.texture = m_device->GetTextureEnabled(0) ? m_device->GetTexture(0).id : 0;
    draw.material = m_device->GetMaterial();
    draw.lighting = m_device->GetRenderState(RENDER_STATE_LIGHTING);
    draw.blending = m_device->GetRenderState(RENDER_STATE_BLENDING);
    draw.fog = m_device->GetRenderState(RENDER_STATE_FOG);
    draw.depthTest = m_device->GetRenderState(RENDER_STATE_DEPTH_TEST);
    draw.depthWrite = m_device->GetRenderState(RENDER_STATE_DEPTH_WRITE);
    draw.alphaTest = m_device->GetRenderState(RENDER_STATE_ALPHA_TEST);
    draw.culling = m_device->GetRenderState(RENDER_STATE_CULLING);
    m_device->GetBlendFunc(draw.srcBlend, draw.dstBlend);
    draw.cullMode = m_device->GetCullMode();
    // Appended in the order of the calls, which a replay needs for blended drawings to come out
    // alike. Moving spares a second copy of the vertices.
    m_capture.push_back(std::move(draw));
}

// Runs whether or not a capture is on, since a buffer is usually made long before the frame that
// draws it. An id already known has its type and vertices replaced.
void CCountingDevice::KeepBuffer(unsigned int id, PrimitiveType type, const VertexTex2* vertices, int count)
{
    CapturedBuffer& buffer = m_bufferVertices[id];
    buffer.type = type;
    buffer.vertices.assign(vertices, vertices + count);
}

//! The vertices with second texture coordinates (0, 0)
static std::vector<VertexTex2> WithTex2(const Vertex* vertices, int count)
{
    // Brings plain vertices to the one format the capture stores, so captured draws and buffers
    // need no second vertex type. The result is a new vector, and the input is left alone.
    std::vector<VertexTex2> result;
    result.reserve(count);
    for (int i = 0; i < count; ++i)
        result.emplace_back(vertices[i]);
    return result;
}

// From here on, calls without bookkeeping go straight to the inner device. It holds the true
// state, so the getters, Capture and the engine agree on it.
void CCountingDevice::DebugHook() { m_device->DebugHook(); }
void CCountingDevice::DebugLights() { m_device->DebugLights(); }
bool CCountingDevice::Create() { return m_device->Create(); }
void CCountingDevice::Destroy() { m_device->Destroy(); }
void CCountingDevice::BeginScene() { m_device->BeginScene(); }
void CCountingDevice::EndScene() { m_device->EndScene(); }
void CCountingDevice::Clear() { m_device->Clear(); }

void CCountingDevice::SetTransform(TransformType type, const Math::Matrix& matrix)
{
    m_device->SetTransform(type, matrix);
}
// The reference points into the inner device, so a caller that needs the matrix past a later
// change has to copy it, as CapturedDraw does.
const Math::Matrix& CCountingDevice::GetTransform(TransformType type) { return m_device->GetTransform(type); }
void CCountingDevice::MultiplyTransform(TransformType type, const Math::Matrix& matrix)
{
    m_device->MultiplyTransform(type, matrix);
}

void CCountingDevice::SetMaterial(const Material& material) { m_device->SetMaterial(material); }
const Material& CCountingDevice::GetMaterial() { return m_device->GetMaterial(); }

int CCountingDevice::GetMaxLightCount() { return m_device->GetMaxLightCount(); }
// Counts the calls as they come, including one that sets the same light again. Switching a light
// on or off is not counted.
void CCountingDevice::SetLight(int index, const Light& light)
{
    ++m_counts.setLights;
    m_device->SetLight(index, light);
}
const Light& CCountingDevice::GetLight(int index) { return m_device->GetLight(index); }
void CCountingDevice::SetLightEnabled(int index, bool enabled) { m_device->SetLightEnabled(index, enabled); }
bool CCountingDevice::GetLightEnabled(int index) { return m_device->GetLightEnabled(index); }

// Textures live in the inner device and keep its ids, so an id in a captured draw can be used with
// that device directly.
Texture CCountingDevice::CreateTexture(CImage* image, const TextureCreateParams& params)
{
    return m_device->CreateTexture(image, params);
}
Texture CCountingDevice::CreateTexture(ImageData* data, const TextureCreateParams& params)
{
    return m_device->CreateTexture(data, params);
}
void CCountingDevice::DestroyTexture(const Texture& texture) { m_device->DestroyTexture(texture); }
void CCountingDevice::DestroyAllTextures() { m_device->DestroyAllTextures(); }
int CCountingDevice::GetMaxTextureStageCount() { return m_device->GetMaxTextureStageCount(); }
void CCountingDevice::SetTexture(int index, const Texture& texture) { m_device->SetTexture(index, texture); }
void CCountingDevice::SetTexture(int index, unsigned int textureId) { m_device->SetTexture(index, textureId); }
Texture CCountingDevice::GetTexture(int index) { return m_device->GetTexture(index); }
void CCountingDevice::SetTextureEnabled(int index, bool enabled) { m_device->SetTextureEnabled(index, enabled); }
bool CCountingDevice::GetTextureEnabled(int index) { return m_device->GetTextureEnabled(index); }
void CCountingDevice::SetTextureStageParams(int index, const TextureStageParams& params)
{
    m_device->SetTextureStageParams(index, params);
}
TextureStageParams CCountingDevice::GetTextureStageParams(int index) { return m_device->GetTextureStageParams(index); }
void CCountingDevice::SetTextureStageWrap(int index, TexWrapMode wrapS, TexWrapMode wrapT)
{
    m_device->SetTextureStageWrap(index, wrapS, wrapT);
}

// Counts, captures if asked, then draws. The counts go up whether or not a capture is running.
void CCountingDevice::DrawPrimitive(PrimitiveType type, const Vertex* vertices, int count, Color color)
{
    CountDraw(type, count);
    // Capture makes the same test, but testing here as well avoids converting the vertices in
    // frames that are not captured.
    if (m_capturing)
    {
        // Held in a local so that the pointer stays valid until Capture has copied the vertices.
        std::vector<VertexTex2> tex2 = WithTex2(vertices, count);
        Capture(0, type, tex2.data(), count, color);
    }
    m_device->DrawPrimitive(type, vertices, count, color);
}
void CCountingDevice::DrawPrimitive(PrimitiveType type, const VertexTex2* vertices, int count, Color color)
{
    CountDraw(type, count);
    // No conversion is needed for this vertex type, so Capture's own test is enough. The id 0
    // marks a draw that brings its vertices along.
    Capture(0, type, vertices, count, color);
    m_device->DrawPrimitive(type, vertices, count, color);
}
// Coloured vertices are counted but not captured, so the totals can exceed what a capture
// contains.
void CCountingDevice::DrawPrimitive(PrimitiveType type, const VertexCol* vertices, int count)
{
    CountDraw(type, count);
    m_device->DrawPrimitive(type, vertices, count);
}

// The inner device creates the buffer first, because its id is the key of both tables.
unsigned int CCountingDevice::CreateStaticBuffer(PrimitiveType type, const Vertex* vertices, int count)
{
    unsigned int id = m_device->CreateStaticBuffer(type, vertices, count);
    // DrawStaticBuffer receives nothing but an id, so the type and the vertex count are noted here
    // for counting later.
    m_buffers[id] = { type, count };
    // The converted vertices are a temporary that lives until the end of this statement, long
    // enough for KeepBuffer to copy them.
    KeepBuffer(id, type, WithTex2(vertices, count).data(), count);
    return id;
}
unsigned int CCountingDevice::CreateStaticBuffer(PrimitiveType type, const VertexTex2* vertices, int count)
{
    unsigned int id = m_device->CreateStaticBuffer(type, vertices, count);
    m_buffers[id] = { type, count };
    KeepBuffer(id, type, vertices, count);
    return id;
}
unsigned int CCountingDevice::CreateStaticBuffer(PrimitiveType type, const VertexCol* vertices, int count)
{
    unsigned int id = m_device->CreateStaticBuffer(type, vertices, count);
    // The shape alone is kept for coloured vertices. With no entry in m_bufferVertices, drawing
    // such a buffer is counted but not captured.
    m_buffers[id] = { type, count };
    return id;
}
void CCountingDevice::UpdateStaticBuffer(unsigned int id, PrimitiveType type, const Vertex* vertices, int count)
{
    // An update may change the type and the number of vertices, so the shape is replaced too;
    // otherwise later draws would be counted with the old size.
    m_buffers[id] = { type, count };
    KeepBuffer(id, type, WithTex2(vertices, count).data(), count);
    m_device->UpdateStaticBuffer(id, type, vertices, count);
}
void CCountingDevice::UpdateStaticBuffer(unsigned int id, PrimitiveType type, const VertexTex2* vertices, int count)
{
    m_buffers[id] = { type, count };
    // Keeps the copy in step with the device, so a capture taken after the update replays the new
    // vertices.
    KeepBuffer(id, type, vertices, count);
    m_device->UpdateStaticBuffer(id, type, vertices, count);
}
void CCountingDevice::UpdateStaticBuffer(unsigned int id, PrimitiveType type, const VertexCol* vertices, int count)
{
    m_buffers[id] = { type, count };
    m_device->UpdateStaticBuffer(id, type, vertices, count);
}
void CCountingDevice::DrawStaticBuffer(unsigned int id)
{
    // Looked up with find, as indexing would add an empty entry for an unknown id. Such a draw is
    // forwarded without being counted.
    auto buffer = m_buffers.find(id);
    if (buffer != m_buffers.end())
        CountDraw(buffer->second.type, buffer->second.count);
    // The type and colour passed here are fixed values; the buffer's real type stands in its
    // CapturedBuffer, found by the id. With no capture running the call returns at once.
    if (m_bufferVertices.count(id) != 0)
        Capture(id, PRIMITIVE_TRIANGLES, nullptr, 0, Color(1.0f, 1.0f, 1.0f, 1.0f));
    m_device->DrawStaticBuffer(id);
}
void CCountingDevice::DestroyStaticBuffer(unsigned int id)
{
    // Both tables drop the id, so a later buffer given the same number does not inherit the old
    // shape or vertices. Captured draws name their buffer by id, so its vertices have to be
    // fetched before this call.
    m_buffers.erase(id);
    m_bufferVertices.erase(id);
    m_device->DestroyStaticBuffer(id);
}

// The answer is the inner device's own, so the engine sees the same visibility as without the
// wrapper and the counts reflect its usual culling.
int CCountingDevice::ComputeSphereVisibility(const Math::Vector& center, float radius)
{
    return m_device->ComputeSphereVisibility(center, radius);
}

// State changes are not counted, but they have to reach the inner device before the next draw,
// because Capture reads the render states back from there.
void CCountingDevice::SetRenderState(RenderState state, bool enabled) { m_device->SetRenderState(state, enabled); }
bool CCountingDevice::GetRenderState(RenderState state) { return m_device->GetRenderState(state); }
void CCountingDevice::SetDepthTestFunc(CompFunc func) { m_device->SetDepthTestFunc(func); }
CompFunc CCountingDevice::GetDepthTestFunc() { return m_device->GetDepthTestFunc(); }
void CCountingDevice::SetDepthBias(float factor) { m_device->SetDepthBias(factor); }
float CCountingDevice::GetDepthBias() { return m_device->GetDepthBias(); }
void CCountingDevice::SetAlphaTestFunc(CompFunc func, float refValue) { m_device->SetAlphaTestFunc(func, refValue); }
void CCountingDevice::GetAlphaTestFunc(CompFunc& func, float& refValue) { m_device->GetAlphaTestFunc(func, refValue); }
void CCountingDevice::SetBlendFunc(BlendFunc srcBlend, BlendFunc dstBlend) { m_device->SetBlendFunc(srcBlend, dstBlend); }
// Fills the caller's two variables through the references; Capture uses the inner device's version
// to note the blending of a draw.
void CCountingDevice::GetBlendFunc(BlendFunc& srcBlend, BlendFunc& dstBlend)
{
    m_device->GetBlendFunc(srcBlend, dstBlend);
}
void CCountingDevice::SetClearColor(const Color& color) { m_device->SetClearColor(color); }
Color CCountingDevice::GetClearColor() { return m_device->GetClearColor(); }
void CCountingDevice::SetGlobalAmbient(const Color& color) { m_device->SetGlobalAmbient(color); }
Color CCountingDevice::GetGlobalAmbient() { return m_device->GetGlobalAmbient(); }
void CCountingDevice::SetFogParams(FogMode mode, const Color& color, float start, float end, float density)
{
    m_device->SetFogParams(mode, color, start, end, density);
}
// Passes the five outputs on by reference. CEngineScene::Capture calls this after the frame, and
// so gets the fog that was set last.
void CCountingDevice::GetFogParams(FogMode& mode, Color& color, float& start, float& end, float& density)
{
    m_device->GetFogParams(mode, color, start, end, density);
}
void CCountingDevice::SetCullMode(CullMode mode) { m_device->SetCullMode(mode); }
CullMode CCountingDevice::GetCullMode() { return m_device->GetCullMode(); }
void CCountingDevice::SetShadeModel(ShadeModel model) { m_device->SetShadeModel(model); }
ShadeModel CCountingDevice::GetShadeModel() { return m_device->GetShadeModel(); }
void CCountingDevice::SetFillMode(FillMode mode) { m_device->SetFillMode(mode); }
FillMode CCountingDevice::GetFillMode() { return m_device->GetFillMode(); }
// The pixels come from the device that draws, which lets CEngineScene::Picture read its frame
// through the wrapper.
std::vector<uint8_t> CCountingDevice::GetFrameBufferPixels() const { return m_device->GetFrameBufferPixels(); }
Math::IntPoint CCountingDevice::GetFrameBufferSize() const { return m_device->GetFrameBufferSize(); }

} // namespace Bench
