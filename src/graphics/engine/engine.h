// The 3D engine: the scene tables, settings and view, texture cache, render states and the frame.
#pragma once

#include "graphics/core/device.h"
#include "graphics/engine/modelfile.h"
#include "graphics/engine/render_state.h"

#include "common/color.h"
#include "common/singleton.h"

#include "math/intpoint.h"
#include "math/matrix.h"
#include "math/point.h"
#include "math/vector.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CApplication;
class CImage;
class CPauseManager;
class CSoundInterface;
struct Event;
struct SystemTimeStamp;

namespace Gfx
{

class CLightManager;
class CText;
class CParticle;
class CWater;
class CCloud;
class CLightning;
class CPlanet;
class CTerrain;

//! Kind of an engine object: chooses its drawing pass and filters dynamic lights
enum EngineObjectType
{
    ENGINE_OBJECT_NONE = 0,     //!< not yet given a kind
    ENGINE_OBJECT_TERRAIN = 1,  //!< a tile of the terrain
    ENGINE_OBJECT_FIXED = 2,    //!< a building or other fixed object
    ENGINE_OBJECT_ROOT = 3,     //!< the main part of a moving object
    ENGINE_OBJECT_CHILD = 4,    //!< another part of a moving object
    ENGINE_OBJECT_QUARTZ = 5,   //!< quartz decoration (its lights swing)
    ENGINE_OBJECT_METAL = 6,    //!< metal decoration (its lights turn with the camera)
};

//! How the vertices of a data tier make triangles
enum EngineTriangleType
{
    ENGINE_TRIANGLES = 1,  //!< separate triangles, three vertices each
    ENGINE_SURFACE = 2,    //!< one triangle strip
};

//! How ChangeTextureMapping computes the first texture coordinates (a, b, c, d the coefficients)
enum EngineTextureMapping
{
    ENGINE_TEX_MAPPING_ZY = 1,   //!< u = a z + b, v = c y + d
    ENGINE_TEX_MAPPING_XZ = 2,   //!< u = a x + b, v = c z + d
    ENGINE_TEX_MAPPING_XY = 3,   //!< u = a x + b, v = c y + d
    ENGINE_TEX_MAPPING_U_X = 4,  //!< u = a x + b
    ENGINE_TEX_MAPPING_V_Y = 5,  //!< v = a y + b
    ENGINE_TEX_MAPPING_U_Z = 6,  //!< u = a z + b
};

//! The engine's mouse cursors, entries of its cursor table
enum EngineMouseType
{
    ENGINE_MOUSE_NORM = 0,      //!< normal arrow
    ENGINE_MOUSE_WAIT = 1,      //!< busy
    ENGINE_MOUSE_EDIT = 2,      //!< over an editable text
    ENGINE_MOUSE_HAND = 3,      //!< over an enabled control or a link
    ENGINE_MOUSE_CROSS = 4,     //!< cross
    ENGINE_MOUSE_SHOW = 5,      //!< no cursor drawn
    ENGINE_MOUSE_NO = 6,        //!< forbidden
    ENGINE_MOUSE_MOVE = 7,      //!< window move
    ENGINE_MOUSE_MOVEH = 8,     //!< left or right border
    ENGINE_MOUSE_MOVEV = 9,     //!< bottom or top border
    ENGINE_MOUSE_MOVED = 10,    //!< lower-left or upper-right corner
    ENGINE_MOUSE_MOVEI = 11,    //!< upper-left or lower-right corner
    ENGINE_MOUSE_SCROLLL = 12,  //!< scrolling at the left edge
    ENGINE_MOUSE_SCROLLR = 13,  //!< scrolling at the right edge
    ENGINE_MOUSE_SCROLLU = 14,  //!< scrolling at the top edge
    ENGINE_MOUSE_SCROLLD = 15,  //!< scrolling at the bottom edge
    ENGINE_MOUSE_TARGET = 16,   //!< aiming cross of the target control
};
//! Number of EngineMouseType values: entries of the cursor table
const int ENGINE_MOUSE_COUNT = ENGINE_MOUSE_TARGET + 1;

//! Level 4 of a base object: triangles of one kind, material and render state
struct EngineBaseObjDataTier
{
    EngineTriangleType type = ENGINE_TRIANGLES;  //!< separate triangles or a strip
    Material material;                           //!< material of all these triangles
    int state = ENGINE_STATE_DEFAULT;            //!< EngineRenderState bits
    std::vector<VertexTex2> vertices;            //!< the geometry
    unsigned int staticBufferId = 0;             //!< device static buffer holding the vertices; 0 none
    bool updateStaticBuffer = false;             //!< the device buffer no longer matches the vertices
};

//! Level 3 of a base object: the triangles of one level of detail
struct EngineBaseObjLODTier
{
    LODLevel lodLevel = LOD_CONSTANT;                //!< distance band
    std::vector<EngineBaseObjDataTier> dataTiers;    //!< level 4
};

//! Level 2 of a base object: the triangles of one pair of textures
struct EngineBaseObjTexTier
{
    std::string tex1Name;                          //!< first texture's file name; empty for none
    Texture tex1;                                  //!< its handle, filled when textures are loaded
    std::string tex2Name;                          //!< second texture's file name; empty for none
    Texture tex2;                                  //!< its handle
    std::vector<EngineBaseObjLODTier> lodTiers;    //!< level 3
};

//! Shared geometry, drawn by every engine object that names it
struct EngineBaseObject
{
    bool used = false;                           //!< slot in use
    int totalTriangles = 0;                      //!< triangles over all tiers
    Math::Vector bboxMin;                        //!< box in model space; always holds the origin
    Math::Vector bboxMax;                        //!< the box's other corner
    float radius = 0.0f;                         //!< the larger length of the two corners
    std::vector<EngineBaseObjTexTier> texTiers;  //!< level 2
};

//! One placed instance of a base object
struct EngineObject
{
    bool used = false;                       //!< slot in use
    int baseObjRank = -1;                    //!< base object drawn; -1 none
    bool visible = false;                    //!< result of the last visibility test
    bool drawWorld = true;                   //!< drawn in the 3D scene
    bool drawFront = false;                  //!< drawn again in front of the interface
    EngineObjectType type = ENGINE_OBJECT_NONE;  //!< drawing pass and light filter
    Math::Matrix transform;                  //!< model space to world space
    float distance = 0.0f;                   //!< from the eye to the translation, each frame
    int shadowRank = -1;                     //!< shadow of the object; -1 none
    float transparency = 0.0f;               //!< 0 opaque; anything else: the transparent pass
};

//! Shape of an object shadow: a tile of "text.png"
enum EngineShadowType
{
    ENGINE_SHADOW_ROUND = 0,     //!< round picture, not turned
    ENGINE_SHADOW_ORIENTED = 1,  //!< oriented picture, turned with the object
};

//! The dark quad on the ground under an engine object
struct EngineShadow
{
    bool used = false;                        //!< slot in use
    bool hide = false;                        //!< not drawn while true
    int objRank = -1;                         //!< owning engine object; -1 after deletion
    EngineShadowType type = ENGINE_SHADOW_ROUND;  //!< picture and turning
    Math::Vector pos;                         //!< world position, on the ground under the object
    Math::Vector normal;                      //!< ground normal at pos
    float angle = 0.0f;                       //!< rotation about the vertical, radians
    float radius = 0.0f;                      //!< in world units
    float intensity = 0.0f;                   //!< darkness, 0..1
    float height = 0.0f;                      //!< height of the owner above the ground
};

//! A coloured light patch painted into the ground-spot textures
struct EngineGroundSpot
{
    bool used = false;          //!< slot in use
    Color color;                //!< spot colour, painted towards white
    float min = 0.0f;           //!< terrain height band; min and max both 0: a round spot
    float max = 0.0f;           //!< upper end of the band
    float smooth = 0.0f;        //!< width of the fade at the band's edges
    Math::Vector pos;           //!< world position of a round spot
    float radius = 0.0f;        //!< radius of a round spot; 0 paints nothing
    Math::Vector drawPos;       //!< position last painted
    float drawRadius = 0.0f;    //!< radius last painted
};

//! The timed overlay of green and red cells that shows where a building can stand
struct EngineGroundMark
{
    bool draw = false;              //!< the mark is active
    int phase = 0;                  //!< 0 none, 1 fade in, 2 hold, 3 fade out
    float delay[3] = { 0.0f, 0.0f, 0.0f };  //!< durations of phases 1, 2 and 3, seconds
    float fix = 0.0f;               //!< progress of the hold phase, 0..1
    Math::Vector pos;               //!< world position of the centre
    float radius = 0.0f;            //!< in world units
    float intensity = 0.0f;         //!< current strength, 0..1
    Math::Vector drawPos;           //!< position last painted
    float drawRadius = 0.0f;        //!< radius last painted
    float drawIntensity = 0.0f;     //!< strength last painted
    int dx = 0;                     //!< width of the cell grid
    int dy = 0;                     //!< height of the cell grid
    char* table = nullptr;          //!< dx x dy cells row by row, owned by the caller: 1 green, 2 red
};

//! The picture of a texture made in memory (recoloured, or given by its caller), which no file
//! can give again: a video-mode change makes the texture again from it
struct EngineTexturePicture
{
    Math::IntPoint size;             //!< size of the picture before any padding
    std::vector<uint8_t> pixels;     //!< bytes R, G, B, A per pixel, top row first
    TextureCreateParams params;      //!< how the texture was made from it
};

//! One triangle taken out of a base object (fragments of effects)
struct EngineTriangle
{
    VertexTex2 triangle[3];  //!< the three corners
    Material material;       //!< material of its data tier
    int state = 0;           //!< render state of its data tier
    std::string tex1Name;    //!< first texture of its texture tier
    std::string tex2Name;    //!< second texture of its texture tier
};

//! One entry of the cursor table: icons of "mouse.png" and how they are drawn
struct EngineMouse
{
    int icon1 = -1;                          //!< first icon; -1 none
    int icon2 = -1;                          //!< second icon, drawn over the first
    int iconShadow = -1;                     //!< shadow icon, drawn first and offset
    EngineRenderState mode1 = ENGINE_STATE_DEFAULT;  //!< render state of the first icon
    EngineRenderState mode2 = ENGINE_STATE_DEFAULT;  //!< render state of the second icon
    Math::Point hotPoint;                    //!< hot spot in pixels of a 32-pixel icon, from its top left
};

//! True when the pixel lies in one of the rectangles of the list: pairs of (min, max) corners in
//! units of a 256-pixel texture, ended by a pair whose min.x, min.y and max.y are 0
bool IsExcludeColor(Math::Point* exclude, int x, int y);

/**
 * The single 3D engine.
 *
 * Ranks are indexes into the engine's tables; -1 means none. A rank out of range is a
 * programming error; values that come from data (view parameters, cursor kinds, ranks kept
 * across a scene change) are checked, logged and replaced by a safe value instead.
 */
class CEngine : public CSingleton<CEngine>
{
public:
    //! Highest number of objects the highlight frame holds (the list ends with -1)
    static constexpr int HIGHLIGHT_RANK_COUNT = 100;

