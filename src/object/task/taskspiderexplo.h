// The alien spider's blast: it stops, swells for a second and blows itself up.
#pragma once

#include "object/task/task.h"

/**
 * The swelling is the spider motion's action; after 1 s an effect sequence blows the spider up
 * (it destroys the spider and hurts what stands near). A spider thrown on its back before then
 * ends the task without exploding.
 */
class CTaskSpiderExplo : public CTask
{
public:
    explicit CTaskSpiderExplo(CObject* object);

    bool EventProcess(const Event& event) override;
    Error IsEnded() override;

    //! Always ERR_OK: only spiders are given the task
    Error Start();

private:
    float m_time = 0.0f;   // s since the start
    bool m_error = false;  // thrown on its back: no blast
};
