// The texts the menus take from scene files and saved games: titles, summaries, a save's title.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace Ui
{

//! Bytes of a scene file's line, as the scene reader reads them (and a saved game's title scan)
const int SCENE_LINE_LENGTH = 500;

//! Calls \a visit with each line of the file, read \a size bytes at a time (a longer line comes
//! in pieces), its tabs made blanks and cut at its first "//"; stops when \a visit answers false
void ForEachSceneLine(std::FILE* file, int size, const std::function<bool(const char* line)>& visit);

//! The parameter \a param of a scene file's text line in the player's language: a line
//! "<command>.E" gives it and the scan goes on, a line "<command>.<language>" gives it and ends
//! the scan, so the player's language wins and English stands in. False when the file cannot be
//! opened or names neither.
bool ReadSceneText(const std::string& path, const char* command, const char* param, char language,
                   std::string& text);

//! A saved game's title: the "text" of its first "Title" line; empty without one
std::string ReadSaveTitle(std::FILE* file);

} // namespace Ui
