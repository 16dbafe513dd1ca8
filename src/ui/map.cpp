// The mini-map control.
#include "ui/map.h"

namespace Ui
{

CMap::CMap() = default;

CMap::~CMap() = default;

} // namespace Ui
