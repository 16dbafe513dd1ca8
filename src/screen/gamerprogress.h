// A player's progress through one mission family: its records and its progress file.
#pragma once

#include <cstdio>
#include <string>

namespace Ui
{

//! Mission ranks a progress file holds: chapter x 100 + scene, chapters up to 9
const int PROGRESS_RANKS = 1000;
//! Tries counted at most, as the lists show them
const int PROGRESS_MAX_TRIES = 100;

//! One mission rank of the family; the rank chapter x 100 is the chapter's own record (passed:
//! the chapter is complete; tries: scenes of it passed)
struct ProgressRecord
{
    int numTry = 0;      //!< tries, 0 to PROGRESS_MAX_TRIES
    bool passed = false; //!< the mission was won
};

//! A family's progress as its file holds it
struct GamerProgress
{
    int chapter = 0;                          //!< the list's selected chapter, from 0
    int scene = 0;                            //!< the list's selected scene, from 0
    ProgressRecord records[PROGRESS_RANKS];
};

//! Tries held to what the lists count: a damaged file's -56 or 200 would show as such
int ClampTries(int tries);

//! The file: "CurrentChapter=%d CurrentSel=%d" (selection + 1), then one line
//! "Chapter %d: Scene %d: numTry=%d passed=%d" per record that has tries or a win, in rank order
std::string FormatGamerProgress(const GamerProgress& progress);

//! Reads the file into \a progress, every record cleared first: lines of at most 99 bytes, the
//! first the selection (a number it lacks reads as the first line; none below it), the others
//! records, those outside the ranks skipped, tries held by ClampTries
void ReadGamerProgressFile(std::FILE* file, GamerProgress& progress);

} // namespace Ui
