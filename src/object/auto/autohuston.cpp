// The automation of the mission control centre.
#include "object/auto/autohuston.h"

CAutoHuston::CAutoHuston(CObject* object) : CAuto(object)
{
}

CAutoHuston::~CAutoHuston() = default;
