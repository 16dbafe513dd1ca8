// The line syntax of scene files, saved games and player files.
#include "level/sceneline.h"

#include "common/logger.h"
#include "common/stringutils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// Words and elements ------------------------------------------------------------------------------

bool IsSceneWordEnd(char c)
{
    return c == '\0' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsSceneWord(const char* text, const char* word)
{
    std::size_t length = std::strlen(word);
    if (std::strncmp(text, word, length) != 0)
        return false;
    return IsSceneWordEnd(text[length]);
}

bool IsEmptyElement(const char* element)
{
    return *element == ';' || *element == '=' || IsSceneWordEnd(*element);
}

// Commands and parameters -------------------------------------------------------------------------

namespace
{

const char* SkipBlanks(const char* text)
{
    while (*text == ' ')
        ++text;
    return text;
}

} // namespace

bool Cmd(const char* line, const char* word)
{
    return IsSceneWord(SkipBlanks(line), word);
}

std::string GetCmd(const char* line)
{
    const char* start = SkipBlanks(line);
    const char* end = start;
    while (!IsSceneWordEnd(*end))
        ++end;
    return std::string(start, end);
}

namespace
{

const SceneLineKeys* g_lineKeys = nullptr;  // the innermost live scope

//! A name's hash, over its bytes up to the first blank, "=" or end, which \a end gets. Bytes are
//! compared and hashed here by hand: the sanitizers' and the fuzzer's hooks of memcmp cost
//! more than the search the keys save.
std::size_t HashName(const char* name, const char*& end)
{
    std::size_t hash = 14695981039346656037u;
    const char* p = name;
    for (; *p != '\0' && *p != ' ' && *p != '='; ++p)
        hash = (hash ^ static_cast<unsigned char>(*p)) * 1099511628211u;
    end = p;
    return hash;
}

bool SameName(const char* a, const char* b, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
    {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

} // namespace

SceneLineKeys::SceneLineKeys(const char* line) : m_line(line), m_end(line + std::strlen(line)), m_outer(g_lineKeys)
{
    std::size_t blanks = 0;
    for (const char* p = line; (p = static_cast<const char*>(std::memchr(p, ' ', m_end - p))) != nullptr; ++p)
        ++blanks;
    std::size_t slots = 16;
    while (slots < 2 * blanks)
        slots *= 2;
    m_keys.resize(slots);
    const std::size_t mask = slots - 1;
    // Every blank may begin a key: its name runs to the first blank, "=" or end after it, and
    // is a key when that is an "=". Names hold no blank, so each place a blank, a name and "="
    // stand is found from its blank, overlapping ones too, in the order of the line.
    for (const char* blank = static_cast<const char*>(std::memchr(line, ' ', m_end - line)); blank != nullptr;
         blank = static_cast<const char*>(std::memchr(blank + 1, ' ', m_end - blank - 1)))
    {
        const char* end = nullptr;
        const std::size_t hash = HashName(blank + 1, end);
        if (*end != '=')
            continue;
        const std::size_t length = static_cast<std::size_t>(end - blank - 1);
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask)
        {
            Key& key = m_keys[slot];
            if (key.name == nullptr)
            {
                key = Key{ blank + 1, length, hash };
                break;
            }
            if (key.hash == hash && key.length == length && SameName(key.name, blank + 1, length))
                break;  // a later place of a name found already
        }
    }
    g_lineKeys = this;
}

SceneLineKeys::~SceneLineKeys()
{
    g_lineKeys = m_outer;
}

const SceneLineKeys* SceneLineKeys::Of(const char* line)
{
    for (const SceneLineKeys* keys = g_lineKeys; keys != nullptr; keys = keys->m_outer)
    {
        if (keys->m_line == line)
            return keys;
    }
    return nullptr;
}

bool SceneLineKeys::Find(const char* name, const char*& value) const
{
    const char* end = nullptr;
    const std::size_t hash = HashName(name, end);
    if (*end != '\0')
        return false;
    const std::size_t length = static_cast<std::size_t>(end - name);
    const std::size_t mask = m_keys.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask)
    {
        const Key& key = m_keys[slot];
        if (key.name == nullptr)
        {
            value = m_end;
            return true;
        }
        if (key.hash == hash && key.length == length && SameName(key.name, name, length))
        {
            value = key.name + length + 1;
            return true;
        }
    }
}

const char* SearchOp(const char* line, const char* name)
{
    const char* value = nullptr;
    if (const SceneLineKeys* keys = SceneLineKeys::Of(line))
    {
        if (keys->Find(name, value))
            return value;
    }
    std::string key = std::string(" ") + name + "=";
    // The first place of the key, as strstr finds it; the line is measured once instead of
    // at every search (under the sanitizers strstr measures both texts a byte at a time).
    const std::size_t length = std::strlen(line);
    const void* found = memmem(line, length, key.data(), key.size());
    if (found == nullptr)
        return line + length;
    return static_cast<const char*>(found) + key.size();
}

const char* SearchArg(const char* text, int rank)
{
    for (int count = 0; count < rank; ++text)
    {
        if (*text == '\0' || *text == '=')
            return text + std::strlen(text);
        if (*text == ';')
            ++count;
    }
    return SkipBlanks(text);
}

// Element readers ---------------------------------------------------------------------------------

namespace
{

//! Lower-case hexadecimal digits from \a digits on, up to the first other byte; unsigned, so
//! that eight digits give the full 32 bits and more digits keep the last eight instead of
//! overflowing
int ReadHexadecimal(const char* digits)
{
    std::uint32_t value = 0;
    for (const char* p = digits;; ++p)
    {
        if (*p >= '0' && *p <= '9')
            value = value * 16u + static_cast<std::uint32_t>(*p - '0');
        else if (*p >= 'a' && *p <= 'f')
            value = value * 16u + static_cast<std::uint32_t>(*p - 'a' + 10);
        else
            break;
    }
    return static_cast<int>(value);
}

} // namespace

int GetInt(const char* text, int rank, int def)
{
    const char* element = SearchArg(text, rank);
    if (IsEmptyElement(element))
        return def;
    if (element[0] == '0' && element[1] == 'x')
        return ReadHexadecimal(element + 2);
    long value = std::strtol(element, nullptr, 10);
    if (value < INT_MIN)
        return INT_MIN;
    if (value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}

float GetFloat(const char* text, int rank, float def)
{
    const char* element = SearchArg(text, rank);
    if (IsEmptyElement(element))
        return def;
    return std::strtof(element, nullptr);
}

std::string GetString(const char* text, int rank)
{
    std::string result;
    const char* p = SearchArg(text, rank);
    if (*p != '"')
        return result;
    // An unclosed string ends with its line, before the line feed the file's reader kept.
    for (++p; *p != '\0' && *p != '\r' && *p != '\n'; ++p)
    {
        if (*p == '"')
        {
            if (p[1] != '"')
                break;
            ++p;  // a doubled quote stands for one
        }
        result += *p;
    }
    return result;
}

void GetString(const char* text, int rank, char* buffer, std::size_t size)
{
    if (size == 0)
        return;
    std::string value = StrUtils::Utf8Truncate(GetString(text, rank), size - 1);
    std::memcpy(buffer, value.c_str(), value.size() + 1);
}

std::string QuoteSceneString(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text)
    {
        if (c == '"')
            quoted += "\"\"";
        else
            quoted += c == '\r' || c == '\n' ? ' ' : c;
    }
    return quoted + "\"";
}

// Parameter readers -------------------------------------------------------------------------------

int OpInt(const char* line, const char* name, int def)
{
    const char* p = SearchOp(line, name);
    return *p == '\0' ? def : GetInt(p, 0, def);
}

float OpFloat(const char* line, const char* name, float def)
{
    const char* p = SearchOp(line, name);
    return *p == '\0' ? def : GetFloat(p, 0, def);
}

std::string OpString(const char* line, const char* name)
{
    return GetString(SearchOp(line, name), 0);
}

void OpString(const char* line, const char* name, char* buffer, std::size_t size)
{
    GetString(SearchOp(line, name), 0, buffer, size);
}

Math::Vector OpPos(const char* line, const char* name)
{
    const char* p = SearchOp(line, name);
    if (*p == '\0')
        return Math::Vector(0.0f, 0.0f, 0.0f);
    return Math::Vector(GetFloat(p, 0, 0.0f), 0.0f, GetFloat(p, 1, 0.0f));
}

Math::Vector OpDir(const char* line, const char* name)
{
    const char* p = SearchOp(line, name);
    if (*p == '\0')
        return Math::Vector(0.0f, 0.0f, 0.0f);
    return Math::Vector(GetFloat(p, 0, 0.0f), GetFloat(p, 1, 0.0f), GetFloat(p, 2, 0.0f));
}

Gfx::Color OpColor(const char* line, const char* name, Gfx::Color def)
{
    const char* p = SearchOp(line, name);
    if (*p == '\0')
        return def;
    return Gfx::Color(GetFloat(p, 0, 0.0f), GetFloat(p, 1, 0.0f), GetFloat(p, 2, 0.0f), GetFloat(p, 3, 0.0f));
}

// Numbers that must stay numbers ------------------------------------------------------------------

namespace
{

float Finite(float value, float def, const char* name)
{
    if (std::isfinite(value))
        return value;
    GetLogger()->Error("Saved value of \"%.50s\" is not a number; %g is used\n", name, def);
    return def;
}

float Scaled(float value, float scale, float def, const char* name)
{
    const float scaled = value * scale;
    if (std::isfinite(scaled))
        return scaled;
    GetLogger()->Error("Saved value of \"%.50s\" is too large for the unit scale %g; %g is used\n", name, scale,
                       def * scale);
    return def * scale;
}

} // namespace

float OpFiniteFloat(const char* line, const char* name, float def)
{
    return Finite(OpFloat(line, name, def), def, name);
}

Math::Vector OpFiniteDir(const char* line, const char* name, float def)
{
    Math::Vector dir = OpDir(line, name);
    return Math::Vector(Finite(dir.x, def, name), Finite(dir.y, def, name), Finite(dir.z, def, name));
}

float OpScaledFloat(const char* line, const char* name, float def, float scale)
{
    return Scaled(OpFiniteFloat(line, name, def), scale, def, name);
}

Math::Vector OpScaledDir(const char* line, const char* name, float scale)
{
    const Math::Vector dir = OpFiniteDir(line, name);
    return Math::Vector(Scaled(dir.x, scale, 0.0f, name), Scaled(dir.y, scale, 0.0f, name),
                        Scaled(dir.z, scale, 0.0f, name));
}

bool ScalesToFinite(const char* line, const char* name, float scale)
{
    const Math::Vector dir = OpDir(line, name);
    for (float element : { dir.x, dir.y, dir.z })
    {
        if (std::isfinite(element) && !std::isfinite(element * scale))
            return false;
    }
    return true;
}
