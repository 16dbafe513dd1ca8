// The rows of the resource-text tables, written out by table, copied into place at start.
#pragma once

#include "common/error.h"
#include "common/event.h"
#include "common/restext.h"
#include "object/object_type.h"

namespace Restext
{

//! Marks a text for the translation template (the extractor looks for N_); the text itself
//! is translated when it is looked up, so a change of language shows at the next lookup
constexpr const char* N_(const char* text)
{
    return text;
}

//! One filled entry of a table
struct Row
{
    int num;            // index in the table: the text number, event type, object type or code
    const char* text;   // the English text, which is also its message id
};

//! True when every row's number lies in the table and the numbers rise, so none is given twice
template<int COUNT>
constexpr bool RowsFit(const Row (&rows)[COUNT], int tableSize)
{
    for (int i = 0; i < COUNT; ++i)
    {
        if (rows[i].num < 0 || rows[i].num >= tableSize)
            return false;
        if (i > 0 && rows[i].num <= rows[i - 1].num)
            return false;
    }
    return true;
}

//! The rows of one table
struct RowList
{
    const Row* rows;    // in rising order of number
    int count;          // number of rows
};

extern const RowList INTERFACE_TEXT_ROWS;   // by number below RT_MAX
extern const RowList OBJECT_NAME_ROWS;      // by ObjectType
extern const RowList EVENT_TEXT_ROWS;       // by EventType below EVENT_STD_MAX
extern const RowList ERROR_TEXT_ROWS;       // by Error code
extern const RowList TESK_TEXT_ROWS;        // by Tesk error code below TX_MAX

} // namespace Restext
