// morvane-modelconv: turns a text model into a model file of the game format.
#include "graphics/engine/modelfile.h"

#include "common/logger.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

// Size of the first texture's name field of the game format
const size_t GAME_FORMAT_NAME_LENGTH = 20;

int Usage()
{
    std::fprintf(stderr, "usage: morvane-modelconv <text model> <model file>\n"
                         "Reads a text model (\"# Morvane text model\") and writes it in the game's format.\n");
    return 2;
}

// True when the game format gives the name back: "dirty" and a number from 2 on, written
// with at least two digits, then ".png"
bool IsStorableDirtName(const std::string& name)
{
    // Largest number the 16-bit field of the game format holds as a positive value
    const long MAX_DIRT_NUMBER = 32767;
    const char PREFIX[] = "dirty";
    if (name.compare(0, sizeof(PREFIX) - 1, PREFIX) != 0)
        return false;
    const char* digits = name.c_str() + sizeof(PREFIX) - 1;
    char* end = nullptr;
    long number = std::strtol(digits, &end, 10);
    if (end == digits || number < 2 || number > MAX_DIRT_NUMBER)
        return false;
    char expected[32];
    std::snprintf(expected, sizeof(expected), "dirty%.2ld.png", number);
    return name == expected;
}

// The game format stores a second texture only as the variable one or as "dirty<number>.png",
// and a first texture name of at most 20 bytes: anything else would be lost without a word
bool FitsGameFormat(Gfx::CModelFile& model)
{
    int number = 1;
    for (const Gfx::ModelTriangle& t : model.GetTriangles())
    {
        if (t.tex1Name.size() > GAME_FORMAT_NAME_LENGTH)
        {
            std::fprintf(stderr, "morvane-modelconv: triangle %d: texture name '%.255s' is longer than %d bytes\n",
                         number, t.tex1Name.c_str(), static_cast<int>(GAME_FORMAT_NAME_LENGTH));
            return false;
        }
        if (!t.variableTex2 && !t.tex2Name.empty() && !IsStorableDirtName(t.tex2Name))
        {
            std::fprintf(stderr, "morvane-modelconv: triangle %d: second texture '%.255s' is not \"dirty<number>.png\"\n",
                         number, t.tex2Name.c_str());
            return false;
        }
        ++number;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3 || std::strcmp(argv[1], "--help") == 0)
        return Usage();

    CLogger logger;
    Gfx::CModelFile model;
    if (!model.ReadTextModel(std::string(argv[1])))
    {
        std::fprintf(stderr, "morvane-modelconv: could not read the text model '%s'\n", argv[1]);
        return 1;
    }
    if (!FitsGameFormat(model))
        return 1;
    if (!model.WriteModel(std::string(argv[2])))
    {
        std::fprintf(stderr, "morvane-modelconv: could not write '%s'\n", argv[2]);
        return 1;
    }
    return 0;
}