    //! Needs the platform utilities for its frame time stamps
    explicit CEngine(CApplication* app);
    ~CEngine() override;

    // Life cycle and frame (engine.cpp) ---------------------------------------------------

    //! Keeps the device; called before Create
    void SetDevice(CDevice* device);
    CDevice* GetDevice();

    //! Creates the companions and prepares the device; false when the text renderer fails
    bool Create();
    //! Deletes the companions
    void Destroy();

    //! The debug keys F10 to F12; false when the engine used the event
    bool ProcessEvent(const Event& event);
    //! Frame rate, light progressions, particles, distances and device buffers
    void FrameUpdate();
    //! Draws the 3D scene and the interface
    void Render();
    //! Saves the frame as a PNG of the device's frame size (the size arguments are the window's)
    bool WriteScreenShot(const std::string& fileName, int width, int height);

    CText* GetText();
    CLightManager* GetLightManager();
    CParticle* GetParticle();
    CWater* GetWater();
    CLightning* GetLightning();
    CPlanet* GetPlanet();
    CCloud* GetCloud();
    //! Null before the mission controller sets it
    CTerrain* GetTerrain();
    //! Not owned
    void SetTerrain(CTerrain* terrain);
    //! The game is paused
    bool GetPause();

    void SetMovieLock(bool lock);
    bool GetMovieLock();
    void SetShowStats(bool show);
    bool GetShowStats();
    void SetRenderEnable(bool enable);
    Math::IntPoint GetWindowSize();

