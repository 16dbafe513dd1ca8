// The automation of the automatic laboratory.
#include "object/auto/autolabo.h"

CAutoLabo::CAutoLabo(CObject* object) : CAuto(object)
{
}

CAutoLabo::~CAutoLabo() = default;
