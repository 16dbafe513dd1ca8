// The automation of the radar station.
#include "object/auto/autoradar.h"

CAutoRadar::CAutoRadar(CObject* object) : CAuto(object)
{
}

CAutoRadar::~CAutoRadar() = default;
