// The class-wide run and compile state: one program runs and one text compiles at a time.
#include "Tesk/TeskSharedState.h"

#include "Tesk/TeskVar.h"

TeskSharedState g_teskShared;

void TeskSharedState::Reset()
{
    delete run.retVar;
    run = TeskRunState();
    compile = TeskCompileState();
    placeholders = 0;
    framesAlways = false;
}
