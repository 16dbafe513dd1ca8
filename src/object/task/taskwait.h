// The wait task: lets time pass.
#pragma once

#include "object/task/task.h"

//! Ends once the frame time counted since the start reaches the time asked for
class CTaskWait : public CTask
{
public:
    explicit CTaskWait(CObject* object);

    bool EventProcess(const Event& event) override;
    Error IsEnded() override;

    //! \a time in seconds; 0 or less ends after the first frame
    Error Start(float time);

private:
    float m_waitTime = 0.0f;     // s, asked for
    float m_passTime = 0.0f;     // s, frame time counted since the start
    bool m_done = false;         // the counted time has reached the wait time
};
