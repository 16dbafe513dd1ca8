// The automation of the research center.
#include "object/auto/autoresearch.h"

CAutoResearch::CAutoResearch(CObject* object) : CAuto(object)
{
}

CAutoResearch::~CAutoResearch() = default;
