// Statistics overlay (frame shares, triangles, frame rate) and the object dump for developers.
#include "graphics/engine/engine.h"

#include "graphics/engine/text.h"

#include "app/app.h"
#include "common/logger.h"

#include <algorithm>
#include <locale>
#include <sstream>

namespace Gfx
{

namespace
{

//! Font size of the overlay's lines
const float STATS_FONT_SIZE = 12.0f;
//! Lower-left corner and width of the overlay's box, in interface units
const float STATS_LEFT = 0.04f;
const float STATS_BOTTOM = 0.04f;
// An x coordinate, the box's right edge, so the box is 0.24 - 0.04 = 0.20 wide.
const float STATS_RIGHT = 0.24f;
//! Height of the box in lines: 15 lines and 3 gaps
const float STATS_LINES = 18.0f;

//! A share of the frame with two decimals, "0.25", whatever the locale
std::string Share(float value)
{
    std::ostringstream s;
    // The global locale could bring a decimal comma or digit grouping; the classic one keeps the
    // point.
    s.imbue(std::locale::classic());
    // With fixed set, the precision counts decimals, so 59.946 gives "59.95"; without it, 2 would
    // mean significant digits and give "60".
    s.setf(std::ios::fixed);
    s.precision(2);
    s << value;
    return s.str();
}

//! A vector as "[x, y, z]", each with 3 significant digits
std::string VectorText(const Math::Vector& v)
{
    std::ostringstream s;
    s.imbue(std::locale::classic());
    // Without the fixed flag this counts significant digits: 0.12345 gives 0.123, and 1234.5
    // switches to 1.23e+03.
    s.precision(3);
    s << "[" << v.x << ", " << v.y << ", " << v.z << "]";
    return s.str();
}

// Returns string literals, so the pointer stays valid for a %s argument and needs no freeing.
const char* BoolText(bool value)
{
    return value ? "true" : "false";
}

} // namespace

// Rebuilds the kept text from m_fps. DrawStats prints that text as it stands, so a new rate shows
// only after this call.
void CEngine::UpdateFpsText()
{
    m_fpsText = "FPS: " + Share(m_fps);
}

void CEngine::DrawStats()
{
    if (!m_showStats)
        return;

    // One ascent serves as the line pitch; the box height and every text position are multiples of
    // it.
    float height = m_text->GetAscent(FONT_SANS, STATS_FONT_SIZE);

    SetState(ENGINE_STATE_OPAQUE_COLOR);
    const Color black(0.0f, 0.0f, 0.0f, 0.0f);
    DrawColorRect(Math::Point(STATS_LEFT, STATS_BOTTOM), Math::Point(STATS_RIGHT, STATS_BOTTOM + STATS_LINES * height),
                  black, black);

    SetState(ENGINE_STATE_TEX_ALPHA);

    auto share = [this](PerformanceCounter counter) { return m_app->GetPerformanceCounterData(counter); };
    // What the named parts leave of the whole: 0.50 - 0.20 - 0.10 - 0.15 gives 0.05. The floor at
    // 0 keeps a negative share off the overlay when the parts add up to more than the whole.
    float otherUpdate = std::max(0.0f, share(PERF_FRAME_UPDATE) - share(PERF_ENGINE_UPDATE) -
                                           share(PERF_PARTICLE_UPDATE) - share(PERF_GAME_UPDATE));
    float otherRender = std::max(0.0f, share(PERF_FRAME_RENDER) - share(PERF_PARTICLE_RENDER) -
                                           share(PERF_WATER_RENDER) - share(PERF_TERRAIN_RENDER) -
                                           share(PERF_OBJECTS_RENDER) - share(PERF_UI_RENDER));

    // The first line sits one height below the box's top. The 14 steps between 15 lines plus 3
    // gaps make 17 heights, so the last line lands exactly on STATS_BOTTOM. Adding or removing a
    // line or gap means changing STATS_LINES too.
    Math::Point pos(STATS_LEFT, STATS_BOTTOM + (STATS_LINES - 1.0f) * height);
    // Captures pos by reference, so each call moves the next line down and the order of the calls
    // is the order on screen.
    auto line = [&](const std::string& text, bool gapAfter) {
        m_text->DrawText(text, FONT_SANS, STATS_FONT_SIZE, pos, 1.0f, TEXT_ALIGN_LEFT, 0, Color(1.0f, 1.0f, 1.0f, 1.0f));
        pos.y -= gapAfter ? 2.0f * height : height;
    };

    // The inner share reads a counter, the outer Share formats the number.
    line("Event processing: " + Share(share(PERF_EVENT_PROCESSING)), true);
    line("Frame update: " + Share(share(PERF_FRAME_UPDATE)), false);
    line("Engine update: " + Share(share(PERF_ENGINE_UPDATE)), false);
    line("Particle update: " + Share(share(PERF_PARTICLE_UPDATE)), false);
    line("Game update: " + Share(share(PERF_GAME_UPDATE)), false);
    line("Other update: " + Share(otherUpdate), true);
    line("Frame render: " + Share(share(PERF_FRAME_RENDER)), false);
    line("Particle render: " + Share(share(PERF_PARTICLE_RENDER)), false);
    line("Water render: " + Share(share(PERF_WATER_RENDER)), false);
    line("Terrain render: " + Share(share(PERF_TERRAIN_RENDER)), false);
    line("Objects render: " + Share(share(PERF_OBJECTS_RENDER)), false);
    line("UI render: " + Share(share(PERF_UI_RENDER)), false);
    line("Other render: " + Share(otherRender), true);
    line("Triangles: " + std::to_string(m_statisticTriangle), false);
    line(m_fpsText, false);
}

// Follows the object to its base object, then down through texture, detail and data tiers, only
// reading. It stops early where a link is absent or a slot is unused.
void CEngine::DebugObject(int objRank)
{
    CheckObjectRank(objRank);
    CLogger* log = GetLogger();
    const EngineObject& object = m_objects[objRank];

    log->Debug("Debug object: %d\n", objRank);
    if (!object.used)
    {
        log->Debug(" not used\n");
        return;
    }
    log->Debug(" baseObjRank = %d\n", object.baseObjRank);
    log->Debug(" visible = %s\n", BoolText(object.visible));
    log->Debug(" drawWorld = %s\n", BoolText(object.drawWorld));
    log->Debug(" drawFront = %s\n", BoolText(object.drawFront));
    log->Debug(" type = %d\n", static_cast<int>(object.type));
    log->Debug(" distance = %f\n", object.distance);
    log->Debug(" shadowRank = %d\n", object.shadowRank);
    log->Debug(" transparency = %f\n", object.transparency);
    log->Debug(" baseObj:\n");

    // -1 means no base object, so this test must come before the rank is checked and used as an
    // index.
    if (object.baseObjRank == -1)
    {
        log->Debug("  null\n");
        return;
    }
    CheckBaseObjectRank(object.baseObjRank);
    const EngineBaseObject& baseObject = m_baseObjects[object.baseObjRank];
    if (!baseObject.used)
    {
        log->Debug("  not used\n");
        return;
    }

    // The temporary string lives until the end of the full statement, so its c_str() is valid
    // throughout the call.
    log->Debug("  bboxMin: %s\n", VectorText(baseObject.bboxMin).c_str());
    log->Debug("  bboxMax: %s\n", VectorText(baseObject.bboxMax).c_str());
    log->Debug("  totalTriangles: %d\n", baseObject.totalTriangles);
    log->Debug("  radius: %f\n", baseObject.radius);

    // Each nested tier is logged one space deeper; a tier without children leaves just its own
    // lines.
    for (const EngineBaseObjTexTier& texTier : baseObject.texTiers)
    {
        log->Debug("  l2:\n");
        log->Debug("   tex1: %s (id: %u)\n", texTier.tex1Name.c_str(), texTier.tex1.id);
        log->Debug("   tex2: %s (id: %u)\n", texTier.tex2Name.c_str(), texTier.tex2.id);
        for (const EngineBaseObjLODTier& lodTier : texTier.lodTiers)
        {
            log->Debug("    l3:\n");
            log->Debug("     lodLevel: %d\n", static_cast<int>(lodTier.lodLevel));
            for (const EngineBaseObjDataTier& dataTier : lodTier.dataTiers)
            {
                log->Debug("     l4:\n");
                log->Debug("      type: %d\n", static_cast<int>(dataTier.type));
                log->Debug("      state: %d\n", dataTier.state);
                log->Debug("      staticBufferId: %u\n", dataTier.staticBufferId);
                log->Debug("      updateStaticBuffer: %s\n", BoolText(dataTier.updateStaticBuffer));
            }
        }
    }
}

} // namespace Gfx
