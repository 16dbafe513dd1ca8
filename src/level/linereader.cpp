// Reading the lines of the game's text files in scene syntax.
#include "level/linereader.h"

#include <cstring>
#include <limits>

bool ReadTextLine(std::FILE* file, char* buffer, std::size_t size)
{
    if (size > 0)
        buffer[0] = '\0';
    // fgets with room for no byte answers an empty line forever: a caller's loop would not end.
    if (size < 2)
        return false;
    int room = size > static_cast<std::size_t>(std::numeric_limits<int>::max())
                   ? std::numeric_limits<int>::max()
                   : static_cast<int>(size);
    if (std::fgets(buffer, room, file) == nullptr)
    {
        buffer[0] = '\0';
        return false;
    }

    std::size_t length = std::strlen(buffer);
    bool lineFeed = length > 0 && buffer[length - 1] == '\n';
    std::size_t end = lineFeed ? length - 1 : length;
    if (end > 0 && buffer[end - 1] == '\r')
    {
        if (lineFeed)
            std::memmove(buffer + end - 1, buffer + end, 2);  // the line feed and the zero
        else
            buffer[end - 1] = '\0';
    }
    return true;
}

LongLine ReadLongTextLine(std::FILE* file, std::string& line, std::size_t limit)
{
    line.clear();
    std::size_t length = 0;  // bytes of the line before its line feed, kept or not
    bool lineFeed = false;
    bool any = false;
    // One reader holds the stream: the lock getc takes for every byte is for nobody.
    for (int c = getc_unlocked(file); c != EOF; c = getc_unlocked(file))
    {
        any = true;
        if (c == '\n')
        {
            lineFeed = true;
            break;
        }
        if (length++ < limit)
            line += static_cast<char>(c);
    }
    if (!any)
        return LongLine::END;
    if (length > limit)
        return LongLine::TOO_LONG;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (lineFeed)
        line += '\n';
    return LongLine::LINE;
}

void PrepareSceneLine(char* line)
{
    for (char* p = line; *p != '\0'; ++p)
    {
        if (*p == '\t')
            *p = ' ';
    }
    char* comment = std::strstr(line, "//");
    if (comment != nullptr)
        *comment = '\0';
}
