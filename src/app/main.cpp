// The process entry point.
#include "common/logger.h"

int main(int /*argc*/, char* /*argv*/[])
{
    CLogger logger;
    logger.Info("Morvane starting\n");
    return 0;
}
