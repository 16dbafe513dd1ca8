// The automation of the portico that launches the space ship.
#include "object/auto/autoportico.h"

CAutoPortico::CAutoPortico(CObject* object) : CAuto(object)
{
}

CAutoPortico::~CAutoPortico() = default;
