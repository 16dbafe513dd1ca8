// The motion of the helper robot that floats beside the astronaut.
#pragma once

#include "object/motion/motion.h"

//! So far the body alone: part 0 placed where the builder asks; the models, the speed table
//! and the animation are still to come.
class CMotionToto : public CMotion
{
public:
    explicit CMotionToto(CObject* object);
    ~CMotionToto() override;

    bool Create(Math::Vector pos, float angle, ObjectType type, float power) override;
};
