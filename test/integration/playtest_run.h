// Runs the built play-test runner from a test and keeps what it told: the tests of the shipped
// missions read its line, its log and its exit code.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace PlayTest
{

struct Outcome
{
    int exitCode = -1;
    std::string output;   // its one line and its log
};

//! Runs the runner on \a args (its options, the mission and the seconds)
inline Outcome Play(const std::string& args)
{
    const std::string command = std::string(MORVANE_TEST_BINARY_DIR) + "/morvane-playtest " + args + " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return outcome;
    char buffer[4096];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr)
        outcome.output += buffer;
    const int status = pclose(pipe);
    if (WIFEXITED(status))
        outcome.exitCode = WEXITSTATUS(status);
    return outcome;
}

} // namespace PlayTest
