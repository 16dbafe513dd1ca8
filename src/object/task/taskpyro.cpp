// The effect sequences the robot tasks start.
#include "object/task/taskpyro.h"

bool StartTaskPyro(Gfx::PyroType type, CObject* object, float force)
{
    Gfx::CPyro* pyro = new Gfx::CPyro();
    if (pyro->Create(type, object, force))
        return true;  // the controller runs it and deletes it at its end
    delete pyro;
    return false;
}
