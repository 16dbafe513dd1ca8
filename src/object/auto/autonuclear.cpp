// The automation of the nuclear plant.
#include "object/auto/autonuclear.h"

CAutoNuclear::CAutoNuclear(CObject* object) : CAuto(object)
{
}

CAutoNuclear::~CAutoNuclear() = default;