    void AddStatisticTriangle(int count);
    int GetStatisticTriangle();

    //! Window pixels (top left, y down) to interface units (bottom left, y up) and back;
    //! conversions to pixels truncate
    Math::Point WindowToInterfaceCoords(Math::IntPoint pos);
    Math::IntPoint InterfaceToWindowCoords(Math::Point pos);
    Math::Point WindowToInterfaceSize(Math::IntPoint size);
    Math::IntPoint InterfaceToWindowSize(Math::Point size);

    // Render states (engine_states.cpp) ----------------------------------------------------

    //! Turns EngineRenderState bits and a tint into device states; repeats are skipped
    void SetState(int state, const Color& color = Color(1.0f, 1.0f, 1.0f, 1.0f));
    void SetMaterial(const Material& material);
    void SetTexture(const Texture& texture, int stage = 0);

    // Texture cache (engine_textures.cpp) ----------------------------------------------------

    Texture CreateTexture(const std::string& name, const TextureCreateParams& params, CImage* image = nullptr);
    Texture LoadTexture(const std::string& name);
    Texture LoadTexture(const std::string& name, const TextureCreateParams& params);
    //! Caches a picture in memory under the name, without looking in the cache first
    Texture LoadTexture(const std::string& name, CImage* image);
    //! Binds the named texture, loading it on first use; false (and no texture bound) when it cannot be had
    bool SetTexture(const std::string& name, int stage = 0);
    void DeleteTexture(const std::string& name);
    void DeleteTexture(const Texture& texture);
    //! Forgets every cached texture and failed name; deletes no device texture
    void FlushTextureCache();
    //! After a video-mode change: the new window size, and textures made again
    void ResetAfterDeviceChanged();
    //! The standard textures and those of every object; true when all object textures could be had
    bool LoadAllTextures();
    void SetTextureQuality(int value);
    int GetTextureQuality();
    void ChangeSecondTexture(int objRank, const std::string& tex2Name);
    bool ChangeTextureColor(const std::string& texName, Color colorRef1, Color colorNew1, Color colorRef2,
                            Color colorNew2, float tolerance1, float tolerance2, Math::Point ts, Math::Point ti,
                            Math::Point* exclude = nullptr, float shift = 0.0f, bool hsv = false);
    void SetBackground(const std::string& name, Color up = Color(), Color down = Color(),
                       Color cloudUp = Color(), Color cloudDown = Color(), bool full = false);
    void GetBackground(std::string& name, Color& up, Color& down, Color& cloudUp, Color& cloudDown, bool& full);
    void SetForegroundName(const std::string& name);

