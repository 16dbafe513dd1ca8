// The automation of the converter that makes titanium from ore.
#include "object/auto/autoconvert.h"

CAutoConvert::CAutoConvert(CObject* object) : CAuto(object)
{
}

CAutoConvert::~CAutoConvert() = default;
