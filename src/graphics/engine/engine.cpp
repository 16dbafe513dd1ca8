// The engine's life cycle, its companions, the frame update and the drawing passes of a frame.
#include "graphics/engine/engine.h"

#include "graphics/engine/cloud.h"
#include "graphics/engine/lightmanager.h"
#include "graphics/engine/lightning.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/planet.h"
#include "graphics/engine/text.h"
#include "graphics/engine/water.h"

#include "app/app.h"
#include "app/pausemanager.h"
#include "app/system.h"
#include "common/event.h"
#include "common/image.h"
#include "common/logger.h"
#include "level/robotmain.h"
#include "ui/interface.h"

namespace Gfx
{

namespace
{

// SDL key symbols of the engine's debug keys
const int KEY_F10 = 291;  //!< dumps the dynamic lights once
const int KEY_F11 = 292;  //!< switches the device's light markers
// ProcessEvent consumes these three keys. F11 and F12 flip a switch on each press, while F10
// leaves a request that the next drawn 3D scene fulfils.
const int KEY_F12 = 293;  //!< switches the statistics overlay

//! The frame rate is measured over intervals longer than this, in seconds
const float FPS_INTERVAL = 1.0f;
//! Tint of the transparent pass: a fixed grey (68 / 255) in every channel
const float TRANSPARENT_GREY = 68.0f / 255.0f;

const Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);

//! The cursor table: icons of "mouse.png", their render states and hot spots (ORDER EngineMouseType)
struct MouseRow
{
    // The modes are plain ints here and the constructor casts them to EngineRenderState. An icon
    // of -1 marks a picture the cursor does not have, as for the shadow of the edit cursor or all
    // three of the none row.
    int icon1, icon2, iconShadow, mode1, mode2;
    float hotX, hotY;
};
// The constructor copies row n into the cursor whose enum value is n, so a new EngineMouseType
// needs its row at the same position as in the enum.
const MouseRow MOUSE_TABLE[] = {
    { 0, 1, 32, ENGINE_STATE_TEX_WHITE_CLEAR, ENGINE_STATE_TEX_BLACK_CLEAR, 1, 1 },     // normal
    { 2, 3, 33, ENGINE_STATE_TEX_WHITE_CLEAR, ENGINE_STATE_TEX_BLACK_CLEAR, 8, 12 },    // wait
    { 8, 9, -1, ENGINE_STATE_TEX_BLACK_CLEAR, ENGINE_STATE_TEX_WHITE_CLEAR, 6, 10 },    // edit
    { 4, 5, 34, ENGINE_STATE_TEX_WHITE_CLEAR, ENGINE_STATE_TEX_BLACK_CLEAR, 7, 2 },     // hand
    { 10, 11, -1, ENGINE_STATE_TEX_BLACK_CLEAR, ENGINE_STATE_TEX_WHITE_CLEAR, 10, 10 }, // cross
    { -1, -1, -1, ENGINE_STATE_DEFAULT, ENGINE_STATE_DEFAULT, 0, 0 },                   // none
    { 6, 7, 35, ENGINE_STATE_TEX_WHITE_CLEAR, ENGINE_STATE_TEX_BLACK_CLEAR, 10, 10 },   // forbidden
    { 20, 21, -1, ENGINE_STATE_TEX_BLACK_CLEAR, ENGINE_STATE_TEX_WHITE_CLEAR, 11, 11 }, // move
    { 14, 15, -1, ENGINE_STATE_TEX_BLACK_CLEAR, ENGINE_STATE_TEX_WHITE_CLEAR, 11, 5 },  // left-right border
    { 12, 13, -1, ENGINE_STATE_TEX_BLACK_CLEAR, ENGINE_STATE_TEX_WHITE_CLEAR, 5, 11 },  // bottom-top border
    { 16, 17, -1, ENGINE_STATE_TEX_BLACK_CLEAR, ENGINE_STATE_TEX_WHITE_CLEAR, 9, 9 },   // corner /
    { 18, 19, -1, ENGINE_STATE_TEX_BLACK_CLEAR, ENGINE_STATE_TEX_WHITE_CLEAR, 9, 9 },   // corner back-slash
    { 24, 25, 43, ENGINE_STATE_TEX_BLACK_CLEAR, ENGINE_STATE_TEX_WHITE_CLEAR, 2, 9 },   // scroll left
    { 26, 27, 44, ENGINE_STATE_TEX_BLACK_CLEAR, ENGINE_STATE_TEX_WHITE_CLEAR, 17, 9 },  // scroll right
    { 28, 29, 45, ENGINE_STATE_TEX_BLACK_CLEAR, ENGINE_STATE_TEX_WHITE_CLEAR, 9, 2 },   // scroll up
    { 30, 31, 46, ENGINE_STATE_TEX_BLACK_CLEAR, ENGINE_STATE_TEX_WHITE_CLEAR, 9, 17 },  // scroll down
    { 22, 23, -1, ENGINE_STATE_TEX_BLACK_CLEAR, ENGINE_STATE_TEX_WHITE_CLEAR, 15, 15 }, // target
};
// This catches a missing or surplus row at compile time, but not two rows that are swapped: the
// order has to be kept by hand.
static_assert(sizeof(MOUSE_TABLE) / sizeof(MOUSE_TABLE[0]) == ENGINE_MOUSE_COUNT, "one row per EngineMouseType");

//! Size of the cursor in interface units: 0.04 of the width, as high on a 4:3 window
const float MOUSE_WIDTH = 0.04f;
// Width and height are shares of different window sides, hence the 4/3. On an 800 x 600 window
// 0.04 * 800 and 0.0533 * 600 both give 32 pixels; on a wider window the cursor is stretched
// sideways.
const float MOUSE_HEIGHT = 0.04f * 4.0f / 3.0f;

} // namespace

