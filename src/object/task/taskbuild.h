// The building task: a block of titanium in front of the builder becomes a building.
#pragma once

#include "math/vector.h"
#include "object/object_type.h"
#include "object/task/tasktimed.h"

class CObject;

/**
 * The builder turns toward the titanium, moves to 30 from it, takes its tool in hand, and for
 * 10 s the building rises out of the ground where the titanium lies while the titanium shrinks
 * away, under darkening lights, sparks and a hum; then it puts its tool away (and backs off
 * from the larger buildings). The building is created complete, with its automation, at the
 * first frame of the rise, and its automation starts when it is finished.
 *
 * The titanium and the building are kept by their ids and looked up each frame. A build that
 * does not reach its end, however it is stopped (Abort, or the task deleted while it runs),
 * takes its last phase back: the half-built building is deleted and the titanium, restored to
 * its size, is free again.
 */
class CTaskBuild : public CTaskTimed
{
public:
    explicit CTaskBuild(CObject* object);
    //! Fades the hum out, deletes the lights and takes back a build that did not finish
    ~CTaskBuild() override;

    bool EventProcess(const Event& event) override;
    Error IsEnded() override;
    //! Fades the hum out, ends the camera's centering, unfreezes the builder and takes back a
    //! build that did not finish
    bool Abort() override;

    //! \a type is one of the buildings the builders make
    Error Start(ObjectType type);

    //! How far below its place a building of the type starts to rise, and the radius of flat,
    //! free ground it needs; false for a type no builder makes
    static bool Dimensions(ObjectType type, float& riseHeight, float& flatRadius);

private:
    //! The nearest suitable titanium in the sector about the heading; \a error gets 0, 123 (too
    //! far), 124 (too close) or 125 (none at all) and \a angle its bearing
    CObject* SearchMetalObject(float& angle, float minDist, float maxDist, float half, Error& error);
    //! Whether the site of the titanium has the room the building needs; shows rings where not
    Error FlatFloor(CObject* metal);
    bool CreateBuilding(Math::Vector pos, float angle);
    void CreateLight();
    void BlackLight();
    //! Deletes the resource and key marks within \a radius of the site
    void DeleteMark(Math::Vector pos, float radius);

    //! The titanium and the building, looked up by their ids; null once gone
    CObject* Metal();
    CObject* Building();
    //! Takes back what an unfinished build left: the building is deleted, the titanium restored
    //! and unlocked. Once; nothing after the build finished.
    void Release();
    //! The astronaut's tool into the hand or back at the hip
    void ToolInHand(bool inHand);
    //! The end of a build that lost its titanium or its building
    Error Lost(Error error);

    ObjectType m_type = OBJECT_DERRICK;   // the building to make
    int m_metalId = -1;                   // the titanium used; -1 none
    int m_buildingId = -1;                // the building under construction; -1 none
    Math::Vector m_metalPos;              // where the titanium lies: the site
    // The phases: 1 turn, 2 move, 3 take the tool, 4 prepare, 5 build, 6 put the tool away, 7 back
    // off. The error flag is also set when the building could not be made.
    bool m_build = false;                 // the building was created (phase 5 has begun)
    bool m_black = false;                 // the lights were sent back to black
    bool m_finished = false;              // the building stands complete
    float m_lastParticle = 0.0f;          // time of the last burst
    float m_angle = 0.0f;                 // heading to turn to: the titanium's bearing
    Math::Vector m_buildingPos;           // where the building starts: its place lowered by the rise
    float m_riseHeight = 0.0f;
    int m_lights[4] = { -1, -1, -1, -1 };  // the construction's lights; -1 none
    int m_soundChannel = -1;              // the hum; -1 none
};
