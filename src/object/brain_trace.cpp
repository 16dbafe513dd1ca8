// The pen recorder: what a hand-driven scribbler does, noted change by change and written as a
// program into the selected slot.
#include "object/brain.h"

#include "common/stringutils.h"
#include "math/const.h"
#include "object/object.h"
#include "level/robotmain.h"
#include "physics/physics.h"
#include "script/script.h"

#include <cmath>

namespace
{

//! The program's first and last lines
const char* const TRACE_HEAD = "extern void object::AutoDraw()\n{\n";
const char* const TRACE_TAIL = "}\n";

//! The pen colours a program names, by colour number
const struct
{
    int color;
    const char* name;
} PEN_NAMES[] = {
    { 1, "Black" }, { 4, "Red" }, { 6, "Purple" }, { 7, "Orange" },
    { 8, "Yellow" }, { 10, "Brown" }, { 12, "Green" }, { 14, "Blue" },
};

//! Appends as much of the piece as fits below the limit
void AppendBounded(std::string& text, const std::string& piece)
{
    // Sizes are unsigned, so leaving here keeps the subtraction below from wrapping to a huge
    // length once the text is at or past the limit.
    if (text.size() >= static_cast<std::size_t>(BRAIN_MAX_TRACE_TEXT))
        return;
    text += piece.substr(0, static_cast<std::size_t>(BRAIN_MAX_TRACE_TEXT) - text.size());
}

} // namespace

int CBrain::TraceColor()
{
    // A lifted pen is reported as -1, the value TraceRecordPut turns into penup().
    return m_object->GetTraceDown() ? m_object->GetTraceColor() : -1;
}

void CBrain::TraceRecordStart()
{
    // Starting with no operation means the first change of motion closes no stretch; it just sets
    // the point and angle the next one is measured from.
    m_traceOper = TRACE_OPER_NONE;
    m_tracePos = m_object->GetPosition(0);
    m_traceAngle = m_object->GetAngleY(0);
    m_traceColor = TraceColor();
    // A non-null buffer is also the sign that recording is on: TraceRecordOper and TraceRecordStop
    // both test it.
    m_traceBuffer.reset(new TraceRecord[BRAIN_MAX_TRACE_RECORDS]);
    m_traceCount = 0;
}

bool CBrain::TraceRecordOper(TraceOper oper, float param)
{
    if (m_traceBuffer == nullptr || m_traceCount >= BRAIN_MAX_TRACE_RECORDS)
        return false;
    m_traceBuffer[m_traceCount].oper = oper;
    m_traceBuffer[m_traceCount].param = param;
    ++m_traceCount;
    return true;
}

void CBrain::TraceRecordFrame()
{
    if (m_physics == nullptr)
        return;

    TraceOper oper = TRACE_OPER_NONE;
    // Turning is tested first, so driving along a curve counts as a turn and the distance covered
    // meanwhile is not noted.
    if (m_physics->GetCirMotionY(PHYSICS_MODE_REAL_SPEED) != 0.0f)
        oper = TRACE_OPER_TURN;
    else if (m_physics->GetLinMotionX(PHYSICS_MODE_REAL_SPEED) < 0.0f)
        oper = TRACE_OPER_BACKWARD;
    else if (m_physics->GetLinMotionX(PHYSICS_MODE_REAL_SPEED) > 0.0f)
        oper = TRACE_OPER_FORWARD;

    int color = TraceColor();
    // A stretch is written when it ends, so as long as motion and pen stay the same the saved
    // start must not move.
    if (oper == m_traceOper && color == m_traceColor)
        return;

    Math::Vector pos = m_object->GetPosition(0);
    float angle = m_object->GetAngleY(0);
    if (m_traceOper == TRACE_OPER_FORWARD || m_traceOper == TRACE_OPER_BACKWARD)
    {
        // The length is the straight line between the two ends on the ground plane. Height is left
        // out, and the sign lives in the operation, not in the number.
        float dx = pos.x - m_tracePos.x;
        float dz = pos.z - m_tracePos.z;
        TraceRecordOper(m_traceOper, std::sqrt(dx * dx + dz * dz));
    }
    if (m_traceOper == TRACE_OPER_TURN)
        TraceRecordOper(TRACE_OPER_TURN, angle - m_traceAngle);
    // The pen entry follows the move that has just ended, so that the replay draws that move in
    // the old colour.
    if (color != m_traceColor)
        TraceRecordOper(TRACE_OPER_PEN, static_cast<float>(color));

    m_traceOper = oper;
    m_tracePos = pos;
    m_traceAngle = angle;
    m_traceColor = color;
}

void CBrain::TraceRecordPut(std::string& text, TraceOper oper, float param)
{
    const float unit = GetUnitScale();
    std::string line;
    switch (oper)
    {
    case TRACE_OPER_FORWARD:
        line = StrUtils::Format("\tmove(%.1f);\n", param / unit);
        break;
    case TRACE_OPER_BACKWARD:
        line = StrUtils::Format("\tmove(-%.1f);\n", param / unit);
        break;
    case TRACE_OPER_TURN:
        // Radians become whole degrees with the sign reversed, and the cast drops the fraction:
        // 0.5 gives -28.6 and so turn(-28).
        line = StrUtils::Format("\tturn(%d);\n", static_cast<int>(-param * 180.0f / Math::PI));
        break;
    case TRACE_OPER_PEN:
    {
        int color = static_cast<int>(param);
        if (color == -1)
            line = "\tpenup();\n";
        // A colour that is neither -1 nor in the table leaves the line empty, and the program gets
        // no instruction for it.
        for (const auto& pen : PEN_NAMES)
        {
            if (pen.color == color)
                line = StrUtils::Format("\tpendown(%s);\n", pen.name);
        }
        break;
    }
    default:
        break;
    }
    AppendBounded(text, line);
}

void CBrain::TraceRecordStop()
{
    if (m_traceBuffer == nullptr)
        return;  // the recorder never ran

    std::string text = TRACE_HEAD;
    TraceOper pending = TRACE_OPER_NONE;
    float value = 0.0f;
    for (int i = 0; i < m_traceCount; ++i)
    {
        const TraceRecord& record = m_traceBuffer[i];
        // Pauses leave no entry, so forward 8, a stop and forward 4 lie side by side here and
        // become one move of 12.
        if (record.oper == pending)
        {
            // Moves and turns of one kind add up; of two colour changes only the last counts.
            if (record.oper == TRACE_OPER_PEN)
                value = record.param;
            else
                value += record.param;
            continue;
        }
        // On the first pass the pending operation is still NONE, which writes nothing.
        TraceRecordPut(text, pending, value);
        pending = record.oper;
        value = record.param;
    }
    // The loop writes a group when the next one begins, so the last group has to be written here.
    TraceRecordPut(text, pending, value);
    AppendBounded(text, TRACE_TAIL);

    // Dropping the buffer makes a second stop return at once instead of sending the program again.
    m_traceBuffer.reset();
    m_traceCount = 0;
    SendProgram(m_selScript, text.c_str());
}