// Life cycle ----------------------------------------------------------------------------------

CEngine::CEngine(CApplication* app) : m_app(app)
{
    // View distance, fog and ambient colour exist twice, and m_rankView picks the set in use. The
    // fog start is a share of the view distance: 0.75 of 1000 puts the fog between 750 and 1000.
    for (int rank = 0; rank < 2; ++rank)
    {
        m_ambientColor[rank] = Color(0.5f, 0.5f, 0.5f, 0.5f);
        m_fogColor[rank] = Color(1.0f, 1.0f, 1.0f, 1.0f);
        m_deepView[rank] = 1000.0f;
        m_fogStart[rank] = 0.75f;
    }

    m_defaultTexParams = TextureCreateParams{ true, TEX_PIXELS_AUTO, TEX_MIN_LINEAR_MIPMAP_LINEAR, TEX_MAG_LINEAR, false };
    m_terrainTexParams = TextureCreateParams{ false, TEX_PIXELS_AUTO, TEX_MIN_LINEAR, TEX_MAG_LINEAR, false };

    // Object ranks are indices into m_objects and start at 0, so -1 can match no object.
    for (int i = 0; i < HIGHLIGHT_RANK_COUNT; ++i)
        m_highlightRank[i] = -1;

    for (int type = 0; type < ENGINE_MOUSE_COUNT; ++type)
    {
        const MouseRow& row = MOUSE_TABLE[type];
        EngineMouse& mouse = m_mice[type];
        mouse.icon1 = row.icon1;
        mouse.icon2 = row.icon2;
        mouse.iconShadow = row.iconShadow;
        mouse.mode1 = static_cast<EngineRenderState>(row.mode1);
        mouse.mode2 = static_cast<EngineRenderState>(row.mode2);
        mouse.hotPoint = Math::Point(row.hotX, row.hotY);
    }
    m_mouseSize = Math::Point(MOUSE_WIDTH, MOUSE_HEIGHT);

    CSystemUtils* system = GetSystemUtils();
    // The stamps are allocated here and released in the destructor; Create merely sets them to the
    // current time. They must exist before the first FrameUpdate.
    m_lastFrameTime = system->CreateTimeStamp();
    m_currentFrameTime = system->CreateTimeStamp();
}

// Works whether or not Destroy ran before: resetting an empty pointer does nothing, so deleting
// the companions a second time is harmless.
CEngine::~CEngine()
{
    // Companions first: their destructors may still ask the engine for services.
    DeleteCompanions();
    // The pause manager ends with the engine: nothing asks it afterwards, and a new engine
    // (in tests, or a restarted engine) can make its own.
    m_pause.reset();

    CSystemUtils* system = GetSystemUtils();
    system->DestroyTimeStamp(m_lastFrameTime);
    system->DestroyTimeStamp(m_currentFrameTime);
}

