// The automation of the power plant that makes power cells.
#include "object/auto/autoenergy.h"

CAutoEnergy::CAutoEnergy(CObject* object) : CAuto(object)
{
}

CAutoEnergy::~CAutoEnergy() = default;
