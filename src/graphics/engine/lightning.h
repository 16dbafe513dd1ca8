// Lightning: the timed strikes of a storm, what they hit, and the bolts drawn from the sky.
#pragma once

#include "common/event.h"

#include "math/point.h"
#include "math/vector.h"

class CObject;
class CSoundInterface;

namespace Gfx
{

class CCamera;
class CEngine;
class CTerrain;

//! Points of a bolt, from the strike point upward
const int LIGHTNING_POINT_COUNT = 50;

class CLightning
{
public:
    //! Off, no strike in progress
    explicit CLightning(CEngine* engine);
    virtual ~CLightning();

    //! Off, and the bolt back to its rest shape
    void Flush();
    //! The frame event; true for every event
    bool EventProcess(const Event& event);
    //! Switches the storm on: the first strike after sleep seconds (at least 1), each further one
    //! 1 to 1 + delay seconds after the last; magnetic is the catching range of buildings.
    //! Returns false, which callers ignore.
    bool Create(float sleep, float delay, float magnetic);
    //! False when the storm is off; otherwise the stored values
    bool GetStatus(float& sleep, float& delay, float& magnetic, float& progress);
    //! The storm of a saved game: on, waiting from the saved progress
    bool SetStatus(float sleep, float delay, float magnetic, float progress);
    //! The current bolt, if one is flashing
    void Draw();

private:
    //! The terrain, camera and sound, taken when the storm first starts
    void BindServices();
    bool EventFrame(const Event& event);
    //! Prepares a strike at a random point: picks what it hits and, when seen, shows it
    void Strike();
    //! The object the strike near the point hits, or null
    CObject* SearchObject(Math::Vector pos);
    //! The next wait, 1 to 1 + delay seconds
    void StartWait();

    CEngine* m_engine;                            // eye position, view distance, render states
    CTerrain* m_terrain = nullptr;                // the mission controller's; bound at the first Create
    CCamera* m_camera = nullptr;                  //   and its camera
    CSoundInterface* m_sound = nullptr;           // the application's; may be null

    bool m_lightningExist = false;                // the storm is on
    float m_sleep = 0.0f;                         // wait before the first strike, seconds
    float m_delay = 0.0f;                         // random extra of the later waits, seconds
    float m_magnetic = 0.0f;                      // catching range of buildings
    float m_speed = 0.0f;                         // progress per second of the current phase
    float m_progress = 0.0f;                      // 0..1 in the current phase
    Math::Vector m_pos;                           // where the bolt touches down
    int m_phase = 0;                              // 0 waiting, 1 flash
    Math::Point m_shift[LIGHTNING_POINT_COUNT];   // horizontal offset of each bolt point
    float m_width[LIGHTNING_POINT_COUNT];         // half-width of the bolt at each point
};

} // namespace Gfx
