// The picture of an object type in the interface's icon sheet, which the mini-map's marks and
// the shortcut bar's buttons show.
#pragma once

#include "object/object_type.h"

namespace Ui
{

//! The cell (0 to 63) of "button3.png" that pictures the type, or -1 for a type without one
int GetObjectIcon(ObjectType type);

} // namespace Ui
