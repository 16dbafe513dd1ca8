// The game object's state: energy, shield, links, flags, camera preferences, reset data,
// information slots, command-line values, gun aims and the forwarders to brain and motion.
#include "object/object.h"

#include "common/logger.h"
#include "common/restext.h"
#include "common/stringutils.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/water.h"
#include "math/const.h"
#include "object/auto/auto.h"
#include "object/brain.h"
#include "object/object_family.h"
#include "object/motion/motion.h"
#include "object/motion/motionvehicle.h"

#include <algorithm>
#include <cstring>

namespace
{

// Types whose shield GetShield reports as 0 whatever m_shield holds. The ranges rely on the order
// of the enum, so a type inserted inside one joins it.
bool HasNoShield(ObjectType type)
{
    return (type >= OBJECT_TYPE30 && type <= OBJECT_TNT) ||
           (type >= OBJECT_SCRAP1 && type <= OBJECT_SCRAP5) || type == OBJECT_MINE || type == OBJECT_WAYPOINT ||
           (type >= OBJECT_BLUEFLAG && type <= OBJECT_VIOLETFLAG) || (type >= OBJECT_KEYA && type <= OBJECT_KEYD) ||
           (type >= OBJECT_ALIENANT && type <= OBJECT_ALIENWORM) || type == OBJECT_TEEN31;
}

//! The gun of a shooter: which part turns and how far
struct GunRange
{
    int part;         // -1: the type has no gun
    float minV, maxV; // vertical aim, radians
    float maxH;       // horizontal aim either way, radians
};

// Limits are written in degrees and returned in radians: 10 degrees gives about 0.175. Callers
// must test part for -1 before turning it.
GunRange GetGunRange(ObjectType type)
{
    const float deg = Math::PI / 180.0f;
    if (type >= OBJECT_WHEELEDSHOOTER && type <= OBJECT_LEGGEDSHOOTER)
        return { 1, -20.0f * deg, 10.0f * deg, 40.0f * deg };
    if (type >= OBJECT_WHEELEDORGASHOOTER && type <= OBJECT_LEGGEDORGASHOOTER)
        return { 1, -20.0f * deg, 20.0f * deg, 40.0f * deg };
    if (type == OBJECT_PHAZERSHOOTER)
        return { 2, -20.0f * deg, 45.0f * deg, 40.0f * deg };
    return { -1, 0.0f, 0.0f, 0.0f };
}

//! Characters a name may not hold: they would end or split its quoted key in a saved line
char SafeNameChar(char c)
{
    // Where char is signed, the bytes of an accented letter are negative and would pass for
    // control characters; the cast keeps them intact.
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || c == '"' || c == ' ' || c == '=')
        return '_';
    return c;
}

} // namespace

// Makes a name fit a slot and a saved key: "my key=1" becomes "my_key_1". It is cut first, leaving
// room for the final zero, and each replacement is one byte for one, so the length holds. Applying
// it twice changes nothing, which matters because Read calls it and then SetInfo does so again.
std::string InfoSlotName(const std::string& name)
{
    std::string slot = StrUtils::Utf8Truncate(name, INFO_NAME_SIZE - 1);
    for (char& c : slot)
        c = SafeNameChar(c);
    return slot;
}

// Kept between 0 and 1 for every type, though GetEnergy shows it only for those that hold energy.
void CObject::SetEnergy(float level)
{
    m_energy = std::clamp(level, 0.0f, 1.0f);
}

// Types that hold no energy report 0, so Write leaves the key out for them and Read falls back to
// the same 0.
float CObject::GetEnergy()
{
    return ObjectFamily::IsEnergyHolder(m_type) ? m_energy : 0.0f;
}

void CObject::SetCapacity(float capacity)
{
    m_capacity = capacity;
}

float CObject::GetCapacity()
{
    return m_capacity;
}

// Stored as given, with no limits, unlike the energy.
void CObject::SetShield(float level)
{
    m_shield = level;
}

// Write saves this result rather than m_shield, so a type without a shield is saved with 0.
float CObject::GetShield()
{
    return HasNoShield(m_type) ? 0.0f : m_shield;
}

void CObject::SetRange(float delay)
{
    m_range = delay;
}

float CObject::GetRange()
{
    return m_range;
}

// The value is remembered for GetTransparency in both cases, even when it reaches a single part of
// the ship.
void CObject::SetTransparency(float value)
{
    m_transparency = value;
    if (m_type == OBJECT_SPACESHIP)
    {
        // Only the ship's hatch fades.
        if (m_objectPart[9].used)
            m_engine->SetObjectTransparency(m_objectPart[9].objectRank, value);
        return;
    }
    for (int i = 0; i < m_totalPart; ++i)
    {
        if (m_objectPart[i].used && m_objectPart[i].objectRank != -1)
            m_engine->SetObjectTransparency(m_objectPart[i].objectRank, value);
    }
}

