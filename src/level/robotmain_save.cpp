// The mission controller: the saved line of one object, written and read.
#include "level/robotmain.h"

#include "common/logger.h"
#include "common/stringutils.h"
#include "math/const.h"
#include "object/auto/auto.h"
#include "object/brain.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "level/sceneline.h"
#include "level/scenenames.h"

#include <cstdio>
#include <cstring>

namespace
{

const float RAD_TO_DEG = 180.0f / Math::PI;
//! Definition ranks a saved line may give: none, or the three digits of a program file's name
const int DEF_RANK_NONE = -1;
const int DEF_RANK_MAX = 999;

static_assert(OBJECT_MAX_PARTS <= 100, "a part's key holds at most two digits");

//! The key of part \a part (1 to 99) of the kind \a letter: "p", "a" or "z" and its number
const char* PartKey(char letter, int part, char (&key)[4])
{
    key[0] = letter;
    key[1] = static_cast<char>(part < 10 ? '0' + part : '0' + part / 10);
    key[2] = part < 10 ? '\0' : static_cast<char>('0' + part % 10);
    key[3] = '\0';
    return key;
}

//! " p12=": a blank, the key of part \a part of the kind \a letter and "=", as a line writes it
const char* PartAssignment(char letter, int part, char (&text)[8])
{
    char key[4];
    PartKey(letter, part, key);
    text[0] = ' ';
    std::strcpy(text + 1, key);
    std::strcat(text, "=");
    return text;
}

} // namespace

void CRobotMain::IOWriteObject(FILE* file, CObject* object, const char* command)
{
    NumericLocaleScope locale(this);
    const float unit = GetUnitScale();

    // The values are appended as "%.2f" and "%d" would print them (StrUtils::AppendFixed).
    std::string line = command;
    line += " type=";
    line += GetTypeObject(object->GetType());
    StrUtils::AppendInt(line, " id=", object->GetID());
    Math::Vector pos = object->GetPosition(0) / unit;
    StrUtils::AppendFixed3(line, " pos=", pos.x, pos.y, pos.z, 2);
    Math::Vector angle = object->GetAngle(0) * RAD_TO_DEG;
    StrUtils::AppendFixed3(line, " angle=", angle.x, angle.y, angle.z, 2);
    Math::Vector zoom = object->GetZoom(0);
    StrUtils::AppendFixed3(line, " zoom=", zoom.x, zoom.y, zoom.z, 2);

    for (int i = 1; i < OBJECT_MAX_PARTS; ++i)
    {
        if (object->GetObjectRank(i) == -1)
            continue;
        char key[8];
        Math::Vector p = object->GetPosition(i);
        if (p.x != 0.0f || p.y != 0.0f || p.z != 0.0f)
            StrUtils::AppendFixed3(line, PartAssignment('p', i, key), p.x / unit, p.y / unit, p.z / unit, 2);
        Math::Vector a = object->GetAngle(i);
        if (a.x != 0.0f || a.y != 0.0f || a.z != 0.0f)
            StrUtils::AppendFixed3(line, PartAssignment('a', i, key), a.x * RAD_TO_DEG, a.y * RAD_TO_DEG,
                                   a.z * RAD_TO_DEG, 2);
        Math::Vector z = object->GetZoom(i);
        if (z.x != 1.0f || z.y != 1.0f || z.z != 1.0f)
            StrUtils::AppendFixed3(line, PartAssignment('z', i, key), z.x, z.y, z.z, 2);
    }

    line += object->GetTrainer() ? " trainer=1" : " trainer=0";
    if (object->GetToy())
        line += " toy=1";
    line += object->GetIgnoreBuildCheck() ? " ignoreBuildCheck=1" : " ignoreBuildCheck=0";
    StrUtils::AppendInt(line, " option=", object->GetOption());
    // The rank of the player's program files; the save's own files go by the save's numbers.
    if (object->GetDefRank() != DEF_RANK_NONE)
        StrUtils::AppendInt(line, " defRank=", object->GetDefRank());
    if (object == GetSuspendedSelect())
        line += " select=1";

    object->Write(line);

    if (object->GetType() == OBJECT_SPACESHIP)
        line += " run=3";
    CBrain* brain = object->GetBrain();
    if (brain != nullptr && brain->IsProgram())
        StrUtils::AppendInt(line, " run=", brain->GetProgram() + 1);

    line += "\n";
    std::fputs(line.c_str(), file);
}

