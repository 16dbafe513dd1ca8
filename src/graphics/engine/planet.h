// Planets: the pictures of other worlds that drift in the sky.
#pragma once

#include "math/point.h"

#include <string>
#include <vector>

struct Event;

namespace Gfx
{

class CEngine;

//! One picture of the sky
struct Planet
{
    Math::Point start;         //!< position at time 0: x a horizontal angle, y a vertical one, radians
    Math::Point angle;         //!< current position, radians
    float dim = 0.0f;          //!< height on the screen in interface units; the width is 0.75 of it
    float speed = 0.0f;        //!< drift in x, radians per second
    float dir = 0.0f;          //!< the vertical sway is sin(dir) times the sine of the drift
    std::string name;          //!< texture file name
    Math::Point uv1;           //!< top-left corner of the picture in its texture
    Math::Point uv2;           //!< bottom-right corner
    bool transparent = false;  //!< alpha test instead of black-transparent blending
};

//! Two sets of planets, of which one is shown: the second is the sky of the space ship's transit
class CPlanet
{
public:
    //! Number of planet sets
    static constexpr int SET_COUNT = 2;

    explicit CPlanet(CEngine* engine);
    ~CPlanet();

    //! Empties both sets and shows set 0 from time 0
    void Flush();
    //! The drift of the shown set on frame events; true for every event
    bool EventProcess(const Event& event);
    //! Appends a planet to a set (mode clamped into the sets)
    void Create(int mode, Math::Point start, float dim, float speed, float dir, const std::string& name,
                Math::Point uv1, Math::Point uv2, bool transparent);
    //! Some planet was created since the last flush; only then the engine draws planets
    bool PlanetExist();
    //! Loads the textures of every planet of both sets
    void LoadTexture();
    //! Draws the shown set in interface coordinates
    void Draw();
    //! Chooses the set shown (clamped into the sets)
    void SetMode(int mode);
    int GetMode();

private:
    void EventFrame(const Event& event);

    CEngine* m_engine;                              // the engine that owns and draws the planets
    float m_time = 0.0f;                            // seconds of unpaused drift
    int m_mode = 0;                                 // the set shown
    std::vector<Planet> m_planets[SET_COUNT];       // the two sets
    bool m_planetExist = false;                     // a planet was created since the last flush
};

} // namespace Gfx