    // Settings and view (engine_view.cpp) -------------------------------------------------------

    void SetViewParams(const Math::Vector& eyePt, const Math::Vector& lookatPt, const Math::Vector& upVec,
                       float eyeDistance);
    Math::Vector GetEyePt();
    Math::Vector GetLookatPt();
    float GetEyeDirH();
    float GetEyeDirV();
    const Math::Matrix& GetMatView();

    void SetFocus(float focus);
    float GetFocus();
    //! Loads the projection into the device
    void UpdateMatProj();
    //! Within the view distance of rank 0; no frustum test
    bool IsVisiblePoint(const Math::Vector& pos);
    //! Applies a changed clipping distance to the view distances; repeated calls change nothing
    void ApplyChange();
    //! The emission interval scaled by the particle density
    float ParticleAdapt(float factor);

    void SetGroundSpot(bool mode);
    bool GetGroundSpot();
    void SetShadow(bool mode);
    bool GetShadow();
    void SetDirty(bool mode);
    bool GetDirty();
    void SetFog(bool mode);
    bool GetFog();
    void SetSecondTexture(int texNum);
    int GetSecondTexture();
    void SetRankView(int rank);
    int GetRankView();
    void SetDrawWorld(bool draw);
    void SetDrawFront(bool draw);
    void SetAmbientColor(const Color& color, int rank = 0);
    Color GetAmbientColor(int rank = 0);
    void SetWaterAddColor(const Color& color);
    Color GetWaterAddColor();
    void SetFogColor(const Color& color, int rank = 0);
    Color GetFogColor(int rank = 0);
    void SetDeepView(float length, int rank = 0, bool ref = false);
    float GetDeepView(int rank = 0);
    void SetFogStart(float start, int rank = 0);
    float GetFogStart(int rank = 0);
    void SetOverFront(bool front);
    void SetOverColor(const Color& color = Color(), int mode = ENGINE_STATE_COLOR_BLACK_CLEAR);
    void SetParticleDensity(float value);
    float GetParticleDensity();
    void SetClippingDistance(float value);
    float GetClippingDistance();
    void SetObjectDetail(float value);
    float GetObjectDetail();
    void SetGadgetQuantity(float value);
    float GetGadgetQuantity();
    void SetTerrainVision(float value);
    void SetTotoMode(bool present);
    bool GetTotoMode();
    void SetLensMode(bool present);
    bool GetLensMode();
    void SetWaterMode(bool present);
    bool GetWaterMode();
    void SetSkyMode(bool present);
    bool GetSkyMode();
    void SetBackForce(bool present);
    bool GetBackForce();
    void SetPlanetMode(bool present);
    bool GetPlanetMode();
    void SetLightMode(bool present);
    bool GetLightMode();
    void SetEditIndentMode(bool autoIndent);
    bool GetEditIndentMode();
    //! Blanks per indent level of the program editor, held to 1..8 (a tab inserts them one
    //! by one, and the indentation is drawn that wide)
    void SetEditIndentValue(int value);
    int GetEditIndentValue();
    void SetTracePrecision(float factor);
    float GetTracePrecision();
    //! A kind outside the cursor table is logged and shown as the normal cursor
    void SetMouseType(EngineMouseType type);
    EngineMouseType GetMouseType();