float CObject::GetTransparency()
{
    return m_transparency;
}

// Sets this side of the link only; the other object is not told. The same holds for SetFret.
void CObject::SetPower(CObject* power)
{
    m_power = power;
}

CObject* CObject::GetPower()
{
    return m_power;
}

void CObject::SetFret(CObject* fret)
{
    m_fret = fret;
}

CObject* CObject::GetFret()
{
    return m_fret;
}

void CObject::SetSelectable(bool mode) { m_selectable = mode; }
bool CObject::GetSelectable() { return m_selectable; }
void CObject::SetCheckToken(bool mode) { m_checkToken = mode; }
bool CObject::GetCheckToken() { return m_checkToken; }
void CObject::SetVisible(bool visible) { m_visible = visible; }
bool CObject::GetVisible() { return m_visible; }
void CObject::SetEnable(bool enable) { m_enable = enable; }
bool CObject::GetEnable() { return m_enable; }
void CObject::SetProxyActivate(bool proxy) { m_proxyActivate = proxy; }
bool CObject::GetProxyActivate() { return m_proxyActivate; }
// The distance is in world units; Write divides it by the unit scale and Read multiplies it back.
void CObject::SetProxyDistance(float distance) { m_proxyDistance = distance; }
float CObject::GetProxyDistance() { return m_proxyDistance; }
void CObject::SetLock(bool lock) { m_lock = lock; }
bool CObject::GetLock() { return m_lock; }
void CObject::SetExplo(bool explo) { m_explo = explo; }
bool CObject::GetExplo() { return m_explo; }
void CObject::SetCargo(bool cargo) { m_cargo = cargo; }
bool CObject::GetCargo() { return m_cargo; }
void CObject::SetBurn(bool burn) { m_burn = burn; }
bool CObject::GetBurn() { return m_burn; }

// Death also stops the running program. Clearing the flag later does not start it again.
void CObject::SetDead(bool dead)
{
    m_dead = dead;
    if (dead && m_brain != nullptr)
        m_brain->StopProgram();
}

bool CObject::GetDead() { return m_dead; }

// Becoming a trainer forces the fixed camera; the former camera type is not kept, so passing false
// does not bring it back.
void CObject::SetTrainer(bool trainer)
{
    m_trainer = trainer;
    if (trainer)
        m_cameraType = Gfx::CAM_TYPE_FIX;
}

bool CObject::GetTrainer() { return m_trainer; }
void CObject::SetToy(bool toy) { m_toy = toy; }
bool CObject::GetToy() { return m_toy; }
void CObject::SetManual(bool manual) { m_manual = manual; }
bool CObject::GetManual() { return m_manual; }
void CObject::SetIgnoreBuildCheck(bool ignore) { m_ignoreBuildCheck = ignore; }
bool CObject::GetIgnoreBuildCheck() { return m_ignoreBuildCheck; }
void CObject::SetFixed(bool fixed) { m_fixed = fixed; }
bool CObject::GetFixed() { return m_fixed; }
void CObject::SetClip(bool clip) { m_clip = clip; }
bool CObject::GetClip() { return m_clip; }

// One obstacle is enough to make the object inactive: locked, burning, flattened, invisible or
// disabled.
bool CObject::GetActif()
{
    return !m_lock && !m_burn && !m_flat && m_visible && m_enable;
}

// A ruin is burnt or flattened, and both flags also make GetActif false.
bool CObject::GetRuin()
{
    return m_burn || m_flat;
}

int CObject::GetMaterial()
{
    return m_type == OBJECT_ME || m_type == OBJECT_SCRAP4 || m_type == OBJECT_SCRAP5 ? 2 : 0;
}

// The result tells whether the type has a name: an empty text gives false.
bool CObject::GetTooltipName(std::string& name)
{
    GetResource(RESTEXT_OBJECT, m_type, name);
    return !name.empty();
}

// Needs m_water to be set. Programs get their height relative to this level.
float CObject::GetWaterLevel()
{
    return m_water->GetLevel();
}

// Limits the aim to the range of the type and turns the gun part at once. A wheeled shooter asked
// for 0.5 radians gets about 0.175, its upper limit of 10 degrees. A type without a gun keeps 0,
// so its aim is not saved.
void CObject::SetGunGoalV(float gunGoal)
{
    GunRange range = GetGunRange(m_type);
    if (range.part == -1)
    {
        m_gunGoalV = 0.0f;
        return;
    }
    m_gunGoalV = std::clamp(gunGoal, range.minV, range.maxV);
    SetAngleZ(range.part, m_gunGoalV);
}

