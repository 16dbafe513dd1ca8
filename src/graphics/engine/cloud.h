// Clouds: the sheet of cloud drawn above the scene.
#pragma once

#include "graphics/core/vertex.h"

#include "common/color.h"

#include "math/point.h"
#include "math/vector.h"

#include <cstdint>
#include <string>
#include <vector>

struct Event;

namespace Gfx
{

class CEngine;
class CTerrain;

//! One row of the sheet, drawn as one strip
struct CloudLine
{
    int16_t x = 0;     //!< column of the first square
    int16_t y = 0;     //!< row of the squares
    int16_t len = 0;   //!< number of squares
    float px = 0.0f;   //!< world x of the centre of the first square
    float pz = 0.0f;   //!< world z of the squares' centres
};

//! One textured, fogged sheet four times as wide as the terrain, drifting with the wind
class CCloud
{
public:
    explicit CCloud(CEngine* engine);
    ~CCloud();

    //! Sets up the sheet at a level (0: no clouds) with its texture and colours
    void Create(const std::string& fileName, const Color& diffuse, const Color& ambient, float level);
    //! No clouds; the lines stay but are not drawn
    void Flush();
    //! Create again at the new level with the kept texture and colours
    void SetLevel(float level);
    //! Height of the cloud sheet; 0 means no clouds
    float GetLevel();
    //! Drawing on or off, the layer kept
    void SetEnabled(bool enabled);
    bool GetEnabled();

    //! Drifts on frame events; true for every event
    bool EventProcess(const Event& event);
    void Draw();

private:
    //! A point of the sheet: its texture coordinates, and its height bent down with the
    //! horizontal distance from the eye
    void AdjustLevel(Math::Vector& pos, const Math::Vector& eye, float deep, Math::Point& uv1, Math::Point& uv2);
    //! Appends a line of len squares from column x of row y
    void CreateLine(int x, int y, int len);

    CEngine* m_engine;                  // the engine that owns and draws the clouds
    CTerrain* m_terrain = nullptr;      // fetched from the mission controller at the first Create
    bool m_enabled = true;              // drawing switched on
    float m_level = 0.0f;               // height of the sheet; 0 no clouds
    std::string m_fileName;             // texture file name
    Color m_diffuse;                    // material diffuse colour
    Color m_ambient;                    // material ambient colour
    float m_time = 0.0f;                // seconds of unpaused drift
    int m_subdiv = 8;                   // a square is 4 x this many terrain bricks wide
    Math::Vector m_wind;                // the terrain's wind when Create ran
    int m_lineCount = 0;                // squares per side of the sheet
    float m_squareSize = 0.0f;          // world size of a square
    std::vector<CloudLine> m_lines;     // one per row of the sheet
};

} // namespace Gfx
