// The automation of the repair center.
#include "object/auto/autorepair.h"

CAutoRepair::CAutoRepair(CObject* object) : CAuto(object)
{
}

CAutoRepair::~CAutoRepair() = default;
