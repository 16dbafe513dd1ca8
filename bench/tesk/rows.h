// The rows of the interpreter benchmark: one algorithm written in each language.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class RowKind
{
    Run,     // load once, then time calls of "main"
    Compile, // time the compilation of the text
    // run "main" to its first suspension, time saving its running state to memory and
    // restoring it, then run it to its end
    SaveRestore,
};

struct BenchRow
{
    std::string name;      // the row of the table
    const char* operation; // what one operation is
    RowKind kind;          // what is timed
    int64_t ops;           // operations per call of "main" (per compilation for Compile)
    int64_t expected;      // what "main" hands to result(); checked after every call
    int budget;            // steps between suspensions, 0: none
    bool suspends;         // the row needs an interpreter that can suspend a running function
    std::string tesk;      // the text in each language
    std::string lua;
    std::string python;
};

const std::vector<BenchRow>& BenchRows();
