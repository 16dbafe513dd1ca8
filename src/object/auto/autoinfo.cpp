// The automation of the exchange post.
#include "object/auto/autoinfo.h"

CAutoInfo::CAutoInfo(CObject* object) : CAuto(object)
{
}

CAutoInfo::~CAutoInfo() = default;