    // Scene model (engine_objects.cpp) ---------------------------------------------------------

    int CreateBaseObject();
    void DeleteBaseObject(int baseObjRank);
    void DeleteAllBaseObjects();
    void CopyBaseObject(int sourceBaseObjRank, int destBaseObjRank);
    void AddBaseObjTriangles(int baseObjRank, const std::vector<VertexTex2>& vertices, EngineTriangleType triangleType,
                             const Material& material, int state, const std::string& tex1Name,
                             const std::string& tex2Name, LODLevel lodLevel, bool globalUpdate);
    void AddBaseObjQuick(int baseObjRank, const EngineBaseObjDataTier& buffer, const std::string& tex1Name,
                         const std::string& tex2Name, LODLevel lodLevel, bool globalUpdate);
    //! Recomputes the boxes that AddBaseObjTriangles deferred
    void UpdateGeometry();
    //! Creates or refreshes the device buffer of one data tier
    void UpdateStaticBuffer(EngineBaseObjDataTier& dataTier);
    //! Refreshes every marked data tier
    void UpdateStaticBuffers();
    //! Distances, boxes and buffers at once
    void Update();

    int CreateObject();
    void DeleteObject(int objRank);
    void DeleteAllObjects();
    void SetObjectBaseRank(int objRank, int baseObjRank);
    int GetObjectBaseRank(int objRank);
    void SetObjectType(int objRank, EngineObjectType type);
    EngineObjectType GetObjectType(int objRank);
    void SetObjectTransform(int objRank, const Math::Matrix& transform);
    void GetObjectTransform(int objRank, Math::Matrix& transform);
    void SetObjectDrawWorld(int objRank, bool draw);
    void SetObjectDrawFront(int objRank, bool draw);
    void SetObjectTransparency(int objRank, float value);
    //! Leaves the outputs alone when the object has no base object
    void GetObjectBBox(int objRank, Math::Vector& min, Math::Vector& max);
    int GetObjectTotalTriangles(int objRank);
    void ComputeDistance();

    //! The texture tier of the two names, appended when missing
    EngineBaseObjTexTier& AddLevel2(EngineBaseObject& p1, const std::string& tex1Name, const std::string& tex2Name);
    //! The LOD tier of the level, appended when missing
    EngineBaseObjLODTier& AddLevel3(EngineBaseObjTexTier& p2, LODLevel lodLevel);
    //! The data tier of the kind, material and state, appended when missing
    EngineBaseObjDataTier& AddLevel4(EngineBaseObjLODTier& p3, EngineTriangleType type, const Material& material,
                                     int state);

    // Shadows, ground spots and the ground mark (engine_objects.cpp, engine_ground.cpp) ------------

    //! Nothing when the object already has a shadow
    void CreateShadow(int objRank);
    //! Nothing when the object has none
    void DeleteShadow(int objRank);
    // The setters do nothing when the object has no shadow.
    void SetObjectShadowHide(int objRank, bool hide);
    void SetObjectShadowType(int objRank, EngineShadowType type);
    void SetObjectShadowPos(int objRank, const Math::Vector& pos);
    void SetObjectShadowNormal(int objRank, const Math::Vector& normal);
    void SetObjectShadowAngle(int objRank, float angle);
    void SetObjectShadowRadius(int objRank, float radius);
    void SetObjectShadowIntensity(int objRank, float intensity);
    void SetObjectShadowHeight(int objRank, float height);
    //! 0 when the object has no shadow
    float GetObjectShadowRadius(int objRank);
    //! A copy of the object's shadow (what the builders gave it); false when it has none
    bool GetObjectShadowRecord(int objRank, EngineShadow& shadow);

    int CreateGroundSpot();
    void DeleteGroundSpot(int rank);
    void SetObjectGroundSpotPos(int rank, const Math::Vector& pos);
    void SetObjectGroundSpotRadius(int rank, float radius);
    void SetObjectGroundSpotColor(int rank, const Color& color);
    void SetObjectGroundSpotMinMax(int rank, float min, float max);
    void SetObjectGroundSpotSmooth(int rank, float smooth);
    //! Empties the table and makes the sixteen ground-spot textures white again
    void DeleteAllGroundSpots();

    //! The table is held by reference: the caller keeps it alive while the mark is active
    void CreateGroundMark(Math::Vector pos, float radius, float delay1, float delay2, float delay3, int dx, int dy,
                          char* table);
    //! Removes the mark; the argument is not used
    void DeleteGroundMark(int rank);
    //! Repaints the ground-spot textures the mark touched or touches now, or all after DeleteAllGroundSpots
    void UpdateGroundSpotTextures();

    // Texture re-mapping and triangles (engine_mapping.cpp) -------------------------------------

