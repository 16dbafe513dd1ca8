// The text editor's file reader: the help-text mark-up, pictures, links, markers and the page history.
#include "ui/edit.h"

#include "app/app.h"
#include "app/gamedata.h"
#include "common/logger.h"
#include "common/profile.h"
#include "common/relative_name.h"
#include "common/restext.h"
#include "common/stringutils.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/text.h"
#include "level/robotmain.h"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Ui
{

namespace
{

//! Where pictures of help texts are found, relative to the textures folder
const char* const PICTURE_FOLDER = "../icons";
//! The prefix of names in the player's own folders
const std::string USER_PREFIX = "%user%";
//! Texts of the interface table: the word between the two keys of an input
const int TEXT_KEY_OR = 23;
//! Picture widths are given in units of this font size's line height, times 0.75
const float PICTURE_FONT_SIZE = 12.0f;
const float PICTURE_WIDTH_SCALE = 0.75f;

//! A name from a text that is to stay in its folder: backslashes read as "/", no ".." and
//! nothing absolute; a name of the player's folder is "%user%/" and such a name below it
bool IsNameOfFolder(std::string& name)
{
    name = StrUtils::Replace(name, "\\", "/");
    if (!name.empty() && name[0] == '%')
    {
        if (name.compare(0, USER_PREFIX.size() + 1, USER_PREFIX + "/") != 0)
            return false;
        return IsPlainRelativeName(name.substr(USER_PREFIX.size() + 1));
    }
    return IsPlainRelativeName(name);
}

//! The bytes after a tag's name up to its ';' (or the end of the text), and where reading goes on
struct TagParameters
{
    std::string text;   // without the ';'
    int next = 0;       // index after the ';'
};

TagParameters ReadParameters(const std::vector<char>& source, int from)
{
    TagParameters result;
    const int size = static_cast<int>(source.size());
    int end = from;
    while (end < size && source[end] != ';')
        ++end;
    result.text.assign(source.data() + from, end - from);
    // A tag left open by the end of the file ends there.
    result.next = std::min(end + 1, size);
    return result;
}

//! A mark-up tag whose name the text spells at an index
bool Spells(const std::vector<char>& source, int index, const char* name)
{
    const std::size_t length = std::strlen(name);
    return index + length <= source.size() && std::memcmp(source.data() + index, name, length) == 0;
}

} // namespace

std::string GetNameParam(const std::string& text, int rank)
{
    int word = 0;
    std::string current;
    for (char c : text)
    {
        if (c == ' ' || c == ';')
        {
            if (word == rank)
                return current;
            ++word;
            current.clear();
        }
        else
        {
            current += c;
        }
    }
    return word == rank ? current : std::string();
}

int GetValueParam(const std::string& text, int rank)
{
    return std::atoi(GetNameParam(text, rank).c_str());
}

// Reading a file ----------------------------------------------------------------------------------

namespace
{

//! The text a file's bytes give, with a format word per byte. It grows as it needs: key names
//! can be longer than their tags.
struct MarkupResult
{
    std::string text;
    std::vector<Gfx::FontMetaChar> format;
};

} // namespace

bool CEdit::ReadText(std::string filename, int extra)
{
    if (filename.empty())
        return false;
    filename = StrUtils::Replace(filename, "\\", "/");

    // A name that is not a file here is one of the data set's; a missing page is logged by the
    // name it was asked for, not with the data folder put in front of a path that holds it.
    boost::system::error_code error;
    if (!boost::filesystem::exists(filename, error))
    {
        const std::string inData = GetGameData()->GetDataPath(filename);
        if (boost::filesystem::exists(inData, error))
            filename = inData;
    }

    FILE* file = std::fopen(filename.c_str(), "rb");
    if (file == nullptr)
    {
        GetLogger()->Error("Unable to read text from file \"%s\"\n", filename.c_str());
        return false;
    }
    const bool read = ReadText(file, filename, extra);
    std::fclose(file);
    return read;
}

bool CEdit::ReadText(std::FILE* file, const std::string& filename, int extra)
{
    std::vector<char> source;
    char piece[4096];
    std::size_t count;
    while ((count = std::fread(piece, 1, sizeof(piece), file)) > 0)
        source.insert(source.end(), piece, piece + count);
    const int size = static_cast<int>(source.size());

    m_caret = 0;
    m_anchor = 0;
    FreeImage();
    // The undo ring holds states of the text before: none of them may come back into this one.
    UndoFlush();

    Gfx::CText* renderer = m_engine->GetText();
    const float pictureLineHeight = renderer->GetHeight(Gfx::FONT_SANS, PICTURE_FONT_SIZE);
    MarkupResult out;
    int format = m_fontType;
    auto append = [&out](char c, int word) {
        out.text += c;
        out.format.push_back(static_cast<Gfx::FontMetaChar>(word));
    };
    auto appendText = [&append](const std::string& text, int word) {
        for (char c : text)
            append(c, word);
    };

    int imageTotal = 0;
    m_markerTotal = 0;
    m_linkTotal = 0;
    bool soluceSection = false;   // between "\bs;" and "\es;"
    bool lineStart = true;        // only tabs since the line's start

    int i = 0;
    while (i < size)
    {
        const char c = source[i];
        const bool skipped = soluceSection && !m_soluce;

        if (c == '\\' && !m_plain)
        {
            // Three-byte tags: the fonts, titles and the link colour; any other letter is skipped.
            if (i + 2 < size && source[i + 2] == ';')
            {
                if (!skipped)
                {
                    switch (source[i + 1])
                    {
                        case 'n': format = (format & ~FORMAT_FONT_MASK) | Gfx::FONT_SANS; break;
                        case 'c': format = (format & ~FORMAT_FONT_MASK) | Gfx::FONT_MONO; break;
                        case 'b': format = (format & ~FORMAT_TITLE_MASK) | FORMAT_TITLE_BIG; break;
                        case 't': format = (format & ~FORMAT_TITLE_MASK) | FORMAT_TITLE; break;
                        case 's': format |= FORMAT_SUBTITLE; break;
                        case 'l': format = (format & ~FORMAT_HIGHLIGHT_MASK) | HIGHLIGHT_LINK; break;
                        default: break;
                    }
                }
                i += 3;
                continue;
            }

            const struct
            {
                const char* name;
                int highlight;
            } classes[] = {
                { "\\norm;", 0 },
                { "\\token;", HIGHLIGHT_TOKEN },
                { "\\type;", HIGHLIGHT_TYPE },
                { "\\const;", HIGHLIGHT_CONST },
                { "\\key;", HIGHLIGHT_KEY },
            };
            bool matched = false;
            for (const auto& highlight : classes)
            {
                if (Spells(source, i, highlight.name))
                {
                    if (!skipped)
                        format = (format & ~FORMAT_HIGHLIGHT_MASK) | highlight.highlight;
                    i += static_cast<int>(std::strlen(highlight.name));
                    matched = true;
                    break;
                }
            }
            if (matched)
                continue;

            if (Spells(source, i, "\\tab;"))
            {
                if (!skipped)
                    format |= HIGHLIGHT_TABLE;
                i += 5;
                continue;
            }
            if (Spells(source, i, "\\bs;") || Spells(source, i, "\\es;"))
            {
                soluceSection = source[i + 1] == 'b';
                i += 4;
                continue;
            }

            const char* const parameterised[] = { "\\u ", "\\m ", "\\image ", "\\key ", "\\button " };
            const char* tag = nullptr;
            for (const char* name : parameterised)
            {
                if (Spells(source, i, name))
                    tag = name;
            }
            if (tag != nullptr)
            {
                const TagParameters parameters = ReadParameters(source, i + static_cast<int>(std::strlen(tag)));
                i = parameters.next;
                if (skipped)
                    continue;
                const std::string& text = parameters.text;
                if (tag[1] == 'u')
                {
                    if (m_linkTotal < EDIT_LINK_MAX)
                    {
                        m_link[m_linkTotal].name = GetNameParam(text, 0);
                        m_link[m_linkTotal].marker = GetNameParam(text, 1);
                        ++m_linkTotal;
                    }
                    format &= ~FORMAT_HIGHLIGHT_MASK;
                }
                else if (tag[1] == 'm')
                {
                    if (m_markerTotal < EDIT_MARKER_MAX)
                    {
                        m_marker[m_markerTotal].name = GetNameParam(text, 0);
                        m_marker[m_markerTotal].pos = static_cast<int>(out.text.size());
                        ++m_markerTotal;
                    }
                }
                else if (tag[1] == 'i')
                {
                    std::string name = GetNameParam(text, 0);
                    // The lines the table still has room for; a negative width shows nothing.
                    const int lines = std::min(GetValueParam(text, 2), EDIT_IMAGE_MAX - imageTotal);
                    const float width = std::max(GetValueParam(text, 1), 0) * pictureLineHeight * PICTURE_WIDTH_SCALE;
                    if (!IsNameOfFolder(name))
                    {
                        GetLogger()->Error("Refusing picture '%.100s' of text \"%s\": it leaves the icons folder\n",
                                           name.c_str(), filename.c_str());
                    }
                    else if (lines > 0 && LoadImage(name))
                    {
                        for (int k = 0; k < lines; ++k)
                        {
                            ImageLine& line = m_image[imageTotal];
                            line.name = name;
                            line.offset = static_cast<float>(k) / lines;
                            line.height = 1.0f / lines;
                            line.width = width;
                            append(static_cast<char>(imageTotal), FORMAT_IMAGE);
                            ++imageTotal;
                            m_imageTotal = imageTotal;   // released by FreeImage even if reading stops
                        }
                    }
                }
                else if (tag[1] == 'k')
                {
                    InputSlot slot = INPUT_SLOT_LEFT;
                    if (!SearchKey((text + ";").c_str(), slot))
                        slot = INPUT_SLOT_LEFT;   // an unknown input names the first one
                    const InputBinding binding = m_main->GetInputBinding(slot);
                    std::string primary, secondary;
                    if (binding.primary == KEY_INVALID || !GetResource(RESTEXT_KEY, binding.primary, primary) ||
                        primary.empty())
                    {
                        append('?', format);
                    }
                    else
                    {
                        appendText(" " + primary + " ", format);
                        if (binding.secondary != KEY_INVALID && GetResource(RESTEXT_KEY, binding.secondary, secondary) &&
                            !secondary.empty())
                        {
                            std::string separator;
                            GetResource(RESTEXT_TEXT, TEXT_KEY_OR, separator);
                            appendText(separator, format & ~FORMAT_HIGHLIGHT_MASK);
                            appendText(secondary + " ", format);
                        }
                    }
                }
                // "\button ...;" shows nothing here.
                continue;
            }
            // A backslash that spells no tag is an ordinary byte.
        }

        ++i;
        if (c == '\r')
            continue;
        if (m_autoIndent && lineStart && c == '\t')
            continue;   // indentation is computed, not read
        if (!skipped)
        {
            append(c, format);
            lineStart = c == '\n';
        }
        format &= ~FORMAT_TITLE_MASK;   // a title marks only the byte after its tag
        if ((format & FORMAT_HIGHLIGHT_MASK) == HIGHLIGHT_TABLE)
            format &= ~FORMAT_HIGHLIGHT_MASK;
    }

    // Room for typing beyond the file; a larger maximum the owner gave is kept, and key names
    // that made the text longer than the file get their room too.
    const int length = static_cast<int>(out.text.size());
    m_maxChar = std::max({ m_maxChar, size + extra + EDIT_READ_ROOM, length + extra + EDIT_READ_ROOM });
    m_text.assign(m_maxChar + 1, '\0');
    std::memcpy(m_text.data(), out.text.data(), length);
    m_format.assign(m_maxChar + 2, 0);
    std::copy(out.format.begin(), out.format.end(), m_format.begin());
    m_len = length;
    m_imageTotal = imageTotal;

    Justif();
    ColumnFix();
    return true;
}

// Pictures ----------------------------------------------------------------------------------------

std::string CEdit::PictureTexture(const std::string& name)
{
    return CProfile::GetInstancePointer()->GetUserBasedPath(name, PICTURE_FOLDER) + ".png";
}

bool CEdit::LoadImage(std::string name)
{
    m_engine->LoadTexture(PictureTexture(name));
    return true;
}

void CEdit::FreeImage()
{
    for (int i = 0; i < m_imageTotal; ++i)
        m_engine->DeleteTexture(PictureTexture(m_image[i].name));
}

// Links and history -------------------------------------------------------------------------------

std::string CEdit::LinkFileName(const std::string& page)
{
    std::string name = page;
    if (!IsNameOfFolder(name))
    {
        GetLogger()->Error("Refusing help link '%.100s': it leaves the help folder\n", page.c_str());
        return "";
    }
    if (name[0] == '%')
    {
        // Outside a user level "%user%" has no folder and would name the file system's root.
        const std::string path = CProfile::GetInstancePointer()->GetUserBasedPath(name, "");
        if (path.empty() || path == name.substr(USER_PREFIX.size()))
        {
            GetLogger()->Error("Refusing help link '%.100s': there is no player's folder\n", page.c_str());
            return "";
        }
        return path + ".txt";
    }
    return std::string("help/") + CApplication::GetInstancePointer()->GetLanguageChar() + "/" + name + ".txt";
}

void CEdit::HyperFlush()
{
    m_historyTotal = 0;
    m_historyCurrent = -1;
}

bool CEdit::HyperAdd(std::string filename, int firstLine)
{
    if (m_historyCurrent >= EDIT_HISTORY_MAX - 1)
        return false;   // a page beyond the last entry is shown but not remembered
    ++m_historyCurrent;
    m_history[m_historyCurrent].filename = filename;
    m_history[m_historyCurrent].firstLine = firstLine;
    m_historyTotal = m_historyCurrent + 1;   // the pages after the current one are forgotten
    return true;
}

void CEdit::HyperHome(std::string filename)
{
    HyperFlush();
    HyperAdd(filename, 0);
}

void CEdit::HyperJump(std::string name, std::string marker)
{
    if (m_historyCurrent >= 0)
        m_history[m_historyCurrent].firstLine = m_lineFirst;

    const std::string file = LinkFileName(name);
    if (file.empty() || !ReadText(file, 0))
        return;

    Justif();
    int line = 0;
    for (int i = 0; i < m_markerTotal; ++i)
    {
        if (m_marker[i].name == marker)
        {
            line = LineOfIndex(m_marker[i].pos);
            break;
        }
    }
    Scroll(line, true);
    HyperAdd(file, line);
}

bool CEdit::HyperTest(EventType event)
{
    if (event == EVENT_HYPER_PREV || event == EVENT_HYPER_HOME)
        return m_historyCurrent > 0;
    if (event == EVENT_HYPER_NEXT)
        return m_historyCurrent < m_historyTotal - 1;
    return false;
}

bool CEdit::HyperGo(EventType event)
{
    if (!HyperTest(event))
        return false;

    m_history[m_historyCurrent].firstLine = m_lineFirst;
    if (event == EVENT_HYPER_HOME)
        m_historyCurrent = 0;
    else if (event == EVENT_HYPER_PREV)
        --m_historyCurrent;
    else
        ++m_historyCurrent;

    // A page that cannot be read any more leaves the text as it was.
    ReadText(m_history[m_historyCurrent].filename, 0);
    Justif();
    Scroll(m_history[m_historyCurrent].firstLine, true);
    return true;
}

void CEdit::MouseRelease(Math::Point pos)
{
    const int index = MouseDetect(pos);
    if (index == -1 || m_edit || m_format.empty() || index >= m_len || m_caret != m_anchor ||
        (FormatAt(index) & FORMAT_HIGHLIGHT_MASK) != HIGHLIGHT_LINK)
        return;

    // The link runs up to this one: a run starts where the byte before is not of a link.
    int run = -1;
    for (int i = 0; i <= index; ++i)
    {
        const bool link = (FormatAt(i) & FORMAT_HIGHLIGHT_MASK) == HIGHLIGHT_LINK;
        const bool before = i > 0 && (FormatAt(i - 1) & FORMAT_HIGHLIGHT_MASK) == HIGHLIGHT_LINK;
        if (link && !before)
            ++run;
    }
    // A run whose "\u" tag came after the table was full leads nowhere.
    if (run < 0 || run >= m_linkTotal)
        return;
    HyperJump(m_link[run].name, m_link[run].marker);
}

bool CEdit::IsLinkPos(Math::Point pos)
{
    if (m_format.empty())
        return false;
    const int index = MouseDetect(pos);
    return index != -1 && index < m_len && index < static_cast<int>(m_format.size()) &&
           (FormatAt(index) & FORMAT_HIGHLIGHT_MASK) == HIGHLIGHT_LINK;
}

} // namespace Ui
