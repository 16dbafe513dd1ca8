// The mini-map control.
#include "ui/map.h"

namespace Ui
{

CMap::CMap() = default;

CMap::~CMap() = default;

void CMap::FlushObject()
{
}

void CMap::UpdateObject(CObject*)
{
}

} // namespace Ui
