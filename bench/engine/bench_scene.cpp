// The engine's scene of the benchmark.
#include "bench_scene.h"

#include "app/gamedata.h"
#include "common/image.h"
#include "app/system.h"
#include "graphics/engine/lightmanager.h"
#include "graphics/engine/modelfile.h"
#include "graphics/engine/terrain.h"
#include "graphics/engine/text.h"
#include "graphics/engine/water.h"
#include "level/robotmain.h"

#include <GL/glew.h>
#include <SDL/SDL.h>

#include <algorithm>
#include <cmath>

namespace Bench
{

using namespace Gfx;

namespace
{

//! Distance between two neighbouring objects: the model is about 6 units long
const float OBJECT_SPACING = 10.0f;
//! Height of the lights' ring above the ground, and its radius
const float LIGHT_HEIGHT = 15.0f;
const float LIGHT_RING = 60.0f;
//! Glyphs of one line of the glyph row, and its font size and line step
const int GLYPHS_PER_LINE = 50;
const float GLYPH_SIZE = 10.0f;
const float GLYPH_LINE_STEP = 0.024f;

//! The test terrain of the data set: 20 tiles of 16 bricks of 10 units, seen to the view distance
const int TERRAIN_TILES = 20;
// A power of two: 1 << 4 gives the 16 bricks along a tile's side. Create uses the same shift to
// work out the terrain's extent, so both follow a change here.
const int TERRAIN_BRICK_POWER = 4;
const float TERRAIN_BRICK_SIZE = 10.0f;
const float TERRAIN_VISION = 1000.0f;
const float TERRAIN_HARDNESS = 0.5f;
//! The water's texture, made by the benchmark: a dark blue with lighter ripples
const char* const WATER_TEXTURE = "benchwater.png";
const int WATER_TEXTURE_SIDE = 64;

} // namespace

// Of every 25 particles one is a ray, one a fragment, one a track, and the other 22 go through
// CreateParticle. The result depends on the index alone, so a row with the same count asks for the
// same particles again.
void FillParticles(CParticle* particles, int count)
{
    // Rows of particles over the middle of the terrain, long-lived so that the pool stays full.
    const ParticleType kinds[] = { PARTI_1, PARTI_3, PARTI_5, PARTI_7, PARTI_12, PARTI_13, PARTI_26, PARTI_30,
                                   PARTI_47, PARTI_49, PARTI_52, PARTI_56, PARTI_59, PARTI_88, PARTI_90, PARTI_96,
                                   PARTI_101, PARTI_109, PARTI_122, PARTI_124 };
    const int kindCount = static_cast<int>(sizeof(kinds) / sizeof(kinds[0]));
    const float life = 100000.0f;
    // One small triangle shared by the fragments below: corners 1 and 2 lie 2 units along x and y,
    // and corner 0 stays as constructed.
    EngineTriangle fragment;
    fragment.triangle[1].coord = Math::Vector(2.0f, 0.0f, 0.0f);
    fragment.triangle[2].coord = Math::Vector(0.0f, 2.0f, 0.0f);
    fragment.tex1Name = "effect00.png";
    for (int i = 0; i < count; ++i)
    {
        // Sixty particles to a row, 4 units apart, with seven heights from 10 to 28. Particle 125
        // gets x = (5 - 30) * 4 = -100, y = 10 + 6 * 3 = 28 and z = 2 * 4 = 8.
        Math::Vector pos((i % 60 - 30) * 4.0f, 10.0f + (i % 7) * 3.0f, (i / 60) * 4.0f);
        switch (i % 25)
        {
            case 0:
                particles->CreateRay(pos, pos + Math::Vector(20.0f, 0.0f, 0.0f), PARTI_43, Math::Point(2.0f, 2.0f),
                                     life, PARTICLE_SHEET_WORLD);
                break;
            case 1:
                particles->CreateFrag(pos, Math::Vector(), &fragment, PARTI_22, life, 0.0f, 0.0f,
                                      PARTICLE_SHEET_WORLD);
                break;
            case 2:
                particles->CreateTrack(pos, Math::Vector(0.0f, 1.0f, 0.0f), Math::Point(1.0f, 1.0f), PARTI_71, life,
                                       0.0f, life, 1.0f);
                break;
            default:
                // The kind follows i, not a counter of its own, so the indices taken by the three
                // cases above are skipped in the cycle of 20. Over 100 particles each kind still
                // comes up four or five times.
                particles->CreateParticle(pos, Math::Vector(), Math::Point(2.0f, 2.0f), kinds[i % kindCount], life,
                                          0.0f, 0.0f, PARTICLE_SHEET_WORLD);
                break;
        }
    }
}

Camera BenchCamera()
{
    // The eye looks along +z and down, 170 units of drop over 280 forward. The object grid, the
    // light ring and the particle rows are laid out in that direction.
    return Camera{ Math::Vector(0.0f, 170.0f, -170.0f), Math::Vector(0.0f, 0.0f, 110.0f) };
}

// Fills the grid row by row, centred on x = 0 and growing away from the camera. The count must be
// at least 1, because the column count is a divisor; Build calls this just from its loop over the
// objects.
Math::Vector ObjectPosition(int i, int count)
{
    // The factor makes the grid somewhat wider than deep. For 100 objects, sqrt(125) = 11.18 gives
    // 12 columns, and object 13 stands in column 1 of row 1, at x = (1 - 5.5) * 10 = -45 and z =
    // 10.
    int columns = static_cast<int>(std::ceil(std::sqrt(count * 1.25f)));
    int column = i % columns;
    int row = i / columns;
    return Math::Vector((column - (columns - 1) / 2.0f) * OBJECT_SPACING, 0.0f, row * OBJECT_SPACING);
}

Math::Vector LightPosition(int i, int count)
{
    // Spreads the lights evenly round a ring centred at z = 90. With 4 lights, light 1 has an
    // angle of a quarter turn and comes to (0, 15, 150).
    float angle = 2.0f * Math::PI * i / count;
    return Math::Vector(LIGHT_RING * std::cos(angle), LIGHT_HEIGHT, 90.0f + LIGHT_RING * std::sin(angle));
}

std::vector<std::string> GlyphLines(int glyphs)
{
    std::vector<std::string> lines;
    // Lines are cut at 50 glyphs and the last takes the rest: 120 glyphs make lines of 50, 50 and
    // 20. Zero glyphs give no lines, which Draw takes as the sign that there is no text pass.
    for (int made = 0; made < glyphs; made += GLYPHS_PER_LINE)
    {
        std::string line;
        // The alphabet runs on across line ends, so the second line starts at glyph 50, with 50 %
        // 26 = 24, the letter y.
        for (int i = 0; i < GLYPHS_PER_LINE && made + i < glyphs; ++i)
            line += static_cast<char>('a' + (made + i) % 26);
        lines.push_back(line);
    }
    return lines;
}

bool LoadBenchModel(BenchModel& model, std::string& error)
{
    std::string path = GetGameData()->GetFilePath(DIR_MODELS, "bench300.mod");
    CModelFile file;
    if (path.empty() || !file.ReadModel(path))
    {
        error = "cannot read the bench model " + path;
        return false;
    }
    // The caller's model is replaced after a successful read, so a failure leaves its old contents
    // in place.
    model = BenchModel();
    for (const ModelTriangle& triangle : file.GetTriangles())
    {
        // Looked up anew for each triangle, because adding a part can move the vector's storage
        // and leave an older pointer dangling.
        BenchModel::Part* part = nullptr;
        for (BenchModel::Part& candidate : model.parts)
        {
            if (candidate.material == triangle.material && candidate.tex1Name == triangle.tex1Name &&
                candidate.tex2Name == triangle.tex2Name && candidate.state == triangle.state)
                part = &candidate;
        }
        // A part is added just when no existing one has the same material, textures and state, so
        // at most one candidate can match in the search above.
        if (part == nullptr)
        {
            model.parts.emplace_back();
            part = &model.parts.back();
            part->material = triangle.material;
            part->tex1Name = triangle.tex1Name;
            part->tex2Name = triangle.tex2Name;
            part->state = triangle.state;
        }
        // Vertices are not shared between triangles: a part holds three per triangle, as
        // ENGINE_TRIANGLES in Create expects.
        part->vertices.push_back(triangle.p1);
        part->vertices.push_back(triangle.p2);
        part->vertices.push_back(triangle.p3);
        ++model.triangles;
    }
    return true;
}

// The engine gets the counting device, which forwards to m_device; m_device is declared first and
// so exists before the wrapper and outlives it. The model is kept by reference and must live as
// long as the scene.
CEngineScene::CEngineScene(VboMode vboMode, const BenchModel& model)
    : m_app(new CBenchApplication()), m_device([vboMode] {
          GLDeviceConfig config;
          config.vboMode = vboMode;
          return config;
      }()),
      m_counting(&m_device), m_model(model)
{
    m_app->m_deviceConfig.size = Math::IntPoint(800, 600);
    m_app->m_mouseMode = MOUSE_MODE_NONE;
    m_engine.reset(new CEngine(m_app.get()));
    m_engine->SetDevice(&m_counting);
    m_main.reset(new CRobotMain(m_app.get(), false));
}

CEngineScene::~CEngineScene()
{
    // The teardown order matters: the controller goes before the engine it was made after, and the
    // engine is destroyed while the device it draws with still works.
    m_main.reset();
    m_engine->Destroy();
    m_engine.reset();
    m_device.Destroy();
}

bool CEngineScene::Create(std::string& error)
{
    // The device comes first because the engine's creation goes through it. On a failure the
    // method stops at that step, and the scene must not be built or drawn.
    if (!m_device.Create())
    {
        error = "the OpenGL device cannot be created";
        return false;
    }
    if (!m_engine->Create())
    {
        error = "the engine cannot be created";
        return false;
    }
    // The terrain of every 3D row, made as a scene makes it
    m_engine->DeleteAllObjects();
    // Borrowed from the controller, so the pointer is good for as long as m_main lives.
    m_terrain = m_main->GetTerrain();
    // The steps depend on their order, and the chain stops at the first that fails: the grid is
    // generated, then gets its relief and textures, and the engine objects are made from the
    // result.
    if (!m_terrain->Generate(TERRAIN_TILES, TERRAIN_BRICK_POWER, TERRAIN_BRICK_SIZE, TERRAIN_VISION, 1,
                             TERRAIN_HARDNESS) ||
        !m_terrain->LoadRelief("testrelief.png", 1.0f, true) ||
        !m_terrain->InitTextures("testground.png", { 0, 1, 2, 3 }, 2, 2) || !m_terrain->CreateObjects())
    {
        error = "the test terrain cannot be made";
        return false;
    }
    // The level under which half of the terrain's grid points lie
    std::vector<float> heights;
    // Half the side of the terrain: 20 * 16 * 10 / 2 = 1600 units.
    const float half = TERRAIN_TILES * (1 << TERRAIN_BRICK_POWER) * TERRAIN_BRICK_SIZE / 2.0f;
    // Samples one grid point in four along both axes, from -1600 to 1600 in steps of 40, which
    // makes 81 * 81 = 6561 heights.
    for (float z = -half; z <= half; z += TERRAIN_BRICK_SIZE * 4)
        for (float x = -half; x <= half; x += TERRAIN_BRICK_SIZE * 4)
            heights.push_back(m_terrain->GetFloorLevel(Math::Vector(x, 0.0f, z), true, false));
    // Puts the median in its sorted place without sorting the rest; the elements around it stay in
    // no particular order.
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    m_halfFloodLevel = heights[heights.size() / 2];

    CImage water(Math::IntPoint(WATER_TEXTURE_SIDE, WATER_TEXTURE_SIDE));
    for (int y = 0; y < WATER_TEXTURE_SIDE; ++y)
        for (int x = 0; x < WATER_TEXTURE_SIDE; ++x)
        {
            // The product of sine and cosine lies between -1 and 1, so the ripple runs from 0 to
            // 80, green from 40 to 80 and blue from 90 to 170, all within a byte. At (0, 0) the
            // ripple is 40 and the colour (20, 60, 130).
            int ripple = static_cast<int>(40.0f * (1.0f + std::sin(x * 0.4f) * std::cos(y * 0.3f)));
            water.SetPixelInt(Math::IntPoint(x, y), IntColor(20, 40 + ripple / 2, 90 + ripple, 255));
        }
    // Loaded under the name that Build later hands to the water, so this has to happen before the
    // first row with water.
    m_engine->LoadTexture(WATER_TEXTURE, &water);

    m_engine->SetBackground("", Color(0.35f, 0.55f, 0.9f, 0.0f), Color(0.8f, 0.85f, 0.9f, 0.0f));
    // The same colour as the second one of the background, so that distant ground fades into it.
    m_engine->SetFogColor(Color(0.8f, 0.85f, 0.9f, 0.0f));
    Camera camera = BenchCamera();
    m_engine->SetViewParams(camera.eye, camera.lookat, Math::Vector(0.0f, 1.0f, 0.0f), 0.0f);

    // The model's geometry goes to the engine once. The objects of the rows refer to it by this
    // rank, so building a row adds no triangles of its own.
    m_baseObject = m_engine->CreateBaseObject();
    for (const BenchModel::Part& part : m_model.parts)
        m_engine->AddBaseObjTriangles(m_baseObject, part.vertices, ENGINE_TRIANGLES, part.material, part.state,
                                      part.tex1Name, part.tex2Name, LOD_CONSTANT, false);
    return true;
}

void CEngineScene::Build(const Row& row)
{
    // The previous row is cleared first; otherwise its objects and lights would be drawn and
    // measured with the new ones. The base object stays.
    for (int object : m_objects)
        m_engine->DeleteObject(object);
    m_objects.clear();
    CLightManager* lights = m_engine->GetLightManager();
    lights->FlushLights();
    m_lights.clear();

    for (int i = 0; i < row.objects; ++i)
    {
        int object = m_engine->CreateObject();
        m_engine->SetObjectBaseRank(object, m_baseObject);
        m_engine->SetObjectType(object, ENGINE_OBJECT_FIXED);
        Math::Matrix transform;
        transform.LoadIdentity();
        Math::Vector pos = ObjectPosition(i, row.objects);
        // The grid gives height 0, so the ground's height at this spot is looked up to stand the
        // object on the terrain.
        pos.y = m_terrain->GetFloorLevel(pos);
        // Elements 12 to 14 hold the translation in a column-major matrix; the rest stays
        // identity, so the objects are neither turned nor scaled.
        transform.m[12] = pos.x;
        transform.m[13] = pos.y;
        transform.m[14] = pos.z;
        m_engine->SetObjectTransform(object, transform);
        m_objects.push_back(object);
    }

    // The sun of every scene, and the row's point lights
    Light sun;
    sun.type = LIGHT_DIRECTIONAL;
    sun.diffuse = Color(0.9f, 0.9f, 0.85f, 0.0f);
    sun.direction = Math::Vector(0.3f, -1.0f, 0.6f);
    int sunRank = lights->CreateLight(LIGHT_PRI_HIGH);
    lights->SetLight(sunRank, sun);
    lights->SetLightIntensity(sunRank, 1.0f);
    m_lights.push_back(sunRank);
    for (int i = 0; i < row.lights; ++i)
    {
        Light point;
        point.type = LIGHT_POINT;
        // Red cycles through three values and blue through four, so the colours repeat after 12
        // lights. Light 5 gets red 0.4 and blue 0.7.
        point.diffuse = Color(0.2f + 0.1f * (i % 3), 0.3f, 0.8f - 0.1f * (i % 4), 0.0f);
        point.position = LightPosition(i, row.lights);
        // LightPosition gives a height above the ground, so the floor is added: over ground at 20
        // the light hangs at 35.
        point.position.y += m_terrain->GetFloorLevel(point.position);
        point.attenuation0 = 1.0f;
        // With the constant term of 1, this linear term halves the light at 50 units: 1 / (1 +
        // 0.02 * 50).
        point.attenuation1 = 0.02f;
        int rank = lights->CreateLight(LIGHT_PRI_LOW);
        lights->SetLight(rank, point);
        lights->SetLightIntensity(rank, 1.0f);
        m_lights.push_back(rank);
    }
    lights->UpdateProgression(1.0f);

    CWater* water = m_engine->GetWater();
    if (row.water)
        water->Create(WATER_TT, WATER_TT, WATER_TEXTURE, Color(1.0f, 1.0f, 1.0f, 1.0f), Color(1.0f, 1.0f, 1.0f, 1.0f),
                      m_halfFloodLevel, 1.0f, Math::Vector(1.0f, 0.5f, 1.0f));
    else
        water->Flush();

    // Emptied before filling, so the long-lived particles of the previous row do not add to this
    // row's count.
    m_engine->GetParticle()->FlushParticle();
    FillParticles(m_engine->GetParticle(), row.particles);

    m_text = GlyphLines(row.glyphs);
    // A row with glyphs turns the world off, so its time is that of the text and not of the scene
    // behind it.
    m_engine->SetDrawWorld(row.glyphs == 0);

    m_engine->LoadAllTextures();
    m_engine->FrameUpdate();
}

void CEngineScene::Frame()
{
    // Spans of passes that this frame does not run are empty, as the main loop keeps them.
    m_app->ResetPerformanceCounters();
    m_app->StartPerformanceCounter(PERF_ALL);
    Draw();
    SDL_GL_SwapBuffers();
    // Waits until OpenGL has carried out the commands. Without it the PERF_ALL span could end
    // while the drawing is still queued.
    glFinish();
    m_app->StopPerformanceCounter(PERF_ALL);
    // Runs after the spans are closed; GetCounterShare reads the data this prepares.
    m_app->UpdatePerformanceCountersData();
}

std::vector<uint8_t> CEngineScene::Picture()
{
    // Read back without a swap in between, since a swap leaves the contents of the back buffer
    // undefined.
    Draw();
    return m_counting.GetFrameBufferPixels();
}

RawScene CEngineScene::Capture()
{
    m_counting.StartCapture();
    Draw();
    m_counting.StopCapture();
    SDL_GL_SwapBuffers();

    RawScene scene;
    scene.draws = m_counting.GetCapture();
    scene.buffers = m_counting.GetBufferVertices();
    // Read after the drawing, so these are the lights as the frame left them. Disabled slots are
    // skipped, and a light's place in the list need not be its device index.
    for (int index = 0; index < m_counting.GetMaxLightCount(); ++index)
    {
        if (m_counting.GetLightEnabled(index))
            scene.lights.push_back(m_counting.GetLight(index));
    }
    scene.clearColor = m_counting.GetClearColor();
    m_counting.GetFogParams(scene.fogMode, scene.fogColor, scene.fogStart, scene.fogEnd, scene.fogDensity);
    return scene;
}

void CEngineScene::Draw()
{
    // The update span closes before the render span opens, while the text span further down lies
    // inside the render span. A caller that wants fresh figures resets the counters first, as
    // Frame does.
    m_app->StartPerformanceCounter(PERF_ENGINE_UPDATE);
    m_engine->FrameUpdate();
    m_app->StopPerformanceCounter(PERF_ENGINE_UPDATE);

    m_app->StartPerformanceCounter(PERF_FRAME_RENDER);
    m_engine->Render();
    if (!m_text.empty())
    {
        // The glyphs are the interface pass of this row: their span replaces the engine's
        // (which drew nothing but the empty interface).
        m_app->StartPerformanceCounter(PERF_UI_RENDER);
        CText* text = m_engine->GetText();
        for (size_t line = 0; line < m_text.size(); ++line)
            text->DrawText(m_text[line], FONT_SANS, GLYPH_SIZE, Math::Point(0.02f, 0.97f - GLYPH_LINE_STEP * line),
                           1.0f, TEXT_ALIGN_LEFT, 0, Color(0.0f, 0.0f, 0.0f, 1.0f));
        m_app->StopPerformanceCounter(PERF_UI_RENDER);
    }
    m_app->StopPerformanceCounter(PERF_FRAME_RENDER);
}

} // namespace Bench
