// The automation of the power captor that draws lightning.
#include "object/auto/autopara.h"

CAutoPara::CAutoPara(CObject* object) : CAuto(object)
{
}

CAutoPara::~CAutoPara() = default;
