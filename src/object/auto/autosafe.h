// The automation of the vault: four keys brought to their places around it open it and free the
// object inside.
#pragma once

#include "object/auto/auto.h"

class CAutoSafe : public CAuto
{
public:
    explicit CAutoSafe(CObject* object);
    ~CAutoSafe() override;

    //! The object inside goes with the vault while it is still locked in
    void DeleteObject(bool all = false) override;
    void Init() override;
    bool EventProcess(const Event& event) override;
    bool CreateInterface(bool select) override;
    Error GetError() override;
    bool Write(std::string& line) override;
    bool Read(const char* line) override;

    //! The key slots (A, B, C, D)
    static constexpr int KEY_SLOTS = 4;

    int GetPhase() const { return m_phase; }
    //! The doors' angle about Z, radians
    float GetDoorAngle() const { return m_angle; }
    //! The keys in place at the last count
    int GetKeyCount() const { return m_keyCount; }
    //! The first object other than the vault within 4 of its centre, or null
    CObject* SearchVehicle();

private:
    //! Snaps every key in its sector into its place; the number of slots filled
    int CountKeys();
    //! Every key within 20, not carried, is handed to \a act
    template <class Act>
    void ForEachKey(Act act);
    //! The blinking lights over the placed keys
    void UpdateLights();

    int m_phase = 1;               // 1 closed, 2 opening, 3 open
    float m_progress = 0.0f;       // 0 to 1 in the phase
    float m_speed = 1.0f;          // progress per second
    float m_timeVirus = 0.0f;      // seconds to the next reconsideration while infected
    float m_lastParticle = 0.0f;   // time of the last particles
    int m_channel = -1;            // the last key sound, -1 when none
    bool m_lock = false;           // the object inside was locked in (it stays true once freed)
    int m_keyCount = 0;            // keys in place at the last count
    float m_angle = 0.0f;          // the doors' angle about Z, radians
    float m_goal = 0.0f;           // the angle the doors move toward
    bool m_key[KEY_SLOTS] = {};
    Math::Vector m_keyPos[KEY_SLOTS];
    int m_keyParti[KEY_SLOTS] = { -1, -1, -1, -1 };
};