CObject* CRobotMain::IOReadObject(const char* line, const char* /* path */, int /* number */)
{
    NumericLocaleScope locale(this);
    const SceneLineKeys keys(line);  // every reader of the object's keys below looks them up
    const float unit = GetUnitScale();

    ObjectType type = OpTypeObject(line, "type", OBJECT_NULL);
    int id = OpInt(line, "id", 0);
    if (type == OBJECT_NULL)
        return nullptr;
    // A place the unit scale takes beyond the floats would put the object at infinity, where
    // no grid of the world can find it: such a line places nothing, as a type that cannot be made.
    for (int i = 0; i < OBJECT_MAX_PARTS; ++i)
    {
        char part[4];
        const char* key = i == 0 ? "pos" : PartKey('p', i, part);
        if (!ScalesToFinite(line, key, unit))
        {
            GetLogger()->Error("Saved \"%s\" of a %s is too large for the unit scale %g: the object is not made\n",
                               key, GetTypeObject(type), unit);
            return nullptr;
        }
    }

    Math::Vector pos = OpScaledDir(line, "pos", unit);
    Math::Vector angle = OpFiniteDir(line, "angle") / RAD_TO_DEG;
    Math::Vector zoom = OpFiniteDir(line, "zoom", 1.0f);

    bool trainer = OpInt(line, "trainer", 0) != 0;
    bool toy = OpInt(line, "toy", 0) != 0;
    int option = OpInt(line, "option", 0);
    CObject* object = CObjectManager::GetInstancePointer()->CreateObject(pos, angle.y, type, 0.0f, 1.0f, 0.0f,
                                                                          trainer, toy, option);
    if (object == nullptr)
        return nullptr;

    int defRank = OpInt(line, "defRank", DEF_RANK_NONE);
    if (defRank < DEF_RANK_NONE || defRank > DEF_RANK_MAX)
    {
        GetLogger()->Error("Saved definition rank %d of object %d is out of range: it keeps no program files of the player\n",
                           defRank, id);
        defRank = DEF_RANK_NONE;
    }
    object->SetDefRank(defRank);
    object->SetPosition(0, pos);
    object->SetAngle(0, angle);
    object->SetIgnoreBuildCheck(OpInt(line, "ignoreBuildCheck", 0) != 0);

    // Ids are what tasks, lists and programs find objects by: a saved id the counter could not
    // pass, or one that another object holds, would make two objects one.
    CObject* holder = CObjectManager::GetInstancePointer()->SearchInstance(id);
    if (id <= 0 || id > SAVED_ID_MAX || (holder != nullptr && holder != object))
    {
        GetLogger()->Error("Saved id %d of a %s is %s: the object gets the id %d\n", id, GetTypeObject(type),
                           id <= 0 || id > SAVED_ID_MAX ? "out of range" : "taken", object->GetID());
    }
    else
    {
        object->SetID(id);
        if (g_id < id)
            g_id = id;
    }

    if (zoom.x != 0.0f || zoom.y != 0.0f || zoom.z != 0.0f)
        object->SetZoom(0, zoom);

    for (int i = 1; i < OBJECT_MAX_PARTS; ++i)
    {
        if (object->GetObjectRank(i) == -1)
            continue;
        char key[4];
        Math::Vector p = OpScaledDir(line, PartKey('p', i, key), unit);
        if (p.x != 0.0f || p.y != 0.0f || p.z != 0.0f)
            object->SetPosition(i, p);
        Math::Vector a = OpFiniteDir(line, PartKey('a', i, key));
        if (a.x != 0.0f || a.y != 0.0f || a.z != 0.0f)
            object->SetAngle(i, a / RAD_TO_DEG);
        Math::Vector z = OpFiniteDir(line, PartKey('z', i, key), 1.0f);
        if (z.x != 0.0f || z.y != 0.0f || z.z != 0.0f)
            object->SetZoom(i, z);
    }

    if (type == OBJECT_SPACESHIP)
        m_shipExists = true;
    // A mission driven by its controller object checks its goals through it.
    if (type == OBJECT_MISSIONCONTROLLER)
        SetControllerObject(object);

    object->Read(line);

    int run = OpInt(line, "run", -1);
    if (run != -1 && object->GetAuto() != nullptr)
        object->GetAuto()->Start(run);
    return object;
}

