// The built-ins and methods whose work comes with the world's queries.
#include "script/scriptquery.h"

#include "Tesk/TeskErrors.h"

namespace ScriptQuery
{

bool rNotYet(TeskVar*, TeskVar*, int& exception, void*)
{
    exception = TeskErrUndefFunc;
    return false;
}

bool rMethodNotYet(TeskVar*, TeskVar*, TeskVar*, int& exception)
{
    exception = TeskErrUndefFunc;
    return false;
}

bool rfdestruct(TeskVar*, TeskVar*, TeskVar*, int&)
{
    return true;
}

} // namespace ScriptQuery
