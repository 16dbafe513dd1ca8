// The class-wide run and compile state: one program runs and one text compiles at a time.
#include "Tesk/TeskSharedState.h"

#include "Tesk/TeskVar.h"

TeskSharedState& TeskShared()
{
    static TeskSharedState state;
    return state;
}

void TeskSharedState::Reset()
{
    delete run.retVar;
    run = TeskRunState();
    compile = TeskCompileState();
    placeholders = 0;
}
