// The mission controller: the operations whose subsystems are still to come. Each does
// nothing yet but log its call at debug level, so that the way of an event through the
// controller can be followed in the log; its subsystem gives it its work.
#include "level/robotmain.h"

#include "common/logger.h"
#include "common/stringutils.h"

#include <string>

namespace
{

void NothingYet(const std::string& operation)
{
    GetLogger()->Debug("%s: nothing to do yet\n", operation.c_str());
}

} // namespace

// The frame work and its music rules.
void CRobotMain::StartMusic()
{
    NothingYet("StartMusic");
}

// The cheat console.
void CRobotMain::ExecuteCmd(const char* cmd)
{
    NothingYet(StrUtils::Format("ExecuteCmd(%.49s)", cmd));
}

// The information windows, their visits and the SatCom flight.
void CRobotMain::StartDisplayInfo(int index, bool movie)
{
    NothingYet(StrUtils::Format("StartDisplayInfo(%d, %s)", index, movie ? "movie" : "at once"));
}

void CRobotMain::StopDisplayInfo()
{
    NothingYet("StopDisplayInfo");
}

void CRobotMain::StartDisplayVisit(EventType event)
{
    NothingYet(StrUtils::Format("StartDisplayVisit(%d)", static_cast<int>(event)));
}

void CRobotMain::StopDisplayVisit()
{
    NothingYet("StopDisplayVisit");
}

void CRobotMain::AbortMovie()
{
    NothingYet("AbortMovie");
}

void CRobotMain::HelpObject()
{
    NothingYet("HelpObject");
}

// Selection, highlight, tooltips, the camera control and the suspension of play under a menu.
void CRobotMain::HiliteObject(Math::Point)
{
    NothingYet("HiliteObject");
}

void CRobotMain::HiliteClear()
{
    NothingYet("HiliteClear");
}

void CRobotMain::UpdateInfoText()
{
    NothingYet("UpdateInfoText");
}

CObject* CRobotMain::DetectObject(Math::Point)
{
    NothingYet("DetectObject");
    return nullptr;
}

void CRobotMain::KeyCamera(EventType, unsigned int)
{
    NothingYet("KeyCamera");
}

void CRobotMain::ChangeCamera()
{
    NothingYet("ChangeCamera");
}

void CRobotMain::RemoteCamera(float pan, float zoom, float)
{
    if (pan != 0.0f || zoom != 0.0f)  // called every frame: only a request is worth a line
        NothingYet(StrUtils::Format("RemoteCamera(%.0f, %.0f)", pan, zoom));
}

void CRobotMain::SelectHuman()
{
    NothingYet("SelectHuman");
}

void CRobotMain::StartShowLimit()
{
    NothingYet("StartShowLimit");
}

void CRobotMain::ClearInterface()
{
    HiliteClear();  // and the tooltip's text, which comes with the selection displays
}

void CRobotMain::StartSuspend()
{
    NothingYet("StartSuspend");
}

void CRobotMain::StopSuspend()
{
    NothingYet("StopSuspend");
}

bool CRobotMain::DeleteObject()
{
    NothingYet("DeleteObject");
    return false;
}

// The saved games: until their writer exists no game is saved, and the save page says so.
bool CRobotMain::IOWriteScene(const char* filename, const char*, const char*)
{
    NothingYet(StrUtils::Format("IOWriteScene(%.200s)", filename));
    return false;
}
