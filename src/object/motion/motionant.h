// The motion of the alien ant.
#pragma once

#include "object/motion/motion.h"

//! So far the body alone: part 0 placed where the builder asks; the models, the speed table
//! and the animation are still to come.
class CMotionAnt : public CMotion
{
public:
    explicit CMotionAnt(CObject* object);
    ~CMotionAnt() override;

    bool Create(Math::Vector pos, float angle, ObjectType type, float power) override;
};
