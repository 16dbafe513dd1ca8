// The game object's keys in a saved game: written after the keys that recreate the object, read
// back by name, followed by those of its motion, brain, physics and automation.
#include "object/object.h"

#include "common/logger.h"
#include "common/stringutils.h"
#include "level/sceneline.h"
#include "level/scenenames.h"
#include "math/const.h"
#include "object/auto/auto.h"
#include "object/brain.h"
#include "object/motion/motion.h"
#include "level/robotmain.h"
#include "physics/physics.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{

//! The range factor that is not written: the one scenes and the factory give robots
const float DEFAULT_SAVED_RANGE = 30.0f;
//! Degrees per radian, as angles are saved
const float RAD_TO_DEG = 180.0f / Math::PI;

//! Room for a quoted info value: saved lines are read 3000 bytes at a time, so any value of a
//! line fits (what this object writes is at most 19 characters, "=" and a "%.2f" float of up
//! to 47)
const std::size_t INFO_TEXT_SIZE = 3000;

} // namespace

bool CObject::Write(std::string& line)
{
    const float unit = GetUnitScale();

    // The values are appended as "%.2f" and "%d" would print them (StrUtils::AppendFixed).
    line += " camera=";
    line += GetCamera(m_cameraType);
    if (m_cameraLock)
        line += " cameraLock=1";
    if (GetEnergy() != 0.0f)
        StrUtils::AppendFixed(line, " energy=", GetEnergy(), 2);
    if (m_capacity != 1.0f)
        StrUtils::AppendFixed(line, " capacity=", m_capacity, 2);
    if (GetShield() != 1.0f)
        StrUtils::AppendFixed(line, " shield=", GetShield(), 2);
    if (m_range != DEFAULT_SAVED_RANGE)
        StrUtils::AppendFixed(line, " range=", m_range, 2);
    if (!m_selectable)
        line += " selectable=0";
    if (!m_enable)
        line += " enable=0";
    if (m_fixed)
        line += " fixed=1";
    if (!m_clip)
        line += " clip=0";
    if (m_lock)
        line += " lock=1";
    if (m_proxyActivate)
        StrUtils::AppendFixed(line, " proxyActivate=1 proxyDistance=", m_proxyDistance / unit, 2);
    if (m_magnifyDamage != 1.0f)
        StrUtils::AppendFixed(line, " magnifyDamage=", m_magnifyDamage, 2);
    if (m_gunGoalV != 0.0f)
        StrUtils::AppendFixed(line, " aimV=", m_gunGoalV, 2);
    if (m_gunGoalH != 0.0f)
        StrUtils::AppendFixed(line, " aimH=", m_gunGoalH, 2);
    if (m_param != 0.0f)
        StrUtils::AppendFixed(line, " param=", m_param, 2);
    if (m_resetCap != RESET_NONE)
    {
        StrUtils::AppendInt(line, " resetCap=", static_cast<int>(m_resetCap));
        StrUtils::AppendFixed3(line, " resetPos=", m_resetPosition.x / unit, m_resetPosition.y / unit,
                               m_resetPosition.z / unit, 2);
        StrUtils::AppendFixed3(line, " resetAngle=", m_resetAngle.x * RAD_TO_DEG, m_resetAngle.y * RAD_TO_DEG,
                               m_resetAngle.z * RAD_TO_DEG, 2);
        StrUtils::AppendInt(line, " resetRun=", m_resetRun);
    }
    if (m_virusMode)
        line += " virusMode=1";
    if (m_virusTime != 0.0f)
        StrUtils::AppendFixed(line, " virusTime=", m_virusTime, 2);

    // The names hold no quote, blank or "=" (SetInfo replaces them), so each key stays one.
    for (int i = 0; i < m_infoTotal; ++i)
    {
        if (m_info[i].name[0] == '\0')
            break;
        line += StrUtils::Format(" info%d=\"%s=%.2f\"", i + 1, m_info[i].name, m_info[i].value);
    }

    line += " cmdline=";
    for (int i = 0; i < OBJECT_MAX_CMDLINE; ++i)
    {
        if (i > 0)
            line += ';';
        StrUtils::AppendFixed(line, m_cmdLine[i], 2);
    }

    if (m_motion != nullptr)
        m_motion->Write(line);
    if (m_brain != nullptr)
        m_brain->Write(line);
    if (m_physics != nullptr)
        m_physics->Write(line);
    if (m_auto != nullptr)
        m_auto->Write(line);
    return true;
}

