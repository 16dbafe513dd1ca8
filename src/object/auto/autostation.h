// The automation of the power station: it draws energy from the subsoil into its store and
// charges the cells of the robot standing on it.
#pragma once

#include "object/auto/auto.h"

class CAutoStation : public CAuto
{
public:
    explicit CAutoStation(CObject* object);
    ~CAutoStation() override;

    void DeleteObject(bool all = false) override;
    void Init() override;
    bool EventProcess(const Event& event) override;
    bool CreateInterface(bool select) override;
    Error GetError() override;

    //! The first robot or astronaut within 5 of the station, or null (the target bot is not served)
    CObject* SearchCustomer();

private:
    //! The base refresh, then the energy gauge at most ten times a second
    void UpdateInterface(float rTime);
    //! Charges one cell from the store \a store: at most 0.2 a second, four times what the store
    //! holds, and what the cell lacks; each unit costs the store a quarter. The cell's new level.
    float Charge(CObject* cell, float rTime, float& store);
    void StopSound();

    float m_timeVirus = 0.0f;      // seconds to the next jump of the gauge while infected
    float m_lastUpdate = 0.0f;     // time of the last refresh of the energy gauge
    float m_lastParticle = 0.0f;   // time of the last sparks
    int m_channel = -1;            // the charging sound, -1 when none
    float m_virusLevel = -1.0f;    // what the gauge shows while infected; -1 when not infected
};
