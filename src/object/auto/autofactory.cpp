// The automation of the bot factory.
#include "object/auto/autofactory.h"

CAutoFactory::CAutoFactory(CObject* object) : CAuto(object)
{
}

CAutoFactory::~CAutoFactory() = default;
