// The process entry point: the process-wide services, start-up, the main loop and the exit code.
#include "app/app.h"
#include "app/system.h"
#include "common/event.h"
#include "common/logger.h"
#include "common/restext.h"

namespace
{

const char* const FATAL_TITLE = "MORVANE - Fatal Error";

} // namespace

int main(int argc, char* argv[])
{
    // The first single instance and the last one destroyed
    CLogger logger;

    InitializeRestext();
    InitializeEventTypeTexts();

    CSystemUtils* system = CSystemUtils::Create();
    system->Init();

    logger.Info("Morvane starting\n");

    // Not deleted on the paths that do not finish the main loop: the settings file is then
    // left as it was.
    CApplication* app = new CApplication();

    int code = 0;
    const int status = app->ParseArguments(argc, argv);
    if (status == PARSE_ARGS_FAIL)
    {
        system->SystemDialog(DIALOG_ERROR, FATAL_TITLE, "Invalid commandline arguments!\n");
        code = app->GetExitCode();
    }
    else if (status == PARSE_ARGS_HELP)
    {
        code = app->GetExitCode();
    }
    else if (app->Create())
    {
        code = app->Run();
        delete app;
        delete system;
        logger.Info("Exiting with code %d\n", code);
    }
    else
    {
        app->Destroy();
        code = app->GetExitCode();
        if (code != 0 && !app->GetErrorMessage().empty())
            system->SystemDialog(DIALOG_ERROR, FATAL_TITLE, app->GetErrorMessage());
        logger.Info("Didn't run main loop. Exiting with code %d\n", code);
    }

    return code;
}
