// The automation of the alien nest: it grows a piece of organic matter whenever its spot is free.
#pragma once

#include "object/auto/auto.h"

class CAutoNest : public CAuto
{
public:
    explicit CAutoNest(CObject* object);
    ~CAutoNest() override;

    //! Unless the whole scene goes, the matter still growing goes with the nest
    void DeleteObject(bool all = false) override;
    void Init() override;
    bool EventProcess(const Event& event) override;
    bool Write(std::string& line) override;
    bool Read(const char* line) override;

    int GetPhase() const { return m_phase; }

private:
    //! No object but a nest has a crash sphere reaching within 2 of the spot
    bool SearchFree();
    //! The locked matter growing on the spot, or null
    CObject* SearchCargo();

    int m_phase = 1;               // 1 waiting, 2 growing
    float m_progress = 0.0f;       // 0 to 1 in the phase
    float m_speed = 0.25f;         // progress per second
    float m_lastParticle = 0.0f;
    Math::Vector m_cargoPos;       // the nest's position on the ground, where the matter grows
};
