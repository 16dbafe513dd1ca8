// The automation of the space ship: landing and take-off.
#include "object/auto/autobase.h"

CAutoBase::CAutoBase(CObject* object) : CAuto(object)
{
}

CAutoBase::~CAutoBase() = default;
