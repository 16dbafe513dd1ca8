// The texts the menus take from scene files and saved games.
#include "screen/scenetext.h"

#include "level/linereader.h"
#include "level/sceneline.h"

#include <memory>
#include <vector>

namespace Ui
{

void ForEachSceneLine(std::FILE* file, int size, const std::function<bool(const char* line)>& visit)
{
    // One buffer serves every line, so a visitor must copy what it wants to keep.
    std::vector<char> line(static_cast<std::size_t>(size));
    while (ReadTextLine(file, line.data(), line.size()))
    {
        PrepareSceneLine(line.data());
        if (!visit(line.data()))
            return;
    }
}

bool ReadSceneText(const std::string& path, const char* command, const char* param, char language,
                   std::string& text)
{
    // The smart pointer closes the file on every way out.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "r"), &std::fclose);
    if (file == nullptr)
        return false;
    const std::string english = std::string(command) + ".E";
    const std::string own = std::string(command) + "." + language;
    bool found = false;
    ForEachSceneLine(file.get(), SCENE_LINE_LENGTH, [&](const char* line) {
        // The player's language is tested first: for language 'E' both names are the same and the
        // first match ends the scan.
        if (Cmd(line, own.c_str()))
        {
            text = OpString(line, param);
            found = true;
            return false;
        }
        if (Cmd(line, english.c_str()))
        {
            // A later English line replaces an earlier one.
            text = OpString(line, param);
            found = true;
        }
        return true;
    });
    // When this is false, text still holds what the caller put in it.
    return found;
}

std::string ReadSaveTitle(std::FILE* file)
{
    std::string title;
    // Reading starts at the file's current position, and closing the file is left to the caller.
    ForEachSceneLine(file, SCENE_LINE_LENGTH, [&title](const char* line) {
        if (!Cmd(line, "Title"))
            return true;
        title = OpString(line, "text");
        return false;
    });
    return title;
}

} // namespace Ui