// Works like SetGunGoalV, but turns the part about y, and the limit is the same on both sides: 40
// degrees, about 0.698 radians.
void CObject::SetGunGoalH(float gunGoal)
{
    GunRange range = GetGunRange(m_type);
    if (range.part == -1)
    {
        m_gunGoalH = 0.0f;
        return;
    }
    m_gunGoalH = std::clamp(gunGoal, -range.maxH, range.maxH);
    SetAngleY(range.part, m_gunGoalH);
}

float CObject::GetGunGoalV() { return m_gunGoalV; }
float CObject::GetGunGoalH() { return m_gunGoalH; }

void CObject::SetCameraType(Gfx::CameraType type) { m_cameraType = type; }
Gfx::CameraType CObject::GetCameraType() { return m_cameraType; }
void CObject::SetCameraDist(float dist) { m_cameraDist = dist; }
float CObject::GetCameraDist() { return m_cameraDist; }
void CObject::SetCameraLock(bool lock) { m_cameraLock = lock; }
bool CObject::GetCameraLock() { return m_cameraLock; }

void CObject::SetDefRank(int rank) { m_defRank = rank; }
int CObject::GetDefRank() { return m_defRank; }
void CObject::SetMagnifyDamage(float factor) { m_magnifyDamage = factor; }
float CObject::GetMagnifyDamage() { return m_magnifyDamage; }
void CObject::SetParam(float value) { m_param = value; }
float CObject::GetParam() { return m_param; }
float CObject::GetAbsTime() { return m_aTime; }

void CObject::SetResetCap(ResetCap cap) { m_resetCap = cap; }
ResetCap CObject::GetResetCap() { return m_resetCap; }
void CObject::SetResetBusy(bool busy) { m_resetBusy = busy; }
bool CObject::GetResetBusy() { return m_resetBusy; }
void CObject::SetResetPosition(const Math::Vector& pos) { m_resetPosition = pos; }
Math::Vector CObject::GetResetPosition() { return m_resetPosition; }
// In radians; only the saved line holds degrees.
void CObject::SetResetAngle(const Math::Vector& angle) { m_resetAngle = angle; }
Math::Vector CObject::GetResetAngle() { return m_resetAngle; }
// The slot is not checked here. Read accepts -1 up to BRAIN_MAX_PROGRAMS - 1 and turns anything
// else into -1.
void CObject::SetResetRun(int run) { m_resetRun = run; }
int CObject::GetResetRun() { return m_resetRun; }

// Information slots ----------------------------------------------------------------------------

void CObject::InfoFlush()
{
    // Only the count is reset; the slots keep their old contents until they are written again.
    m_infoTotal = 0;
    m_infoUpdate = true;
}

void CObject::SetInfo(int rank, const Info& info)
{
    if (rank < 0 || rank >= OBJECT_MAX_INFO)
        return;
    // Names come from programs and saved lines; every writer goes through here, so the saved
    // key built from them cannot be split or ended early.
    Info& slot = m_info[rank];
    // The search stops at the end of the array, so a name that fills it without a final zero is
    // not read beyond it.
    const char* end = std::find(info.name, info.name + INFO_NAME_SIZE, '\0');
    std::string name = InfoSlotName(std::string(info.name, end));
    // The extra byte is the final zero; InfoSlotName left room for it.
    std::memcpy(slot.name, name.c_str(), name.size() + 1);
    slot.value = info.value;
    // The count covers the highest slot written: writing slot 3 when the count is 1 makes it 4.
    // Slots 1 and 2 then count too, and Write stops at the first one whose name is empty.
    if (m_infoTotal < rank + 1)
        m_infoTotal = rank + 1;
    m_infoUpdate = true;
}

Info CObject::GetInfo(int rank)
{
    // A rank outside the array gives slot 0. A rank inside it but beyond the count gives whatever
    // that slot still holds.
    if (rank < 0 || rank >= OBJECT_MAX_INFO)
        rank = 0;
    return m_info[rank];
}

int CObject::GetInfoTotal()
{
    return m_infoTotal;
}

// Closes the gap so the slots stay contiguous: deleting 1 from A B C leaves A C, and the ranks
// after it drop by one. The limit is the count, not the array size.
void CObject::DeleteInfo(int rank)
{
    if (rank < 0 || rank >= m_infoTotal)
        return;
    for (int i = rank; i < m_infoTotal - 1; ++i)
        m_info[i] = m_info[i + 1];
    --m_infoTotal;
    m_infoUpdate = true;
}

void CObject::SetInfoReturn(float value) { m_infoReturn = value; }
float CObject::GetInfoReturn() { return m_infoReturn; }
// InfoFlush, SetInfo and DeleteInfo raise this flag; code that follows the changes lowers it here.
void CObject::SetInfoUpdate(bool update) { m_infoUpdate = update; }
bool CObject::GetInfoUpdate() { return m_infoUpdate; }

