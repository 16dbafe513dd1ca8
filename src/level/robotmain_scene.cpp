// The mission controller: what the scene reader fills in besides the world (the word lists of
// programs) and the numeric locale its files are read in.
#include "level/robotmain.h"

#include <clocale>
#include <cstring>

// Numeric locale ------------------------------------------------------------------------------

void CRobotMain::SetNumericLocale()
{
    if (m_numericLocaleDepth++ > 0)
        return;  // an inner switch: the locale is "C" already and the player's is remembered
    // Without an answer the last remembered locale stays the one to go back to.
    if (const char* current = std::setlocale(LC_NUMERIC, nullptr))
        m_numericLocale = current;
    std::setlocale(LC_NUMERIC, "C");
}

void CRobotMain::RestoreNumericLocale()
{
    if (m_numericLocaleDepth == 0)
        return;  // an end without a switch changes nothing
    if (--m_numericLocaleDepth > 0)
        return;
    if (!m_numericLocale.empty())
        std::setlocale(LC_NUMERIC, m_numericLocale.c_str());
}

// Word lists ----------------------------------------------------------------------------------

namespace
{

template<typename List>
bool AddToken(List& list, int max, int length, const char* token)
{
    if (list.count >= max || token == nullptr)
        return false;
    std::strncpy(list.word[list.count], token, length);
    list.word[list.count][length] = '\0';
    ++list.count;
    return true;
}

template<typename List>
int FindToken(const List& list, const char* token)
{
    if (token == nullptr)
        return -1;
    for (int i = 0; i < list.count; ++i)
    {
        if (std::strcmp(list.word[i], token) == 0)
            return i;
    }
    return -1;
}

} // namespace

int CRobotMain::GetObligatoryToken()
{
    return m_obligatoryTokens.count;
}

const char* CRobotMain::GetObligatoryToken(int i)
{
    if (i < 0 || i >= m_obligatoryTokens.count)
        return "";
    return m_obligatoryTokens.word[i];
}

int CRobotMain::IsObligatoryToken(const char* token)
{
    return FindToken(m_obligatoryTokens, token);
}

bool CRobotMain::IsProhibitedToken(const char* token)
{
    return FindToken(m_prohibitedTokens, token) == -1;
}

bool CRobotMain::AddObligatoryToken(const char* token)
{
    return AddToken(m_obligatoryTokens, TOKEN_LIST_MAX, TOKEN_MAX_LENGTH, token);
}

bool CRobotMain::AddProhibitedToken(const char* token)
{
    return AddToken(m_prohibitedTokens, TOKEN_LIST_MAX, TOKEN_MAX_LENGTH, token);
}

void CRobotMain::FlushTokenLists()
{
    m_obligatoryTokens.count = 0;
    m_prohibitedTokens.count = 0;
}