// Call this before Create, which configures the device at once and passes the pointer on to the
// light manager, the particles and the text. A later call changes the engine's own pointer but not
// the ones they were given. The engine's destructor does not delete the device.
void CEngine::SetDevice(CDevice* device)
{
    m_device = device;
}

CDevice* CEngine::GetDevice()
{
    return m_device;
}

// Makes the companions, then sets up the device and the interface matrices. It has to succeed
// before FrameUpdate and Render, which use the companions without a null check. After a failure
// the companions made so far stay until Destroy or the destructor removes them.
bool CEngine::Create()
{
    m_size = m_app->GetVideoConfig().size;

    m_lightMan.reset(new CLightManager(this));
    m_text.reset(new CText(this));
    m_particle.reset(new CParticle(this));
    m_water.reset(new CWater(this));
    m_cloud.reset(new CCloud(this));
    m_lightning.reset(new CLightning(this));
    m_planet.reset(new CPlanet(this));
    m_pause.reset(new CPauseManager());

    // These three are handed the device directly. The clouds instead ask the engine for it each
    // time they draw.
    m_lightMan->SetDevice(m_device);
    m_particle->SetDevice(m_device);
    m_text->SetDevice(m_device);

    if (!m_text->Create())
    {
        GetLogger()->Error("Error creating CText: %s\n", m_text->GetError().c_str());
        return false;
    }

    m_device->SetClearColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    m_device->SetShadeModel(SHADE_MODEL_SMOOTH);
    m_device->SetFillMode(FILL_MODE_POLYGONS);

    SetFocus(m_focus);

    // The interface projection maps coordinates from 0 to 1 onto the device's -1 to 1 by x' = 2x -
    // 1, and y likewise: 0 gives -1, 0.5 gives 0 and 1 gives 1. Elements 12 and 13 hold the shift
    // of -1. The 1 in element 15 keeps w at 1, so there is no perspective.
    m_matWorldInterface.LoadIdentity();
    m_matViewInterface.LoadIdentity();
    m_matProjInterface.LoadZero();
    m_matProjInterface.m[0] = 2.0f;
    m_matProjInterface.m[5] = 2.0f;
    m_matProjInterface.m[10] = -1.0f;
    m_matProjInterface.m[12] = -1.0f;
    m_matProjInterface.m[13] = -1.0f;
    m_matProjInterface.m[14] = 0.0f;
    m_matProjInterface.m[15] = 1.0f;

    LoadMouseTexture();

    CSystemUtils* system = GetSystemUtils();
    // Both stamps start at the same moment, so the first frame rate interval is measured from here
    // and not from an unset stamp.
    system->GetCurrentTimeStamp(m_lastFrameTime);
    system->GetCurrentTimeStamp(m_currentFrameTime);
    return true;
}

// The text needs its own Destroy while it still exists, so that comes before the companions are
// deleted. The null test allows a call before Create or a second call. The pause manager survives
// until the engine's destructor.
void CEngine::Destroy()
{
    if (m_text != nullptr)
        m_text->Destroy();
    DeleteCompanions();
}

// Each pointer becomes null as its companion goes, so a destructor that asks the engine for a
// companion deleted earlier in this order gets null. The particles, for example, no longer find
// the light manager.
void CEngine::DeleteCompanions()
{
    m_lightMan.reset();
    m_text.reset();
    m_particle.reset();
    m_water.reset();
    m_cloud.reset();
    m_lightning.reset();
    m_planet.reset();
}

// Accessors -------------------------------------------------------------------------------------

CText* CEngine::GetText() { return m_text.get(); }
// The companions' getters return null before Create and after Destroy. The engine keeps ownership,
// so callers must not delete what they get.
CLightManager* CEngine::GetLightManager() { return m_lightMan.get(); }
CParticle* CEngine::GetParticle() { return m_particle.get(); }
CWater* CEngine::GetWater() { return m_water.get(); }
CLightning* CEngine::GetLightning() { return m_lightning.get(); }
CPlanet* CEngine::GetPlanet() { return m_planet.get(); }
CCloud* CEngine::GetCloud() { return m_cloud.get(); }
// Unlike the companions, the terrain is a pointer set from outside, and DeleteCompanions leaves it
// alone.
CTerrain* CEngine::GetTerrain() { return m_terrain; }
void CEngine::SetTerrain(CTerrain* terrain) { m_terrain = terrain; }

