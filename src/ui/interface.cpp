// The interface container.
#include "ui/interface.h"

#include "app/app.h"
#include "graphics/engine/engine.h"

namespace Ui
{

CInterface::CInterface()
    : m_eventQueue(CApplication::GetInstancePointer()->GetEventQueue()),
      m_engine(Gfx::CEngine::GetInstancePointer())
{
}

CInterface::~CInterface() = default;

void CInterface::Draw()
{
    // The slots are filled by the control creators, which come with the controls themselves;
    // until then every slot is empty and there is nothing to draw.
}

} // namespace Ui
