// The motion of the astronaut and the technician.
#pragma once

#include "object/motion/motion.h"

//! So far the body alone: part 0 placed where the builder asks; the models, the speed table
//! and the animation are still to come.
class CMotionHuman : public CMotion
{
public:
    explicit CMotionHuman(CObject* object);
    ~CMotionHuman() override;

    bool Create(Math::Vector pos, float angle, ObjectType type, float power) override;
};