// Without a pause manager, as before Create, the game counts as running.
bool CEngine::GetPause()
{
    return m_pause != nullptr && m_pause->GetPause();
}

void CEngine::SetMovieLock(bool lock) { m_movieLock = lock; }
bool CEngine::GetMovieLock() { return m_movieLock; }
void CEngine::SetShowStats(bool show) { m_showStats = show; }
bool CEngine::GetShowStats() { return m_showStats; }
void CEngine::SetRenderEnable(bool enable) { m_render = enable; }
Math::IntPoint CEngine::GetWindowSize() { return m_size; }
void CEngine::AddStatisticTriangle(int count) { m_statisticTriangle += count; }
int CEngine::GetStatisticTriangle() { return m_statisticTriangle; }

Math::Point CEngine::WindowToInterfaceCoords(Math::IntPoint pos)
{
    // Window y runs down and interface y runs up, hence the 1 - y. In an 800 x 600 window the
    // pixel (200, 150) becomes (0.25, 0.75). The casts prevent an integer division, which would
    // give 0 for every position inside the window.
    return Math::Point(static_cast<float>(pos.x) / m_size.x, 1.0f - static_cast<float>(pos.y) / m_size.y);
}

Math::IntPoint CEngine::InterfaceToWindowCoords(Math::Point pos)
{
    // The y axis is flipped before the cut to whole pixels, and fractions are dropped, not
    // rounded: at a width of 800, x = 0.3334 gives 266. An x of 1.0 gives 800, one past the last
    // pixel column.
    return Math::IntPoint(static_cast<int>(pos.x * m_size.x), static_cast<int>((1.0f - pos.y) * m_size.y));
}

Math::Point CEngine::WindowToInterfaceSize(Math::IntPoint size)
{
    // A size has no origin, so y is not flipped here: 200 x 150 pixels in an 800 x 600 window are
    // (0.25, 0.25).
    return Math::Point(static_cast<float>(size.x) / m_size.x, static_cast<float>(size.y) / m_size.y);
}

Math::IntPoint CEngine::InterfaceToWindowSize(Math::Point size)
{
    // Truncation can turn a tiny size into nothing: 0.001 of an 800 pixel width is 0.8 and becomes
    // 0.
    return Math::IntPoint(static_cast<int>(size.x * m_size.x), static_cast<int>(size.y * m_size.y));
}

// Events and frame update --------------------------------------------------------------------

bool CEngine::ProcessEvent(const Event& event)
{
    // The result is false for the three debug keys and true for everything else, including other
    // keys.
    if (event.type != EVENT_KEY_DOWN)
        return true;
    switch (event.key.key)
    {
        case KEY_F12: m_showStats = !m_showStats; return false;
        case KEY_F11: m_debugLights = !m_debugLights; return false;
        // This is a request, not a switch. Draw3DScene clears it after one dump, so while the
        // world is not drawn it stays pending.
        case KEY_F10: m_debugDumpLights = true; return false;
        default: return true;
    }
}

void CEngine::FrameUpdate()
{
    CSystemUtils* system = GetSystemUtils();
    // Counts the calls since the last measurement. The stamp in m_lastFrameTime moves only when an
    // interval ends, so the seconds below grow over many frames.
    ++m_fpsCounter;
    system->GetCurrentTimeStamp(m_currentFrameTime);
    float seconds = system->TimeStampDiff(m_lastFrameTime, m_currentFrameTime, TIME_UNIT_SECONDS);
    if (seconds > FPS_INTERVAL)
    {
        // The stamp's value is copied, which leaves two separate stamps for the destructor to
        // release. Dividing by the measured time and not by one second keeps the rate right when
        // the interval overshoots: 61 frames in 1.02 seconds give 59.8.
        system->CopyTimeStamp(m_lastFrameTime, m_currentFrameTime);
        m_fps = m_fpsCounter / seconds;
        m_fpsCounter = 0;
        if (m_showStats)
            UpdateFpsText();
    }

    // The animation steps use the application's relative time, independent of the time stamps
    // above that serve the frame rate.
    float rTime = m_app->GetRelTime();
    m_lightMan->UpdateProgression(rTime);

    m_app->StartPerformanceCounter(PERF_PARTICLE_UPDATE);
    m_particle->FrameParticle(rTime);
    m_app->StopPerformanceCounter(PERF_PARTICLE_UPDATE);

    ComputeDistance();
    UpdateGeometry();
    UpdateStaticBuffers();

    m_highlightTime = m_app->GetAbsTime();
    UpdateGroundMark(rTime);
}

