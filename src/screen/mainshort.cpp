// The shortcut bar of a game, before its buttons exist.
#include "screen/mainshort.h"

namespace Ui
{

CMainShort::CMainShort() = default;
CMainShort::~CMainShort() = default;

void CMainShort::FlushShortcuts()
{
}

bool CMainShort::CreateShortcuts()
{
    return false;
}

void CMainShort::UpdateShortcuts()
{
}

void CMainShort::SelectShortcut(EventType)
{
}

void CMainShort::SetMode(bool)
{
}

void CMainShort::SelectNext()
{
}

CObject* CMainShort::DetectShort(Math::Point)
{
    return nullptr;
}

void CMainShort::SetHighlight(CObject*)
{
}

} // namespace Ui
