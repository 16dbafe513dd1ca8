// The automation of the destroyer.
#include "object/auto/autodestroyer.h"

CAutoDestroyer::CAutoDestroyer(CObject* object) : CAuto(object)
{
}

CAutoDestroyer::~CAutoDestroyer() = default;
