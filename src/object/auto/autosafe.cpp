// The automation of the vault.
#include "object/auto/autosafe.h"

CAutoSafe::CAutoSafe(CObject* object) : CAuto(object)
{
}

CAutoSafe::~CAutoSafe() = default;
