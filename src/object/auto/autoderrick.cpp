// The automation of the derrick that extracts ore and keys.
#include "object/auto/autoderrick.h"

CAutoDerrick::CAutoDerrick(CObject* object) : CAuto(object)
{
}

CAutoDerrick::~CAutoDerrick() = default;
