// The motion of robots and vehicles: their body and the drawing robot's pen, which the object's
// pen accessors forward to.
#pragma once

#include "object/motion/motion.h"

/**
 * What exists so far: the body is one part without a model, placed where the builder asks, and
 * the pen. The models, the speed tables and the animation are still to come.
 */
class CMotionVehicle : public CMotion
{
public:
    explicit CMotionVehicle(CObject* object);
    ~CMotionVehicle() override;

    bool Create(Math::Vector pos, float angle, ObjectType type, float power) override;

    bool GetTraceDown();
    void SetTraceDown(bool down);
    int GetTraceColor();
    void SetTraceColor(int color);
    void SetTraceWidth(float width);
    float GetTraceWidth();

protected:
    bool m_traceDown = false;   // the pen draws
    int m_traceColor = 1;       // pen colour, 0 to 17 (particle kinds 140 + colour)
    float m_traceWidth = 0.5f;  // pen width in world units
};