bool CObject::Read(const char* line)
{
    // Every number but the command-line values (which are not a number until a scene gives
    // them) is one the object must hold: a damaged line gives the key's default instead.
    const float unit = GetUnitScale();

    Gfx::CameraType camera = OpCamera(line, "camera");
    if (camera != Gfx::CAM_TYPE_NULL)
        m_cameraType = camera;
    m_cameraLock = OpInt(line, "cameraLock", 0) != 0;
    SetEnergy(OpFiniteFloat(line, "energy", 0.0f));
    m_capacity = OpFiniteFloat(line, "capacity", 1.0f);
    m_shield = OpFiniteFloat(line, "shield", 1.0f);
    m_range = OpFiniteFloat(line, "range", DEFAULT_SAVED_RANGE);
    m_selectable = OpInt(line, "selectable", 1) != 0;
    m_enable = OpInt(line, "enable", 1) != 0;
    m_fixed = OpInt(line, "fixed", 0) != 0;
    m_clip = OpInt(line, "clip", 1) != 0;
    m_lock = OpInt(line, "lock", 0) != 0;
    m_proxyActivate = OpInt(line, "proxyActivate", 0) != 0;
    m_proxyDistance = OpScaledFloat(line, "proxyDistance", 15.0f, unit);
    m_magnifyDamage = OpFiniteFloat(line, "magnifyDamage", 1.0f);
    SetGunGoalV(OpFiniteFloat(line, "aimV", 0.0f));
    SetGunGoalH(OpFiniteFloat(line, "aimH", 0.0f));
    m_param = OpFiniteFloat(line, "param", 0.0f);
    const int resetCap = OpInt(line, "resetCap", RESET_NONE);
    if (resetCap < RESET_NONE || resetCap > RESET_DELETE)
    {
        // Only a kind the game knows may be held: the value picks what a reset does.
        GetLogger()->Error("Saved reset kind %d does not exist (0 to 2): the object is not reset\n", resetCap);
        m_resetCap = RESET_NONE;
    }
    else
        m_resetCap = static_cast<ResetCap>(resetCap);
    m_resetPosition = OpScaledDir(line, "resetPos", unit);
    m_resetAngle = OpFiniteDir(line, "resetAngle") / RAD_TO_DEG;
    m_resetRun = OpInt(line, "resetRun", 0);
    if (m_resetRun < -1 || m_resetRun >= BRAIN_MAX_PROGRAMS)
    {
        // A reset starts this slot: one that does not exist runs nothing.
        GetLogger()->Error("Saved reset program %d does not exist (0 to 9)\n", m_resetRun);
        m_resetRun = -1;
    }
    m_virusMode = OpInt(line, "virusMode", 0) != 0;  // the programs are not infected again
    m_virusTime = OpFiniteFloat(line, "virusTime", 0.0f);
    m_burn = OpInt(line, "burnMode", 0) != 0;

    for (int i = 0; i < OBJECT_MAX_INFO; ++i)
    {
        char key[16];
        std::snprintf(key, sizeof(key), "info%d", i + 1);
        char text[INFO_TEXT_SIZE];
        OpString(line, key, text, sizeof(text));
        char* equals = std::strchr(text, '=');
        if (text[0] == '\0' || equals == nullptr)
            break;

        // A longer name (a hand-edited save) is cut between two characters, as a slot cuts it.
        Info info;
        std::string name = InfoSlotName(std::string(text, equals));
        std::memcpy(info.name, name.c_str(), name.size() + 1);
        info.value = std::strtof(equals + 1, nullptr);
        SetInfo(i, info);
    }

    const char* cmdline = SearchOp(line, "cmdline");
    for (int i = 0; i < OBJECT_MAX_CMDLINE; ++i)
        m_cmdLine[i] = GetFloat(cmdline, i, std::numeric_limits<float>::quiet_NaN());

    if (m_motion != nullptr)
        m_motion->Read(line);
    if (m_brain != nullptr)
        m_brain->Read(line);
    if (m_physics != nullptr)
        m_physics->Read(line);
    if (m_auto != nullptr)
        m_auto->Read(line);
    return true;
}