bool CObject::SetCmdLine(int rank, float value)
{
    if (rank < 0 || rank >= OBJECT_MAX_CMDLINE)
        return false;
    m_cmdLine[rank] = value;
    return true;
}

float CObject::GetCmdLine(int rank)
{
    // A bad rank gives 0, whereas a value missing from the saved line is not a number, so the two
    // can be told apart.
    if (rank < 0 || rank >= OBJECT_MAX_CMDLINE)
        return 0.0f;
    return m_cmdLine[rank];
}

// Robot families -------------------------------------------------------------------------------

DriveType CObject::GetDriveFromObject(ObjectType type)
{
    // The remainder would give a drive for any type, so others are sent away first. DriveType must
    // number the drives from 1 in the order of the ones digit: 121 gives 1 + 1 = 2.
    if (!ObjectFamily::IsToolRobot(type))
        return DRIVE_OTHER;
    return static_cast<DriveType>(type % 10 + 1);
}

ToolType CObject::GetToolFromObject(ObjectType type)
{
    // The tens digit is the tool.
    if (!ObjectFamily::IsToolRobot(type))
        return TOOL_OTHER;
    // Integer division drops the ones digit, so 120 and 121 both give 12, a shooter.
    switch (type / 10)
    {
    case 11: return TOOL_GRABBER;
    case 12: return TOOL_SHOOTER;
    case 13: return TOOL_ORGASHOOTER;
    case 14: return TOOL_SNIFFER;
    default: return TOOL_OTHER;
    }
}

// Forwarders -----------------------------------------------------------------------------------

void CObject::SetActivity(bool activity)
{
    if (m_brain != nullptr)
        m_brain->SetActivity(activity);
}

bool CObject::GetActivity()
{
    return m_brain != nullptr && m_brain->GetActivity();
}

bool CObject::IsProgram()
{
    // Also decides whether the selection lights are lit and blink.
    return m_brain != nullptr && m_brain->IsProgram();
}

bool CObject::ReadProgram(int rank, const char* filename)
{
    return m_brain != nullptr && m_brain->ReadProgram(rank, filename);
}

bool CObject::WriteProgram(int rank, const char* filename)
{
    return m_brain != nullptr && m_brain->WriteProgram(rank, filename);
}

// The brain comes first; the automation is started only for an object without one. True means that
// one of them received the request, not that the program exists or runs.
bool CObject::RunProgram(int rank)
{
    if (m_brain != nullptr)
    {
        m_brain->RunProgram(rank);
        return true;
    }
    if (m_auto != nullptr)
    {
        m_auto->Start(rank);
        return true;
    }
    return false;
}

namespace
{

//! The vehicle motion that holds the pen, or null (logging why at trace level)
CMotionVehicle* PenMotion(CMotion* motion, const char* operation)
{
    // An object without motion is an ordinary case and is not logged; only a motion of another
    // class is.
    if (motion == nullptr)
        return nullptr;
    CMotionVehicle* vehicle = dynamic_cast<CMotionVehicle*>(motion);
    if (vehicle == nullptr)
        GetLogger()->Trace("%s() invalid m_motion class!\n", operation);
    return vehicle;
}

} // namespace

void CObject::SetTraceDown(bool down)
{
    // Without a vehicle motion the setting is dropped, as in the other pen setters.
    if (CMotionVehicle* vehicle = PenMotion(m_motion, "SetTraceDown"))
        vehicle->SetTraceDown(down);
}

bool CObject::GetTraceDown()
{
    CMotionVehicle* vehicle = PenMotion(m_motion, "GetTraceDown");
    // Without a vehicle motion the pen counts as up; the colour and width getters give 0 in that
    // case.
    return vehicle != nullptr && vehicle->GetTraceDown();
}

void CObject::SetTraceColor(int color)
{
    if (CMotionVehicle* vehicle = PenMotion(m_motion, "SetTraceColor"))
        vehicle->SetTraceColor(color);
}

int CObject::GetTraceColor()
{
    CMotionVehicle* vehicle = PenMotion(m_motion, "GetTraceColor");
    return vehicle != nullptr ? vehicle->GetTraceColor() : 0;
}

void CObject::SetTraceWidth(float width)
{
    if (CMotionVehicle* vehicle = PenMotion(m_motion, "SetTraceWidth"))
        vehicle->SetTraceWidth(width);
}

float CObject::GetTraceWidth()
{
    CMotionVehicle* vehicle = PenMotion(m_motion, "GetTraceWidth");
    return vehicle != nullptr ? vehicle->GetTraceWidth() : 0.0f;
}
