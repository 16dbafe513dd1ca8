// The automation of the power station that recharges robots.
#include "object/auto/autostation.h"

CAutoStation::CAutoStation(CObject* object) : CAuto(object)
{
}

CAutoStation::~CAutoStation() = default;