    //! The first data tier of the textures, levels, state and material; null when none
    EngineBaseObjDataTier* FindTriangles(int objRank, const Material& material, int state, const std::string& tex1Name,
                                         const std::string& tex2Name, int lodLevelMask);
    //! Appends up to a share of the object's triangles; how many were appended
    int GetPartialTriangles(int objRank, int lodLevelMask, float percent, int maxCount,
                            std::vector<EngineTriangle>& triangles);
    void ChangeTextureMapping(int objRank, const Material& mat, int state, const std::string& tex1Name,
                              const std::string& tex2Name, int lodLevelMask, EngineTextureMapping mode, float au,
                              float bu, float av, float bv);
    void TrackTextureMapping(int objRank, const Material& mat, int state, const std::string& tex1Name,
                             const std::string& tex2Name, int lodLevelMask, EngineTextureMapping mode, float pos,
                             float factor, float tl, float ts, float tt);

    // Visibility, level of detail and picking (engine_visibility.cpp) ----------------------------

    //! Sphere test under the world matrix the caller has loaded; stored in the object
    bool IsVisible(int objRank);
    bool IsWithinLODLimit(float distance, LODLevel lodLevel);
    //! Projects a model point of the object to interface units; false behind or too near the eye
    bool TransformPoint(Math::Vector& p2D, int objRank, Math::Vector p3D);
    bool GetBBox2D(int objRank, Math::Point& min, Math::Point& max);
    bool DetectBBox(int objRank, Math::Point mouse);
    bool DetectTriangle(Math::Point mouse, VertexTex2* triangle, int objRank, float& dist);
    //! The nearest object under the point; -1 none
    int DetectObject(Math::Point mouse);
    //! The ranks up to the first -1 are framed
    void SetHighlightRank(int* rankList);
    bool GetHighlight(Math::Point& p1, Math::Point& p2);

    // Statistics (engine_stats.cpp) ---------------------------------------------------------------

    //! Writes an object with its geometry tree to the log at debug level
    void DebugObject(int objRank);

private:
    //! The light manager, text renderer, particles, water, clouds, lightning and planets, in this order
    void DeleteCompanions();

    // Frame passes (engine.cpp)
    void Draw3DScene();
    void DrawInterface();
    //! The fog of the current view rank
    void SetSceneFog();
    //! World matrix, visibility, lights and every fitting data tier of one object; in the
    //! transparent pass every tier in a fixed grey
    void DrawEngineObject(int objRank, bool updateLights, bool transparentPass = false);
    void DrawObject(const EngineBaseObjDataTier& dataTier);
    //! The three interface matrices on the device
    void SetInterfaceMatrices();

    // Shadows, ground spots and the ground mark (engine_objects.cpp, engine_ground.cpp)
    //! The shadow of an object, null when it has none
    EngineShadow* GetObjectShadow(int objRank);
    void CheckGroundSpotRank(int rank) const;
    //! Fade in, hold and fade out of the ground mark
    void UpdateGroundMark(float rTime);
    //! One ground-spot texture painted again from white: spots, then the mark when asked
    void PaintGroundSpotTexture(int texture, bool withMark);
    //! Enters a picture as a ground-spot texture, replacing the texture of that name
    void SetGroundSpotTexture(const std::string& name, CImage* image);
    //! The ground-spot textures are in the texture cache (painted by the first update or made white)
    bool HasGroundSpotTextures() const;
    //! The object shadows, after the terrain
    void DrawShadow();

    // Sky, overlays and cursor (engine_sky.cpp)
    void DrawBackground();
    void DrawBackgroundGradient(const Color& up, const Color& down);
    void DrawBackgroundImage();
    void DrawPlanet();
    void DrawForegroundImage();
    void DrawOverColor();
    void DrawMouse();
    void DrawMouseSprite(Math::Point pos, Math::Point size, int icon);
    //! A rectangle of coloured vertices from p1 to p2, bottom and top in their own colours
    void DrawColorRect(Math::Point p1, Math::Point p2, const Color& bottom, const Color& top);

    // Highlight frame and statistics (engine_visibility.cpp, engine_stats.cpp)
    void DrawHighlight();
    void DrawStats();
    //! "FPS: " and the last measured rate with two decimals
    void UpdateFpsText();

