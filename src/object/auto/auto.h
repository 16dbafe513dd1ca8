// The automation base class: the state machine of a building, nest, egg, plant, flag or
// decoration, driven by its object's events, with its control window and its saved keys.
#pragma once

#include "common/error.h"
#include "common/event.h"
#include "math/point.h"
#include "object/object_type.h"

#include <initializer_list>
#include <string>

class CEventQueue;
class CInstanceManager;
class CObject;
class CRobotMain;
class CSoundInterface;

namespace Gfx
{
class CCamera;
class CCloud;
class CEngine;
class CLightning;
class CParticle;
class CPlanet;
class CTerrain;
class CWater;
} // namespace Gfx

namespace Ui
{
class CInterface;
class CWindow;
} // namespace Ui

/**
 * The base keeps what every kind shares: the services, the owner, its type, the busy and motor
 * flags, the running time and the progress of the current order, the standard control window
 * and the common saved keys. Kinds override the virtual operations they need.
 *
 * A kind's cycle is a phase machine: a phase number, a progress from 0 to 1 and a speed of 1
 * divided by the phase's duration. The kinds keep these themselves and save them through
 * WritePhaseFrame and ReadPhaseFrame, which refuse what a damaged or hand-made line could give.
 */
class CAuto
{
public:
    explicit CAuto(CObject* object);
    virtual ~CAuto();

    CAuto(const CAuto&) = delete;
    CAuto& operator=(const CAuto&) = delete;

    virtual void DeleteObject(bool all = false);
    virtual void Init();
    virtual void Start(int param);
    virtual bool EventProcess(const Event& event);
    //! ERR_CONTINUE while the automation goes on; anything else ends it
    virtual Error IsEnded();
    virtual bool Abort();
    virtual Error StartAction(int param);
    virtual bool SetType(ObjectType type);
    virtual bool SetValue(int rank, float value);
    virtual bool SetString(char* string);
    //! Builds the standard control window when \a select, else removes it; false when the
    //! window could not be made
    virtual bool CreateInterface(bool select);
    virtual Error GetError();
    virtual bool GetBusy();
    virtual void SetBusy(bool busy);
    virtual void InitProgressTotal(float total);
    virtual void EventProgress(float rTime);
    virtual bool GetMotor();
    virtual void SetMotor(bool motor);
    virtual bool Write(std::string& line);
    virtual bool Read(const char* line);

    // Controls of a kind's window: each does nothing when the window or the control is missing
    static void CheckInterface(Ui::CWindow* window, EventType type, bool state);
    static void EnableInterface(Ui::CWindow* window, EventType type, bool state);
    static void VisibleInterface(Ui::CWindow* window, EventType type, bool state);
    //! \a state false makes the control dead (it ignores every event and shows no icon)
    static void DeadInterface(Ui::CWindow* window, EventType type, bool state);

    //! The progress gauge is shown exactly while busy (when the object is selected)
    void UpdateInterface();
    //! At most ten times a second of game time: the shield and progress gauges
    void UpdateInterface(float rTime);

    //! Where the control of cell (x, y) of a control window lies, and the size of w by h cells
    static Math::Point CellPos(float x, float y);
    static Math::Point CellDim(float w, float h);

protected:
    //! A kind's phase machine
    struct Cycle
    {
        int phase = 0;          //!< a number of the kind's own list; saved
        float progress = 0.0f;  //!< 0 at the phase's start; it ends at 1
        float speed = 1.0f;     //!< progress a second: 1 divided by the phase's duration

        //! The start of the next phase
        void Next(int next, float nextSpeed)
        {
            phase = next;
            progress = 0.0f;
            speed = nextSpeed;
        }
    };

    //! One phase of a kind's cycle, as a saved game may name it
    struct PhaseSpan
    {
        int phase;
        float duration;  //!< seconds; 0 for a phase that does not advance
    };

    /**
     * The start of a kind's frame: the cycle's progress and the virus timer run on. True while
     * the object is infected: the kind then does nothing else this frame, and \a twitch says
     * that the timer has run out (it is drawn anew, 0.1 to 0.4 s) and its parts twitch now.
     */
    bool InfectedFrame(float rTime, Cycle& cycle, float& timeVirus, bool& twitch);

    //! The control window of the selected object, or null
    Ui::CWindow* GetWindow();
    //! The kind's picture in its window: a group of 2 by 2 cells at cell (0, 0); false
    //! without a window
    bool AddPicture(int icon);
    //! The energy gauge of the kinds that show one, beside the shield gauge
    void AddEnergyGauge();
    //! The level a gauge of the window shows; nothing without the window or the gauge
    void SetGaugeLevel(EventType type, float level);
    /**
     * What a kind with buttons does first with an event while its building is selected:
     * EVENT_UPDINTERFACE rebuilds the window, and a button's event gives StartAction its
     * \a order (0: the event is no button's), a refusal being shown to the player. True when
     * the event was a button's: the kind's step ends there.
     */
    bool ButtonStep(const Event& event, int order);
    //! A research button of the window: dead unless the mission allows its \a research,
    //! marked once it is done, shown only while the building is not busy
    void UpdateResearchButton(EventType type, int research);

    //! Appends " aExist=1", the base keys and the phase, progress and speed; returns true
    bool WritePhaseFrame(std::string& line, int phase, float progress, float speed);
    /**
     * Reads a line written by WritePhaseFrame into the base keys and \a phase, \a progress and
     * \a speed, and returns true. Reads nothing and returns false when the line has no frame
     * (the kind was idle when saved) and, logged, when it names a phase that is not among
     * \a phases (the kind keeps the state its Init gave it); a kind leaves out of \a phases
     * those it never writes from which only Init would bring it back. A missing phase is
     * \a defaultPhase; a speed that is missing is 1, one that is not finite or not above 0 is
     * 1 divided by the phase's duration (a phase would never end or end in NaN); the progress
     * is held in 0 to 1.
     */
    bool ReadPhaseFrame(const char* line, std::initializer_list<PhaseSpan> phases, int defaultPhase, int& phase,
                        float& progress, float& speed);

    //! Fades a held channel out over \a time seconds to amplitude 0 and stops it; -1 afterwards
    void FadeOutSound(int& channel, float time);

    CInstanceManager* m_iMan;         // for walks over all objects
    CEventQueue* m_eventQueue;        // the application's queue; null without an application
    Gfx::CEngine* m_engine;
    Gfx::CParticle* m_particle;
    Gfx::CTerrain* m_terrain;
    Gfx::CWater* m_water;
    Gfx::CCloud* m_cloud;
    Gfx::CPlanet* m_planet;
    Gfx::CLightning* m_lightning;
    Gfx::CCamera* m_camera;
    Ui::CInterface* m_interface;      // holds the control window
    CRobotMain* m_main;
    CObject* m_object;                // the owner (not owned)
    CSoundInterface* m_sound;

    ObjectType m_type;                // the owner's type when made (a kind may keep another); saved as aType
    bool m_busy = false;              // working on an order
    bool m_motor = false;             // kind-specific
    float m_time = 0.0f;              // seconds of unpaused game time
    float m_lastUpdateTime = 0.0f;    // time of the last gauge refresh
    float m_progressTime = 0.0f;      // 0 to 1 of the current order
    float m_progressTotal = 1.0f;     // seconds of the current order
};
