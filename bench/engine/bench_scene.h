// The engine's scene of the benchmark: the engine on the OpenGL device (through the counting
// device) with the light-weight services it needs, and the rows' objects, lights and text.
#pragma once

#include "counting_device.h"
#include "raw_renderer.h"

#include "app/app.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "graphics/opengl/gldevice.h"

#include "math/matrix.h"
#include "math/vector.h"

#include <memory>
#include <string>
#include <vector>

class CLogger;
class CRobotMain;

namespace Bench
{

//! One row of the benchmark: what the scene holds
struct Row
{
    std::string id;     //!< short name: the benchmark's and the screenshot's
    std::string name;   //!< what the row shows, in the table
    int objects = 0;    //!< engine objects sharing the bench model, standing on the terrain
    bool water = false; //!< water floods half the terrain
    int lights = 0;     //!< dynamic point lights besides the sun
    int glyphs = 0;     //!< glyphs drawn in the interface pass; with glyphs no 3D scene
    int particles = 0;  //!< world particles of mixed kinds in front of the camera (the pool holds 2500)
};

//! The fixed camera of every row
struct Camera
{
    Math::Vector eye;
    Math::Vector lookat;
};
Camera BenchCamera();

//! Where object i of count stands: a grid in front of the camera, 10 units apart (height 0)
Math::Vector ObjectPosition(int i, int count);
//! Where light i of count stands: a ring above the objects (height above the ground)
Math::Vector LightPosition(int i, int count);
//! The kinds of the particle row, in the order they fill the pool: billboards, flat and fog
//! quads, spheres, rays, fragments and trailed particles of every range
void FillParticles(Gfx::CParticle* particles, int count);

//! The text of the glyph row: lines of letters, no blanks, glyphs in all
std::vector<std::string> GlyphLines(int glyphs);

//! The model of the rows: its triangles, grouped by material, as the bench reads them
struct BenchModel
{
    struct Part
    {
        Gfx::Material material;               //!< colours of these triangles
        std::string tex1Name;                 //!< first texture
        std::string tex2Name;                 //!< second texture; empty none
        int state = 0;                        //!< engine render state
        std::vector<Gfx::VertexTex2> vertices;  //!< separate triangles
    };
    std::vector<Part> parts;                  //!< one per material
    int triangles = 0;                        //!< over all parts
};
//! Reads "models/bench300.mod" of the data directory; false when it cannot
bool LoadBenchModel(BenchModel& model, std::string& error);

//! Opens the application members the engine reads
class CBenchApplication : public CApplication
{
public:
    using CApplication::m_deviceConfig;
    using CApplication::m_mouseMode;
};

/**
 * The engine with its services, drawing into the open window. Made once per run: the engine
 * and its singletons exist once per process.
 */
class CEngineScene
{
public:
    CEngineScene(Gfx::VboMode vboMode, const BenchModel& model);
    ~CEngineScene();

    //! Creates the device and the engine in the open window; false (with the reason) on failure
    bool Create(std::string& error);
    //! Removes the last row's objects and lights and sets up this one
    void Build(const Row& row);
    //! One frame as the main loop makes it, waited for until the picture is done
    void Frame();
    //! One frame drawn and read back instead of shown: RGBA rows, bottom row first
    std::vector<uint8_t> Picture();
    //! One frame's drawings and the scene's lights, fog and sky, for the raw renderer
    RawScene Capture();

    CCountingDevice& GetDevice() { return m_counting; }
    Gfx::CEngine& GetEngine() { return *m_engine; }
    //! The share of each performance counter in the last frame
    float GetCounterShare(PerformanceCounter counter) { return m_app->GetPerformanceCounterData(counter); }

private:
    //! Frame update and drawing, inside their performance counters
    void Draw();

    std::unique_ptr<CBenchApplication> m_app;  // constructed only: no window of its own
    Gfx::CGLDevice m_device;                   // draws into the window
    CCountingDevice m_counting;                // counts what the engine asks of it
    std::unique_ptr<Gfx::CEngine> m_engine;
    std::unique_ptr<CRobotMain> m_main;        // after the engine, as in the program
    const BenchModel& m_model;                 // the triangles of every object
    Gfx::CTerrain* m_terrain = nullptr;        // the mission controller's, under every 3D row
    float m_halfFloodLevel = 0.0f;             // the level under which half the terrain lies
    int m_baseObject = -1;                     // the model in the engine
    std::vector<int> m_objects;                // objects of the current row
    std::vector<int> m_lights;                 // lights of the current row, the sun first
    std::vector<std::string> m_text;           // lines of the glyph row
};

} // namespace Bench
