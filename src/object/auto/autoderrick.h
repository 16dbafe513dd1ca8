// The automation of the derrick that drills what the subsoil holds and drops it beside itself.
#pragma once

#include "math/vector.h"
#include "object/auto/auto.h"

//! The phases of the derrick's cycle; their numbers are saved
enum AutoDerrickPhase
{
    ADP_STOP = 1,      //!< nothing to extract, or its key exists already
    ADP_EXCAVATE = 2,  //!< the drill goes down
    ADP_ASCEND = 3,    //!< the drill comes up
    ADP_EXPORT = 4,    //!< the piece falls onto the drop point
    ADP_WAIT = 5,      //!< the drop point is taken: waits for it to be free
};

/**
 * Drills into a deposit of titanium ore, uranium ore or a key and drops one piece 7 beside
 * itself each cycle (20 s; 40 s for uranium), while the drop point is free; a key is made once
 * while it exists. The product is kept in the base's type.
 */
class CAutoDerrick : public CAuto
{
public:
    explicit CAutoDerrick(CObject* object);
    ~CAutoDerrick() override;

    void DeleteObject(bool all = false) override;
    void Init() override;
    bool EventProcess(const Event& event) override;
    Error GetError() override;
    bool CreateInterface(bool select) override;
    bool Write(std::string& line) override;
    bool Read(const char* line) override;

    int GetPhase() const { return m_cycle.phase; }
    //! What the subsoil under the derrick gives, OBJECT_NULL for nothing
    ObjectType GetProduct() const { return m_type; }

private:
    //! The product of the subsoil's resource under the derrick
    ObjectType ProductOfSubsoil();
    //! The drill's speed down, for the product
    float ExcavateSpeed();
    //! The piece lying at the drop point, within what two saved decimals leave of it; null none
    CObject* SearchFret();
    //! Nothing but the derrick itself is within 2 of \a pos beyond its crash spheres
    bool SearchFree(Math::Vector pos);
    //! The piece, locked, \a height above \a pos; the message of a full object table otherwise
    void CreateFret(Math::Vector pos, float angle, ObjectType type, float height);
    //! The product is a key and one exists somewhere
    bool ExistKey();

    //! A phase's frame; true when the next phase runs in the same frame
    bool FrameExcavate(float rTime);
    bool FrameAscend(float rTime);
    void FrameExport(float rTime);
    bool FrameWait();
    void Dust(float every);
    void Spark(float every);

    Cycle m_cycle{ ADP_STOP, 0.0f, 1.0f };  // phase, progress and speed
    float m_timeVirus = 0.0f;       // seconds to the next twitch while infected
    float m_lastParticle = 0.0f;    // time of the last dust and glow
    float m_lastTrack = 0.0f;       // time of the last spark
    Math::Vector m_fretPos;         // the drop point, on the ground
    int m_soundChannel = -1;        // the drill's noise; -1 none
    bool m_soundFall = false;       // the dropped piece has landed and been heard
};
