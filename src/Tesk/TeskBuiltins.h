// The language's own functions: the size of an array, the string functions and the debug text.
#pragma once

// Registers them for all programs (done by TeskProgram::Init).
void TeskAddBuiltins();
