// The automation of the largest mega stalk.
#include "object/auto/autoroot.h"

CAutoRoot::CAutoRoot(CObject* object) : CAuto(object)
{
}

CAutoRoot::~CAutoRoot() = default;