// Frame ------------------------------------------------------------------------------------------

void CEngine::Render()
{
    // With rendering off no scene is begun and the triangle count of the last drawn frame remains.
    if (!m_render)
        return;

    // No real state is -1 and no real colour has a red of -1, so the first state set in this frame
    // cannot be mistaken for one already active.
    m_lastState = -1;
    m_lastColor = Color(-1.0f, 0.0f, 0.0f, 0.0f);
    m_lastMaterial = Material();
    // The count restarts here and grows through DrawObject and AddStatisticTriangle. Between
    // frames it therefore holds the total of the last rendered frame.
    m_statisticTriangle = 0;

    // The lights are brought up to date once per frame, before the passes select them per object
    // type with UpdateDeviceLights.
    m_lightMan->UpdateLights();

    // Level 0 is the clouds' own sign for no clouds: their Draw also returns at once then.
    bool clouds = m_skyMode && m_cloud->GetLevel() != 0.0f;
    m_device->SetClearColor(clouds ? m_backgroundCloudDown : m_backgroundColorDown);
    m_device->BeginScene();

    if (m_drawWorld)
        Draw3DScene();

    m_app->StartPerformanceCounter(PERF_UI_RENDER);
    DrawInterface();
    m_app->StopPerformanceCounter(PERF_UI_RENDER);

    m_device->EndScene();
}

// Sets the fog of the current view rank. It has to be called again after drawing that used another
// fog, such as the cloud sheet, whose fog is fitted to its own size.
void CEngine::SetSceneFog()
{
    float end = m_deepView[m_rankView];
    float start = end * m_fogStart[m_rankView];
    m_device->SetFogParams(FOG_MODE_LINEAR, m_fogColor[m_rankView], start, end, 1.0f);
}

void CEngine::Draw3DScene()
{
    if (m_groundSpotVisible)
        UpdateGroundSpotTextures();

    // The sky comes first so that the ground and the objects cover it.
    DrawBackground();
    if (m_planetMode)
        DrawPlanet();
    if (m_skyMode)
        m_cloud->Draw();

    // The scene's states, fog and matrices are set after the sky passes because those leave their
    // own behind: the clouds replace the fog range and the world matrix. The world matrix is
    // missing here because DrawEngineObject sets it for each object.
    m_device->SetRenderState(RENDER_STATE_DEPTH_TEST, true);
    m_device->SetRenderState(RENDER_STATE_LIGHTING, true);
    m_device->SetRenderState(RENDER_STATE_FOG, true);
    SetSceneFog();
    m_device->SetTransform(TRANSFORM_PROJECTION, m_matProj);
    m_device->SetTransform(TRANSFORM_VIEW, m_matView);

    // The water is drawn in two parts: this one before the ground, and the surface further down
    // after the ground and the objects.
    if (m_waterMode)
        m_water->DrawBack();

    // The ground is drawn whatever the shadow setting: that setting switches only the shadows,
    // which are drawn after the ground.
    m_app->StartPerformanceCounter(PERF_TERRAIN_RENDER);
    // All terrain tiles share one type, so their lights are selected once and the loop passes
    // false to keep DrawEngineObject from selecting them again for each tile.
    m_lightMan->UpdateDeviceLights(ENGINE_OBJECT_TERRAIN);
    for (int objRank = 0; objRank < static_cast<int>(m_objects.size()); ++objRank)
    {
        const EngineObject& object = m_objects[objRank];
        if (object.used && object.type == ENGINE_OBJECT_TERRAIN && object.drawWorld)
            DrawEngineObject(objRank, false);
    }
    // Shadows go between the ground and the objects: they darken the ground, and the objects are
    // then drawn over them.
    if (m_shadowVisible)
        DrawShadow();
    m_app->StopPerformanceCounter(PERF_TERRAIN_RENDER);

    m_app->StartPerformanceCounter(PERF_OBJECTS_RENDER);
    // Opaque objects come first, because a transparent one has to blend with what already lies
    // behind it. The flag saves the second walk through the list when nothing is transparent.
    bool transparent = false;
    for (int objRank = 0; objRank < static_cast<int>(m_objects.size()); ++objRank)
    {
        const EngineObject& object = m_objects[objRank];
        if (!object.used || object.type == ENGINE_OBJECT_TERRAIN || !object.drawWorld)
            continue;
        if (object.transparency != 0.0f)
        {
            transparent = true;
            continue;
        }
        DrawEngineObject(objRank, true);
    }
    if (transparent)
    {
        // Repeats the conditions of the first walk, with the transparency test reversed, so each
        // object is drawn in one of the two walks. A change to one set of conditions belongs in
        // both.
        for (int objRank = 0; objRank < static_cast<int>(m_objects.size()); ++objRank)
        {
            const EngineObject& object = m_objects[objRank];
            if (object.used && object.type != ENGINE_OBJECT_TERRAIN && object.drawWorld &&
                object.transparency != 0.0f)
                DrawEngineObject(objRank, true, true);
        }
    }
    m_app->StopPerformanceCounter(PERF_OBJECTS_RENDER);

    // The objects leave the lights of the last drawn type selected, so the terrain's are selected
    // again for what follows.
    m_lightMan->UpdateDeviceLights(ENGINE_OBJECT_TERRAIN);
    if (m_debugLights)
        m_device->DebugLights();
    if (m_debugDumpLights)
    {
        m_debugDumpLights = false;
        m_lightMan->DebugDumpLights();
    }

    if (m_waterMode)
    {
        m_app->StartPerformanceCounter(PERF_WATER_RENDER);
        m_water->DrawSurf();
        m_app->StopPerformanceCounter(PERF_WATER_RENDER);
    }

    m_app->StartPerformanceCounter(PERF_PARTICLE_RENDER);
    m_particle->DrawParticle(PARTICLE_SHEET_WORLD);
    m_app->StopPerformanceCounter(PERF_PARTICLE_RENDER);

    m_lightning->Draw();

    if (m_lensMode)
        DrawForegroundImage();
    // The colour over the scene is drawn at one of two places: here, beneath the interface, or in
    // DrawInterface above the controls when m_overFront is set.
    if (!m_overFront)
        DrawOverColor();
}