    // Texture cache helpers (engine_textures.cpp)
    //! Enters a texture in both maps and gives it to every handle that names it
    void CacheTexture(const std::string& name, const Texture& texture);
    //! The picture of a name from the textures folder; a failure is logged and blacklists the name
    bool LoadTextureImage(const std::string& name, CImage& image);
    //! The device texture of a picture, cached under the name; a refusal blacklists the name
    //! (inMemory: the picture comes from no file and is kept, so the texture can be made again)
    Texture CreateDeviceTexture(const std::string& name, CImage* image, const TextureCreateParams& params,
                                bool inMemory = false);
    //! Every tier, background, foreground and cursor handle of the name gets the texture
    void RefreshTextureHandles(const std::string& name, const Texture& texture);
    //! Deletes the texture of a picture and loads the picture of the new name, if any
    void ReplacePicture(Texture& texture, const std::string& name, const TextureCreateParams& params);
    //! The cursor icons, sharp: no mipmaps, nearest filters
    void LoadMouseTexture();
    //! A tier's two textures from the cache or loaded; false when one cannot be had
    bool LoadTexTierTextures(EngineBaseObjTexTier& texTier, const TextureCreateParams& params);

    // Rank checks of the scene model (engine_objects.cpp)
    void CheckObjectRank(int objRank) const;
    void CheckBaseObjectRank(int baseObjRank) const;
    //! The used base object of an object, null when it has none or it is free
    EngineBaseObject* GetObjectBaseObject(int objRank);
    //! Grows the box and radius of a base object by the vertices
    static void ExtendBBox(EngineBaseObject& baseObject, const std::vector<VertexTex2>& vertices);
    //! Box, radius and triangle count of a base object after vertices were added
    void AddToGeometry(EngineBaseObject& baseObject, const std::vector<VertexTex2>& vertices, EngineTriangleType type,
                       bool globalUpdate);
    //! Triangles made by a run of vertices of a kind
    static int CountTriangles(EngineTriangleType type, size_t vertexCount);
    //! The device primitive of a kind of data tier
    static PrimitiveType TrianglePrimitive(EngineTriangleType type);

    CApplication* m_app;                    // the application: video configuration, clock, mouse
    CDevice* m_device = nullptr;            // given by SetDevice, not owned
    CSoundInterface* m_sound = nullptr;     // fetched from the application when it has one
    CTerrain* m_terrain = nullptr;          // given by the mission controller, not owned

    std::unique_ptr<CLightManager> m_lightMan;  // dynamic lights
    std::unique_ptr<CText> m_text;              // text renderer
    std::unique_ptr<CParticle> m_particle;      // particle system
    std::unique_ptr<CWater> m_water;            // water and lava
    std::unique_ptr<CCloud> m_cloud;            // cloud layer
    std::unique_ptr<CLightning> m_lightning;    // lightning bolts
    std::unique_ptr<CPlanet> m_planet;          // planets of the sky
    std::unique_ptr<CPauseManager> m_pause;     // the game's pause state

    // Frame state
    bool m_render = true;                 // Render draws only while true
    bool m_movieLock = false;             // a scripted camera movie runs
    bool m_showStats = false;             // statistics overlay shown
    int m_fpsCounter = 0;                 // frames since the last frame-rate update
    float m_fps = 0.0f;                   // frames per second of the last update
    std::string m_fpsText;                // "FPS: " and the rate, shown by the overlay
    SystemTimeStamp* m_lastFrameTime = nullptr;     // time of the last frame-rate update
    SystemTimeStamp* m_currentFrameTime = nullptr;  // time of the current frame
    int m_statisticTriangle = 0;          // triangles drawn so far in this frame
    bool m_interfaceMode = false;         // the interface container draws: lighting stays off
    bool m_debugLights = false;           // the device draws its light markers
    bool m_debugDumpLights = false;       // one dump of the dynamic lights is due
    Math::IntPoint m_size;                // window size in pixels

    // View
    Math::Vector m_eyePt;                 // eye point
    Math::Vector m_lookatPt = Math::Vector(0.0f, 0.0f, 1.0f);  // look-at point
    float m_eyeDirH = 0.0f;               // horizontal view angle, radians
    float m_eyeDirV = 0.0f;               // vertical view angle, radians
    float m_focus = 0.75f;                // field of view, radians
    Math::Matrix m_matView;               // 3D view
    Math::Matrix m_matProj;               // 3D projection
    Math::Matrix m_matWorldInterface;     // 2D world: identity
    Math::Matrix m_matViewInterface;      // 2D view: identity
    Math::Matrix m_matProjInterface;      // 2D projection: 0..1 to the whole window

    // Settings per view rank (0 above water, 1 under water)
    int m_rankView = 0;                   // current view rank
    Color m_ambientColor[2];              // ambient light of SetState
    Color m_fogColor[2];                  // fog colour
    float m_deepView[2];                  // view distance
    float m_fogStart[2];                  // fog start, a fraction of the view distance

