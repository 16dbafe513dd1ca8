// A player's progress file: the list's selection and the tries and wins of each mission.
#include "screen/gamerprogress.h"

#include "common/stringutils.h"
#include "level/linereader.h"

#include <algorithm>

namespace Ui
{

namespace
{

//! Bytes of a line read: 99 and its end, as the lines were always read
const int PROGRESS_LINE_LENGTH = 100;
//! Scenes of a chapter: a rank is chapter x 100 + scene
const int RANKS_PER_CHAPTER = 100;

} // namespace

int ClampTries(int tries)
{
    return std::clamp(tries, 0, PROGRESS_MAX_TRIES);
}

std::string FormatGamerProgress(const GamerProgress& progress)
{
    std::string text = StrUtils::Format("CurrentChapter=%d CurrentSel=%d\n", progress.chapter + 1, progress.scene + 1);
    for (int rank = 0; rank < PROGRESS_RANKS; ++rank)
    {
        const ProgressRecord& record = progress.records[rank];
        // A win is kept even without a try: a mission won within ten seconds counts none.
        if (record.numTry == 0 && !record.passed)
            continue;
        text += StrUtils::Format("Chapter %d: Scene %d: numTry=%d passed=%d\n", rank / RANKS_PER_CHAPTER,
                                 rank % RANKS_PER_CHAPTER, record.numTry, record.passed ? 1 : 0);
    }
    return text;
}

void ReadGamerProgressFile(std::FILE* file, GamerProgress& progress)
{
    progress = GamerProgress();
    char line[PROGRESS_LINE_LENGTH];
    if (!ReadTextLine(file, line, sizeof(line)))
        return;

    int chapter = 1;
    int scene = 1;
    std::sscanf(line, "CurrentChapter=%d CurrentSel=%d", &chapter, &scene);
    // A selection below the first reads as the first; one past a list's end is held where the
    // list is filled.
    progress.chapter = std::max(chapter, 1) - 1;
    progress.scene = std::max(scene, 1) - 1;

    while (ReadTextLine(file, line, sizeof(line)))
    {
        int chap = 0;
        int sc = 0;
        int tries = 0;
        int passed = 0;
        if (std::sscanf(line, "Chapter %d: Scene %d: numTry=%d passed=%d", &chap, &sc, &tries, &passed) < 2)
            continue;
        const long long rank = static_cast<long long>(chap) * RANKS_PER_CHAPTER + sc;
        if (rank < 0 || rank >= PROGRESS_RANKS)
            continue;  // a rank no list shows
        ProgressRecord& record = progress.records[rank];
        record.numTry = ClampTries(tries);
        record.passed = passed != 0;
    }
}

} // namespace Ui
