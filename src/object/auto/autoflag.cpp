// The automation of a coloured flag.
#include "object/auto/autoflag.h"

CAutoFlag::CAutoFlag(CObject* object) : CAuto(object)
{
    Init();  // it runs as soon as it is attached
}

CAutoFlag::~CAutoFlag() = default;
