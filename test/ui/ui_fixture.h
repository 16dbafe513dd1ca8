// Test bed of the interface toolkit: the engine on the recording device, event scripts that go
// through the application's queue as the main loop sends them, and readers of what was drawn.
#pragma once

#include "common/event.h"
#include "common/restext.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/text.h"
#include "ui/control.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace UiTest
{

// Events of a script ----------------------------------------------------------------------------

inline Event MouseMove(float x, float y)
{
    Event event(EVENT_MOUSE_MOVE);
    event.mousePos = Math::Point(x, y);
    return event;
}

inline Event MouseDown(float x, float y, int button = Ui::MOUSE_BUTTON_LEFT)
{
    Event event(EVENT_MOUSE_BUTTON_DOWN);
    event.mousePos = Math::Point(x, y);
    event.mouseButton.button = button;
    return event;
}

inline Event MouseUp(float x, float y, int button = Ui::MOUSE_BUTTON_LEFT)
{
    Event event(EVENT_MOUSE_BUTTON_UP);
    event.mousePos = Math::Point(x, y);
    event.mouseButton.button = button;
    return event;
}

inline Event Wheel(float x, float y, WheelDirection dir)
{
    Event event(EVENT_MOUSE_WHEEL);
    event.mousePos = Math::Point(x, y);
    event.mouseWheel.dir = dir;
    return event;
}

inline Event KeyDown(int key, int unicode = 0)
{
    Event event(EVENT_KEY_DOWN);
    event.key.virt = false;
    event.key.key = key;
    event.key.unicode = unicode;
    return event;
}

inline Event Frame(float rTime)
{
    Event event(EVENT_FRAME);
    event.rTime = rTime;
    return event;
}

//! The texture rectangle of a cell of an 8 x 8 control sheet, 1/512 inside its edges
struct CellUV
{
    Math::Point uv1, uv2;
};
inline CellUV Cell(int column, int row)
{
    const float inset = 1.0f / 512.0f;
    return { Math::Point(column / 8.0f + inset, row / 8.0f + inset),
             Math::Point((column + 1) / 8.0f - inset, (row + 1) / 8.0f - inset) };
}
inline CellUV CellOf(int cell)
{
    return Cell(cell % 8, cell / 8);
}

//! The screen rectangle and texture rectangle one drawn quad or strip covers
struct Box
{
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // screen, lower left and upper right
    float u1 = 0, v1 = 0, u2 = 0, v2 = 0;   // texture, smallest and largest
};

/**
 * The engine on the recording device with the fonts of the build tree. Events go to a handler
 * (a control or the container) and, like the main loop, every event the controls post comes
 * back to the same handler in the order posted, until the queue is empty.
 */
class UiFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializeRestext();
        ASSERT_TRUE(f.Create());
        queue = f.app.GetEventQueue();
        queue->Flush();
    }

    //! Sends the event and what the controls post in answer; the first result
    bool Send(const std::function<bool(const Event&)>& handler, const Event& event)
    {
        bool result = handler(event);
        Event next;
        int passes = 0;
        while (queue->GetEvent(next))
        {
            posted.push_back(next);
            handler(next);
            EXPECT_LT(++passes, 1000) << "the controls post without end";
            if (passes >= 1000)
                break;
        }
        return result;
    }

    //! Sends to one control
    bool Send(Ui::CControl& control, const Event& event)
    {
        return Send([&control](const Event& e) { return control.EventProcess(e); }, event);
    }

    //! How many posted events had the type
    int PostedCount(EventType type) const
    {
        int count = 0;
        for (const Event& e : posted)
            count += e.type == type ? 1 : 0;
        return count;
    }

    unsigned int TextureId(const std::string& name)
    {
        return f.engine.LoadTexture(name).id;
    }

    //! The boxes drawn since the last ClearCalls, in order, with the texture bound for each;
    //! the glyphs of texts are left out (they come from the fonts' pages)
    struct Drawn
    {
        Box box;
        unsigned int texture = 0;
        int vertexCount = 0;
        bool colored = false;   // untextured coloured vertices
        Gfx::Color color;       // their colour
    };
    std::vector<Drawn> DrawnBoxes()
    {
        std::vector<Drawn> result;
        for (const auto& p : f.device.GetDrawnPrimitives())
        {
            if (p.type != Gfx::PRIMITIVE_TRIANGLE_STRIP)
                continue;
            Drawn d;
            d.texture = p.textured ? p.texture : 0;
            if (!p.verticesCol.empty())
            {
                d.colored = true;
                d.color = p.verticesCol[0].color;
                d.vertexCount = static_cast<int>(p.verticesCol.size());
                d.box = Bounds(p.verticesCol);
                result.push_back(d);
                continue;
            }
            if (p.vertices.empty())
                continue;
            d.vertexCount = static_cast<int>(p.vertices.size());
            d.box = Bounds(p.vertices);
            result.push_back(d);
        }
        return result;
    }

    //! The drawn boxes that sample the texture, in order
    std::vector<Box> BoxesOf(const std::string& texture)
    {
        unsigned int id = TextureId(texture);
        std::vector<Box> result;
        for (const Drawn& d : DrawnBoxes())
            if (!d.colored && d.texture == id)
                result.push_back(d.box);
        return result;
    }

    float LineHeight(Gfx::FontType font = Gfx::FONT_SANS, float size = 12.0f)
    {
        return f.engine.GetText()->GetHeight(font, size);
    }

    RecordingEngine f;
    CEventQueue* queue = nullptr;
    std::vector<Event> posted;   // every event the controls posted, in order

