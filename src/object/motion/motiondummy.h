// The motion of the invisible mission-controller object: one part without a model and the
// speed table of a flying robot.
#pragma once

#include "object/motion/motion.h"

class CMotionDummy : public CMotion
{
public:
    explicit CMotionDummy(CObject* object);
    ~CMotionDummy() override;

    void DeleteObject(bool all = false) override;
    bool Create(Math::Vector pos, float angle, ObjectType type, float power) override;
};
