// The automation of the second giant mushroom.
#include "object/auto/automush.h"

CAutoMush::CAutoMush(CObject* object) : CAuto(object)
{
}

CAutoMush::~CAutoMush() = default;