private:
    template<class V>
    static Box Bounds(const std::vector<V>& vertices)
    {
        Box b;
        b.x1 = b.x2 = vertices[0].coord.x;
        b.y1 = b.y2 = vertices[0].coord.y;
        bool textured = HasTexCoord(vertices[0]);
        if (textured)
        {
            b.u1 = b.u2 = TexU(vertices[0]);
            b.v1 = b.v2 = TexV(vertices[0]);
        }
        for (const V& v : vertices)
        {
            b.x1 = std::min(b.x1, v.coord.x);
            b.x2 = std::max(b.x2, v.coord.x);
            b.y1 = std::min(b.y1, v.coord.y);
            b.y2 = std::max(b.y2, v.coord.y);
            if (textured)
            {
                b.u1 = std::min(b.u1, TexU(v));
                b.u2 = std::max(b.u2, TexU(v));
                b.v1 = std::min(b.v1, TexV(v));
                b.v2 = std::max(b.v2, TexV(v));
            }
        }
        return b;
    }
    static bool HasTexCoord(const Gfx::Vertex&) { return true; }
    static bool HasTexCoord(const Gfx::VertexCol&) { return false; }
    static float TexU(const Gfx::Vertex& v) { return v.texCoord.x; }
    static float TexV(const Gfx::Vertex& v) { return v.texCoord.y; }
    static float TexU(const Gfx::VertexCol&) { return 0.0f; }
    static float TexV(const Gfx::VertexCol&) { return 0.0f; }
};

//! The smallest box that covers all of them, on screen and in the texture
inline Box Union(const std::vector<Box>& boxes)
{
    Box all = boxes.empty() ? Box() : boxes[0];
    for (const Box& b : boxes)
    {
        all.x1 = std::min(all.x1, b.x1);
        all.y1 = std::min(all.y1, b.y1);
        all.x2 = std::max(all.x2, b.x2);
        all.y2 = std::max(all.y2, b.y2);
        all.u1 = std::min(all.u1, b.u1);
        all.v1 = std::min(all.v1, b.v1);
        all.u2 = std::max(all.u2, b.u2);
        all.v2 = std::max(all.v2, b.v2);
    }
    return all;
}

//! Expects a box to cover the screen rectangle and texture rectangle, within float rounding
inline ::testing::AssertionResult BoxIs(const Box& b, float x, float y, float w, float h, Math::Point uv1,
                                        Math::Point uv2, float tolerance = 1e-5f)
{
    const float got[] = { b.x1, b.y1, b.x2, b.y2, b.u1, b.v1, b.u2, b.v2 };
    const float want[] = { x, y, x + w, y + h, std::min(uv1.x, uv2.x), std::min(uv1.y, uv2.y),
                           std::max(uv1.x, uv2.x), std::max(uv1.y, uv2.y) };
    for (int i = 0; i < 8; ++i)
    {
        if (std::fabs(got[i] - want[i]) > tolerance)
        {
            return ::testing::AssertionFailure()
                   << "box (" << b.x1 << ", " << b.y1 << ")-(" << b.x2 << ", " << b.y2 << ") uv (" << b.u1 << ", "
                   << b.v1 << ")-(" << b.u2 << ", " << b.v2 << "), expected (" << want[0] << ", " << want[1] << ")-("
                   << want[2] << ", " << want[3] << ") uv (" << want[4] << ", " << want[5] << ")-(" << want[6]
                   << ", " << want[7] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult BoxIs(const Box& b, float x, float y, float w, float h, const CellUV& cell,
                                        float tolerance = 1e-5f)
{
    return BoxIs(b, x, y, w, h, cell.uv1, cell.uv2, tolerance);
}

} // namespace UiTest
