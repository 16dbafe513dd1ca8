// The flag task: the astronaut plants a coloured flag ahead of it or pulls up the flag ahead.
#pragma once

#include "math/vector.h"
#include "object/object_type.h"
#include "object/task/tasktimed.h"

/**
 * The flag is planted, or starts to sink, when the task starts; the task then only plays the
 * astronaut's gesture for 2 s. At most five flags of one colour stand at a time.
 */
class CTaskFlag : public CTaskTimed
{
public:
    explicit CTaskFlag(CObject* object);

    bool EventProcess(const Event& event) override;
    Error IsEnded() override;
    //! The gesture and the camera's centering end
    bool Abort() override;

    //! \a order a TaskFlagOrder; \a rank the colour 0 blue, 1 red, 2 green, 3 yellow, 4 violet
    Error Start(TaskFlagOrder order, int rank);

    //! The most flags of one colour that may stand at once
    static constexpr int MAX_FLAGS_OF_A_COLOUR = 5;
    //! The flag type of a colour rank 0 .. 4 (blue, red, green, yellow, violet)
    static ObjectType FlagType(int rank);

private:
    Error CreateFlag(int rank);
    Error DeleteFlag();
    //! The nearest enabled object of the type in the horizontal plane, of any flag colour for
    //! OBJECT_NULL; none
    CObject* SearchNearest(const Math::Vector& pos, ObjectType type);
    //! The enabled objects of the type, of any flag colour for OBJECT_NULL
    int CountObject(ObjectType type);

    // One phase: the gesture
    TaskFlagOrder m_order = TFO_CREATE;
};
