// The automation of the alien egg.
#include "object/auto/autoegg.h"

CAutoEgg::CAutoEgg(CObject* object) : CAuto(object)
{
    Init();  // it runs as soon as it is attached
}

CAutoEgg::~CAutoEgg() = default;
