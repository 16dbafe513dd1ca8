// The option list that "-help" prints, as the command-line and the process tests expect it.
#pragma once

// Holds the whole option list as one string, a literal for each printed line, which the tests
// compare character by character. A change to the wording, the spacing or the version in the
// program's output has to be repeated here, including the empty line at the start.
const char* const HELP_TEXT =
    "\n"
    "Morvane Ulmar (0.1.3-alpha)\n"
    "\n"
    "List of available options:\n"
    "  -help               this help\n"
    "  -debug modes        enable debug modes (more info printed in logs; see code for reference of modes)\n"
    "  -runscene sceneNNN  run given scene on start\n"
    "  -scenetest          win every mission right after it's loaded\n"
    "  -loglevel level     set log level to level (one of: trace, debug, info, warn, error, none)\n"
    "  -language lang      set language (one of: en, de, fr, pl, ru)\n"
    "  -datadir path       set custom data directory path\n"
    "  -mod path           run mod\n"
    "  -langdir path       set custom language directory path\n"
    "  -vbo mode           set OpenGL VBO mode (one of: auto, enable, disable)\n";
