// The registry of the built-in functions: every name programs may call, with its run routine and
// its argument check, in the order programs have always seen them.
#include "script/script.h"

#include "Tesk/TeskProgram.h"
#include "script/scriptaction.h"
#include "script/scriptcheck.h"
#include "script/scriptfile.h"
#include "script/scriptmission.h"
#include "script/scriptquery.h"

namespace
{

using namespace ScriptAction;
using namespace ScriptCheck;
using namespace ScriptMission;
using namespace ScriptQuery;

// One row ties a name to the two routines that serve it, so a new built-in is one new row plus the
// count asserted below the table. The struct has no name because this array is its only use.
const struct
{
    // A string literal, so the pointer handed over at registration stays valid as long as the game
    // runs.
    const char* name;
    // Gets the arguments, the result, the exception and the user pointer. A false return stops the
    // program at this call, with or without an error: "detect" returns it while its wait goes on,
    // "delete" when the robot removes itself.
    TeskRunFunction run;
    // Must fit what the run routine reads: rMessage takes the text from its first argument with no
    // null test, so cMessage has to demand one. Rows may share a check when their arguments have
    // the same form, as "distance" and "distance2d" do with two positions each.
    TeskCheckFunction check;
} BUILT_INS[] = {
    // Mathematics
    { "sin", rSin, cOneFloat },
    { "cos", rCos, cOneFloat },
    { "tan", rTan, cOneFloat },
    { "asin", rAsin, cOneFloat },
    { "acos", rAcos, cOneFloat },
    { "atan", rAtan, cOneFloat },
    { "sqrt", rSqrt, cOneFloat },
    { "pow", rPow, cTwoFloat },
    { "rand", rRand, cNull },
    { "abs", rAbs, cOneFloat },
    // The mission
    { "endmission", rEndMission, cEndMission },
    { "playmusic", rPlayMusic, cPlayMusic },
    { "stopmusic", rStopMusic, cNull },
    { "getbuild", rGetBuild, cNull },
    { "getresearchenable", rGetResearchEnable, cNull },
    { "getresearchdone", rGetResearchDone, cNull },
    { "setbuild", rSetBuild, cOneFloat },
    { "setresearchenable", rSetResearchEnable, cOneFloat },
    { "setresearchdone", rSetResearchDone, cOneFloat },
    { "progfunc", rProgFunc, cStringString },
    // Objects of the world
    { "retobject", rRetObject, cGetObject },
    { "retobjectbyid", rRetObjectById, cGetObject },
    { "delete", rDelete, cDelete },
    { "search", rSearch, cSearch },
    { "radar", rRadar, cRadar },
    { "detect", rDetect, cDetect },
    { "direction", rDirection, cDirection },
    { "produce", rProduce, cProduce },
    { "distance", rDistance, cDistance },
    { "distance2d", rDistance2d, cDistance },
    { "space", rSpace, cSpace },
    { "flatground", rFlatGround, cFlatGround },
    // The robot's actions
    { "wait", rWait, cOneFloat },
    { "move", rMove, cOneFloat },
    { "turn", rTurn, cOneFloat },
    { "goto", rGoto, cGoto },
    { "grab", rGrab, cGrabDrop },
    { "drop", rDrop, cGrabDrop },
    { "sniff", rSniff, cNull },
    { "receive", rReceive, cReceive },
    { "send", rSend, cSend },
    { "deleteinfo", rDeleteInfo, cDeleteInfo },
    { "testinfo", rTestInfo, cTestInfo },
    { "thump", rThump, cNull },
    { "recycle", rRecycle, cNull },
    { "shield", rShield, cShield },
    { "fire", rFire, cFire },
    { "aim", rAim, cAim },
    { "motor", rMotor, cMotor },
    { "jet", rJet, cOneFloat },
    { "topo", rTopo, cTopo },
    { "message", rMessage, cMessage },
    { "cmdline", rCmdline, cOneFloat },
    { "ismovie", rIsMovie, cNull },
    { "errmode", rErrMode, cOneFloat },
    { "ipf", rIpf, cOneFloat },
    { "abstime", rAbsTime, cNull },
    { "deletefile", ScriptFile::rDeleteFile, cString },
    { "pendown", rPenDown, cPenDown },
    { "penup", rPenUp, cNull },
    { "pencolor", rPenColor, cOneFloat },
    { "penwidth", rPenWidth, cOneFloat },
    { "camerafocus", rCameraFocus, cOneObject },
    { "canbuild", rCanBuild, cCanBuild },
    { "build", rBuild, cOneFloat },
};
// The groups add up as 10 + 10 + 12 + 33. A row lost or added by accident stops the build; a row
// with the wrong routine or check does not.
static_assert(sizeof(BUILT_INS) / sizeof(BUILT_INS[0]) == 65, "the 65 built-in functions");

} // namespace

// Registers plain functions only; the methods of the class "file" have no row here.
void CScript::InitFonctions()
{
    for (const auto& function : BUILT_INS)
        TeskProgram::AddFunction(function.name, function.run, function.check);
}
