// The help browser window, before its pages exist.
#include "screen/displayinfo.h"

namespace Ui
{

CDisplayInfo::CDisplayInfo() = default;
CDisplayInfo::~CDisplayInfo() = default;

bool CDisplayInfo::EventProcess(const Event&)
{
    return true;
}

} // namespace Ui
