// The motion of the alien queen.
#pragma once

#include "object/motion/motion.h"

//! So far the body alone: part 0 placed where the builder asks; the models, the speed table
//! and the animation are still to come.
class CMotionMother : public CMotion
{
public:
    explicit CMotionMother(CObject* object);
    ~CMotionMother() override;

    bool Create(Math::Vector pos, float angle, ObjectType type, float power) override;
};
