// The automation of the animated decorations.
#include "object/auto/autokid.h"

CAutoKid::CAutoKid(CObject* object) : CAuto(object)
{
    Init();  // it runs as soon as it is attached
}

CAutoKid::~CAutoKid() = default;
