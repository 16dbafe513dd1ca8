// Compile-time and run-time error codes of the language.
#pragma once

enum TeskError
{
    TeskErrOpenPar = 5000,       // "(" missing
    TeskErrClosePar = 5001,      // ")" missing
    TeskErrNotBoolean = 5002,    // the expression must be boolean
    TeskErrUndefVar = 5003,      // variable not declared
    TeskErrBadLeft = 5004,       // assignment impossible
    TeskErrNoTerminator = 5005,  // ";" missing
    TeskErrCaseOut = 5006,       // "case" outside a switch
    TeskErrEndOfText = 5007,     // instructions after the final closing brace
    TeskErrCloseBlock = 5008,    // end of block missing
    TeskErrElseWhitoutIf = 5009, // "else" without "if"
    TeskErrOpenBlock = 5010,     // "{" missing
    TeskErrBadType1 = 5011,      // wrong type for the assignment
    TeskErrRedefVar = 5012,      // a variable declared twice
    TeskErrBadType2 = 5013,      // operand types incompatible
    TeskErrUndefCall = 5014,     // unknown function
    TeskErrNoDoubleDots = 5015,  // ":" missing
    TeskErrNoWhile = 5016,       // "while" missing
    TeskErrBreakOutside = 5017,  // "break" outside a loop
    TeskErrLabel = 5018,         // a label must precede a loop
    TeskErrUndefLabel = 5019,    // label does not exist
    TeskErrNoCase = 5020,        // "case" missing
    TeskErrBadNum = 5021,        // number missing
    TeskErrVoid = 5022,          // void parameter
    TeskErrNoType = 5023,        // type declaration missing
    TeskErrNoVar = 5024,         // variable name missing
    TeskErrNoFunc = 5025,        // function name missing
    TeskErrOverParam = 5026,     // too many parameters
    TeskErrRedefFunc = 5027,     // function already exists
    TeskErrLowParam = 5028,      // parameters missing
    TeskErrBadParam = 5029,      // no function accepts this kind of parameter
    TeskErrNbParam = 5030,       // no function accepts this number of parameters
    TeskErrUndefItem = 5031,     // not a member of this class
    TeskErrUndefClass = 5032,    // not a member of a class
    TeskErrNoConstruct = 5033,   // appropriate constructor missing
    TeskErrRedefClass = 5034,    // class already exists
    TeskErrCloseIndex = 5035,    // "]" missing
    TeskErrReserved = 5036,      // reserved word
    TeskErrBadNew = 5037,        // bad argument for "new"
    TeskErrOpenIndex = 5038,     // "[" expected
    TeskErrBadString = 5039,     // string missing
    TeskErrBadIndex = 5040,      // incorrect index type
    TeskErrPrivate = 5041,       // private element
    TeskErrNoPublic = 5042,      // "public" required

    TeskErrZeroDiv = 6000,      // dividing by zero
    TeskErrNotInit = 6001,      // variable not initialised
    TeskErrBadThrow = 6002,     // negative value thrown
    TeskErrNoRetVal = 6003,     // the function returned no value
    TeskErrNoRun = 6004,        // no function running
    TeskErrUndefFunc = 6005,    // calling an unknown function
    TeskErrNoClass = 6006,      // this class does not exist
    TeskErrNull = 6007,         // unknown object
    TeskErrNan = 6008,          // operation impossible with nan
    TeskErrOutArray = 6009,     // access beyond array limit
    TeskErrStackOver = 6010,    // stack overflow
    TeskErrDeletedPtr = 6011,   // illegal object
};