// Draws one object of the list, tier by tier. Pass false for updateLights when the lights of its
// type are already selected. The rank must be a valid index, as it is not checked.
void CEngine::DrawEngineObject(int objRank, bool updateLights, bool transparentPass)
{
    EngineObject& object = m_objects[objRank];
    // The matrix is set before the visibility test, so even a skipped object leaves its own on the
    // device. Drawing that follows must not count on an earlier world matrix.
    m_device->SetTransform(TRANSFORM_WORLD, object.transform);
    if (!IsVisible(objRank))
        return;
    EngineBaseObject* baseObject = GetObjectBaseObject(objRank);
    if (baseObject == nullptr)
        return;
    // Selected after the tests above, so an object that is not drawn costs no light update.
    if (updateLights)
        m_lightMan->UpdateDeviceLights(object.type);

    // The transparent pass uses neither the object's own state nor its amount of
    // transparency: every tier is drawn black-clear in a fixed grey.
    const Color grey(TRANSPARENT_GREY, TRANSPARENT_GREY, TRANSPARENT_GREY, TRANSPARENT_GREY);
    for (const EngineBaseObjTexTier& texTier : baseObject->texTiers)
    {
        // Textures change per outer tier, materials and states per innermost one. This nesting
        // sets a texture pair once for all the geometry that shares it.
        SetTexture(texTier.tex1, 0);
        SetTexture(texTier.tex2, 1);
        for (const EngineBaseObjLODTier& lodTier : texTier.lodTiers)
        {
            // Detail tiers that do not fit the object's distance are skipped, so an object can
            // pass the visibility test and still draw nothing.
            if (!IsWithinLODLimit(object.distance, lodTier.lodLevel))
                continue;
            for (const EngineBaseObjDataTier& dataTier : lodTier.dataTiers)
            {
                SetMaterial(dataTier.material);
                if (transparentPass)
                    SetState(ENGINE_STATE_TEX_BLACK_CLEAR | ENGINE_STATE_TWO_SIDED, grey);
                else
                    SetState(dataTier.state, WHITE);
                DrawObject(dataTier);
            }
        }
    }
}

