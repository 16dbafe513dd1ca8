// The information exchange: a robot stores a named number on the nearest exchange post, or reads one.
#pragma once

#include "object/task/tasktimed.h"

#include <string>

/**
 * The exchange happens in Start; the task then lasts 1 s, the life of the ray between robot
 * and post. A post holds ten names: an eleventh is refused with the post's failure sound, and
 * the task still succeeds. A name is cut to what a slot holds (19 bytes between two
 * characters) the same way for sending and receiving, so the long name sent is the one found.
 */
class CTaskInfo : public CTaskTimed
{
public:
    explicit CTaskInfo(CObject* object);

    bool EventProcess(const Event& event) override;
    Error IsEnded() override;

    //! Stores \a value under \a name (\a send) or reads the value of \a name into the robot's
    //! info return value (NaN when the post holds no such name); \a range in world units.
    //! ERR_EXCHANGE_NONE_IN_RANGE when no active post with an automation is within range.
    Error Start(const std::string& name, float value, float range, bool send);

    //! What the post's automation is told (its Start)
    enum Notice
    {
        NOTICE_READ = 0,    //!< a value was read
        NOTICE_FAILED = 1,  //!< nothing could be stored or read
        NOTICE_STORED = 2,  //!< a value was stored
    };

    //! The nearest active post within \a range (world units, straight-line) of \a robot, or
    //! null; the programs' "testinfo" and "deleteinfo" look for their post so too
    static CObject* SearchInfo(CObject* robot, float range);
    //! The slot of the post holding the name (as InfoSlotName gives it), or -1
    static int FindSlot(CObject* post, const std::string& name);

private:
    void Send(CObject* post, const std::string& name, float value);
    void Receive(CObject* post, const std::string& name);
};
