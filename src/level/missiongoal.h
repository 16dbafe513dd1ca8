// The goals and music rules of a scene: which objects they count, and the counting itself.
#pragma once

#include "math/vector.h"
#include "object/object_type.h"

#include <string>

//! The objects a goal or a music rule counts: a kind of object within a zone, with a range of
//! power-cell energy
struct ObjectCountRule
{
    Math::Vector pos;            //!< centre of the zone; only x and z count
    float dist = 0.0f;           //!< radius of the zone, world units
    ObjectType type = OBJECT_NULL;  //!< kind counted when tool and drive are both 0
    int min = 1;                 //!< the rule holds while min <= count <= max
    int max = 9999;
    float powerMin = -1.0f;      //!< energy of the object's power cell (x100 for a nuclear cell),
    float powerMax = 100.0f;     //!< -1 without a cell
    int tool = 0;                //!< ToolType to count by, 0 none
    int drive = 0;               //!< DriveType to count by (with the tool when both are given), 0 none
};

//! One goal of the scene ("EndMissionTake")
struct EndTakeRecord : ObjectCountRule
{
    int lost = -1;               //!< the mission is lost while count <= lost; -1 never
    bool immediat = false;       //!< met: won at once, without the win message
    std::string message;         //!< not empty: met when a program shows exactly this text
};

//! One music rule of the scene ("AudioChange")
struct AudioChangeRecord : ObjectCountRule
{
    std::string music;           //!< file of the music folder
    bool repeat = true;
    bool changed = false;        //!< the music was changed once: the rule is done
};

//! The objects that count for the rule now: active enough to matter (not locked, no ruin,
//! enabled), of its kind, with a cell in its energy range, within its zone (a carried object at
//! its carrier's place)
int CountRuleObjects(const ObjectCountRule& rule);

//! The rule holds for \a count objects
inline bool RuleMet(const ObjectCountRule& rule, int count)
{
    return count >= rule.min && count <= rule.max;
}