    // Other settings
    Color m_waterAddColor;                // added to the lights while the view is under water
    float m_particleDensity = 1.0f;       // 0..2
    float m_clippingDistance = 1.0f;      // 0.5..2: scales view distances given with ref
    float m_lastClippingDistance = 1.0f;  // the distance the view distances were last scaled by
    float m_objectDetail = 1.0f;          // 0..2: scales the LOD bands of objects
    float m_terrainVision = 1000.0f;      // LOD distance of the terrain
    float m_gadgetQuantity = 1.0f;        // 0..1: share of decorative objects kept
    int m_textureQuality = 1;             // 0..2
    int m_secondTexNum = 0;               // number of the variable dirt texture
    int m_editIndentValue = 4;            // indent width of the program editor
    float m_tracePrecision = 1.0f;        // density of wheel traces
    EngineMouseType m_mouseType = ENGINE_MOUSE_NORM;  // cursor drawn
    Color m_overColor;                    // colour laid over the picture
    int m_overMode = ENGINE_STATE_COLOR_BLACK_CLEAR;  // render state of the over colour

    // Switches
    bool m_groundSpotVisible = true;      // ground-spot second textures shown
    bool m_shadowVisible = true;          // object shadows drawn
    bool m_dirty = true;                  // other second textures shown
    bool m_fog = true;                    // particle fog and the controller's fog
    bool m_drawWorld = true;              // the 3D scene is drawn
    bool m_drawFront = false;             // draw-front objects over the interface
    bool m_overFront = true;              // the over colour covers the interface too
    bool m_totoMode = true;               // the helper robot is shown
    bool m_lensMode = true;               // foreground image drawn
    bool m_waterMode = true;              // water drawn
    bool m_skyMode = true;                // clouds and the cloud gradient
    bool m_backForce = true;              // background image even without sky
    bool m_planetMode = true;             // planets drawn
    bool m_lightMode = true;              // dynamic lights are created
    bool m_editIndentMode = true;         // automatic indentation in the editor

    // Render-state cache
    int m_lastState = -1;                 // the state last applied; -1 forces the next
    Color m_lastColor = Color(-1.0f, 0.0f, 0.0f, 0.0f);  // the tint last applied
    Material m_lastMaterial;              // the material last set

    // Texture cache
    std::map<std::string, Texture> m_texNameMap;    // file name -> texture
    std::map<Texture, std::string> m_revTexNameMap; // texture -> file name
    std::set<std::string> m_texBlacklist;           // names that failed to load
    std::map<std::string, EngineTexturePicture> m_texPictures;  // cached names made in memory
    TextureCreateParams m_defaultTexParams;         // models, interface, effects
    TextureCreateParams m_terrainTexParams;         // terrain tiles: no mipmaps
    Texture m_miceTexture;                // "mouse.png", the cursor icons
    std::string m_backgroundName;         // background picture; empty none
    Texture m_backgroundTex;              // its texture
    Color m_backgroundColorUp;            // sky gradient, top
    Color m_backgroundColorDown;          // sky gradient, bottom and clear colour
    Color m_backgroundCloudUp;            // cloud gradient, top
    Color m_backgroundCloudDown;          // cloud gradient, bottom
    bool m_backgroundFull = false;        // the picture fills the screen without scrolling
    std::string m_foregroundName;         // lens picture; empty none
    Texture m_foregroundTex;              // its texture

    // Scene
    std::vector<EngineBaseObject> m_baseObjects;  // shared geometry
    std::vector<EngineObject> m_objects;          // placed instances
    bool m_updateGeometry = false;        // some box waits for UpdateGeometry
    bool m_updateStaticBuffers = false;   // some data tier waits for UpdateStaticBuffers

    // Marks on the ground
    std::vector<EngineShadow> m_shadows;          // object shadows, by the objects' shadowRank
    std::vector<EngineGroundSpot> m_groundSpots;  // ground spots
    EngineGroundMark m_groundMark;                // the building mark
    bool m_firstGroundSpot = false;       // the next update repaints all ground-spot textures
    std::set<std::string> m_whiteGroundSpots;  // ground-spot textures cached still as DeleteAllGroundSpots made them

    // Highlight
    int m_highlightRank[HIGHLIGHT_RANK_COUNT];  // objects to frame, ended by -1
    bool m_highlight = false;             // a frame was computed in the last interface pass
    Math::Point m_highlightP1;            // its lower-left corner
    Math::Point m_highlightP2;            // its upper-right corner
    float m_highlightTime = 0.0f;         // absolute time: drives the pulse

    // Cursor
    EngineMouse m_mice[ENGINE_MOUSE_COUNT];  // the cursor table
    Math::Point m_mouseSize;              // cursor size in interface units
};

} // namespace Gfx
