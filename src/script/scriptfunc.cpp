// The registry of the built-in functions: every name programs may call, with its run routine and
// its argument check, in the order programs have always seen them.
#include "script/script.h"

#include "Tesk/TeskProgram.h"
#include "script/scriptaction.h"
#include "script/scriptcheck.h"
#include "script/scriptquery.h"

namespace
{

using namespace ScriptAction;
using namespace ScriptCheck;
using ScriptQuery::rNotYet;

const struct
{
    const char* name;
    TeskRunFunction run;
    TeskCheckFunction check;
} BUILT_INS[] = {
    // Mathematics
    { "sin", rNotYet, cOneFloat },
    { "cos", rNotYet, cOneFloat },
    { "tan", rNotYet, cOneFloat },
    { "asin", rNotYet, cOneFloat },
    { "acos", rNotYet, cOneFloat },
    { "atan", rNotYet, cOneFloat },
    { "sqrt", rNotYet, cOneFloat },
    { "pow", rNotYet, cTwoFloat },
    { "rand", rNotYet, cNull },
    { "abs", rNotYet, cOneFloat },
    // The mission
    { "endmission", rNotYet, cEndMission },
    { "playmusic", rNotYet, cPlayMusic },
    { "stopmusic", rNotYet, cNull },
    { "getbuild", rNotYet, cNull },
    { "getresearchenable", rNotYet, cNull },
    { "getresearchdone", rNotYet, cNull },
    { "setbuild", rNotYet, cOneFloat },
    { "setresearchenable", rNotYet, cOneFloat },
    { "setresearchdone", rNotYet, cOneFloat },
    { "progfunc", rNotYet, cStringString },
    // Objects of the world
    { "retobject", rNotYet, cGetObject },
    { "retobjectbyid", rNotYet, cGetObject },
    { "delete", rNotYet, cDelete },
    { "search", rNotYet, cSearch },
    { "radar", rNotYet, cRadar },
    { "detect", rNotYet, cDetect },
    { "direction", rNotYet, cDirection },
    { "produce", rNotYet, cProduce },
    { "distance", rNotYet, cDistance },
    { "distance2d", rNotYet, cDistance },
    { "space", rNotYet, cSpace },
    { "flatground", rNotYet, cFlatGround },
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
    { "deleteinfo", rNotYet, cDeleteInfo },
    { "testinfo", rNotYet, cTestInfo },
    { "thump", rThump, cNull },
    { "recycle", rRecycle, cNull },
    { "shield", rShield, cShield },
    { "fire", rFire, cFire },
    { "aim", rAim, cAim },
    { "motor", rNotYet, cMotor },
    { "jet", rNotYet, cOneFloat },
    { "topo", rNotYet, cTopo },
    { "message", rNotYet, cMessage },
    { "cmdline", rNotYet, cOneFloat },
    { "ismovie", rNotYet, cNull },
    { "errmode", rNotYet, cOneFloat },
    { "ipf", rNotYet, cOneFloat },
    { "abstime", rNotYet, cNull },
    { "deletefile", rNotYet, cString },
    { "pendown", rPenDown, cPenDown },
    { "penup", rPenUp, cNull },
    { "pencolor", rPenColor, cOneFloat },
    { "penwidth", rPenWidth, cOneFloat },
    { "camerafocus", rNotYet, cOneObject },
    { "canbuild", rNotYet, cCanBuild },
    { "build", rBuild, cOneFloat },
};
static_assert(sizeof(BUILT_INS) / sizeof(BUILT_INS[0]) == 65, "the 65 built-in functions");

} // namespace

void CScript::InitFonctions()
{
    for (const auto& function : BUILT_INS)
        TeskProgram::AddFunction(function.name, function.run, function.check);
}
