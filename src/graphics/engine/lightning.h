// Lightning: the bolts of a storm, drawn from the sky down to where they strike.
#pragma once

#include "math/point.h"
#include "math/vector.h"

namespace Gfx
{

class CEngine;

//! Points of a bolt, from the strike point upward
const int LIGHTNING_POINT_COUNT = 50;

class CLightning
{
public:
    //! Off, no strike in progress
    explicit CLightning(CEngine* engine);
    virtual ~CLightning();

    //! The current bolt, if one is flashing
    void Draw();

private:
    CEngine* m_engine;                            // eye position, render states, statistics
    bool m_lightningExist = false;                // lightning is active
    int m_phase = 0;                              // 0 waiting, 1 flash
    Math::Vector m_pos;                           // where the bolt touches down
    Math::Point m_shift[LIGHTNING_POINT_COUNT];   // horizontal offset of each bolt point
    float m_width[LIGHTNING_POINT_COUNT];         // half-width of the bolt at each point
};

} // namespace Gfx
