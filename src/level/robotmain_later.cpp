// The mission controller: the operations whose subsystems are still to come. Each does
// nothing yet but log its call at debug level, so that the way of an event through the
// controller can be followed in the log; its subsystem gives it its work.
#include "level/robotmain.h"

#include "common/logger.h"

namespace
{

void NothingYet(const char* operation)
{
    GetLogger()->Debug("%s: nothing to do yet\n", operation);
}

} // namespace

// The scene reader.
void CRobotMain::CreateScene(bool, bool, bool)
{
    NothingYet("CreateScene");
}

// The frame work and its music rules.
void CRobotMain::StartMusic()
{
    NothingYet("StartMusic");
}

// The cheat console.
void CRobotMain::ExecuteCmd(const char*)
{
    NothingYet("ExecuteCmd");
}

// The information windows, their visits and the SatCom flight.
void CRobotMain::StartDisplayInfo(int, bool)
{
    NothingYet("StartDisplayInfo");
}

void CRobotMain::StopDisplayInfo()
{
    NothingYet("StopDisplayInfo");
}

void CRobotMain::FlushDisplayInfo()
{
    NothingYet("FlushDisplayInfo");
}

void CRobotMain::StartDisplayVisit(EventType)
{
    NothingYet("StartDisplayVisit");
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

// Selection, highlight, tooltips and the camera control.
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

void CRobotMain::RemoteCamera(float, float, float)
{
    NothingYet("RemoteCamera");
}

void CRobotMain::SelectHuman()
{
    NothingYet("SelectHuman");
}

void CRobotMain::StartShowLimit()
{
    NothingYet("StartShowLimit");
}