void CEngine::DrawObject(const EngineBaseObjDataTier& dataTier)
{
    // A buffer id of 0 means the geometry has no static buffer, and its vertices are sent from
    // memory.
    if (dataTier.staticBufferId != 0)
        m_device->DrawStaticBuffer(dataTier.staticBufferId);
    else
        m_device->DrawPrimitive(TrianglePrimitive(dataTier.type), dataTier.vertices.data(),
                                static_cast<int>(dataTier.vertices.size()), WHITE);
    // The count comes from the vertex list even when a static buffer was drawn, so that list has
    // to stay filled for the statistics to be right.
    m_statisticTriangle += CountTriangles(dataTier.type, dataTier.vertices.size());
}

void CEngine::DrawInterface()
{
    // Later drawing covers earlier drawing here, since the depth test is off: controls, interface
    // particles, front objects, the colour when it goes in front, then the mouse, the highlight
    // and the statistics.
    m_device->SetRenderState(RENDER_STATE_DEPTH_TEST, false);
    m_device->SetRenderState(RENDER_STATE_LIGHTING, false);
    m_device->SetRenderState(RENDER_STATE_FOG, false);
    SetInterfaceMatrices();

    m_interfaceMode = true;
    // The remembered state is dropped at both switches of the interface mode. Otherwise a default
    // state left from before could look already active and not be set again under the new mode.
    m_lastState = -1;
    SetState(ENGINE_STATE_DEFAULT, WHITE);
    Ui::CInterface* controls = CRobotMain::GetInstancePointer()->GetInterface();
    // Without an interface just the controls are missing: particles, front objects and the mouse
    // are still drawn.
    if (controls != nullptr)
        controls->Draw();
    m_interfaceMode = false;
    m_lastState = -1;
    SetState(ENGINE_STATE_DEFAULT, WHITE);

    m_particle->DrawParticle(PARTICLE_SHEET_INTERFACE);

    if (m_drawFront)
    {
        // Front objects are three-dimensional, so the scene's matrices, lighting and fog return
        // for them and are undone below. Without the undoing, the colour, mouse and highlight
        // would be drawn with the scene's settings.
        m_device->SetRenderState(RENDER_STATE_DEPTH_TEST, true);
        m_device->SetTransform(TRANSFORM_PROJECTION, m_matProj);
        m_device->SetGlobalAmbient(m_ambientColor[m_rankView]);
        m_device->SetRenderState(RENDER_STATE_LIGHTING, true);
        m_device->SetRenderState(RENDER_STATE_FOG, true);
        SetSceneFog();
        m_device->SetTransform(TRANSFORM_VIEW, m_matView);

        // Terrain tiles are always drawn in the 3D scene, so never again here.
        for (int objRank = 0; objRank < static_cast<int>(m_objects.size()); ++objRank)
        {
            const EngineObject& object = m_objects[objRank];
            // Transparency is not looked at here: front objects keep their own states. An object
            // with both drawWorld and drawFront set is drawn twice in a frame.
            if (object.used && object.drawFront && object.type != ENGINE_OBJECT_TERRAIN)
                DrawEngineObject(objRank, true);
        }

        m_particle->DrawParticle(PARTICLE_SHEET_FRONT);

        m_device->SetRenderState(RENDER_STATE_DEPTH_TEST, false);
        m_device->SetRenderState(RENDER_STATE_LIGHTING, false);
        m_device->SetRenderState(RENDER_STATE_FOG, false);
        SetInterfaceMatrices();
    }

    if (m_overFront)
        DrawOverColor();

    DrawMouse();
    DrawHighlight();
    DrawStats();
}

// Screenshots ---------------------------------------------------------------------------------

bool CEngine::WriteScreenShot(const std::string& fileName, int /* width */, int /* height */)
{
    // The frame is as large as the device reads it, whatever size the caller believes the
    // window has: a smaller picture would cut it, a larger one read past it.
    Math::IntPoint size = m_device->GetFrameBufferSize();
    // Size and pixels both come from the device, so they agree. The image is told no length and
    // relies on its own size when it takes the pixels.
    std::vector<uint8_t> pixels = m_device->GetFrameBufferPixels();

    CImage image(size);
    image.SetDataPixels(pixels.data());
    // The device delivers the bottom row first, while a PNG begins with the top row; without the
    // flip the picture would stand on its head.
    image.flipVertically();
    if (!image.SavePNG(fileName))
    {
        GetLogger()->Error("%s!\n", image.GetError().c_str());
        return false;
    }
    GetLogger()->Info("Save SceenShot Saved Successfully!\n");
    return true;
}

} // namespace Gfx
