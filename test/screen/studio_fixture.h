// The program editor's tests: a selected robot whose brain opens the editor on its first slot,
// and the editor's buttons pressed as the main loop delivers them: the event goes to the robot,
// then everything the editor and its controls posted, until nothing is left.
#pragma once

#include "object/brain_fixture.h"

#include "screen/studio.h"
#include "ui/edit.h"
#include "ui/list.h"

#include <string>
#include <vector>

class StudioTest : public BrainTest
{
protected:
    void SetUp() override
    {
        BrainTest::SetUp();
        robot = Selected(OBJECT_WHEELEDGRABBER);
        brain = robot->GetBrain();
    }

    //! The robot's first slot holds the text and its edit button is pressed
    void Open(const std::string& text)
    {
        brain->SendProgram(0, text.c_str());
        Send(robot, EVENT_OBJECT_PROGEDIT);
    }

    //! What the editor and its controls posted, to the robot in the order posted
    void Pump()
    {
        Event event;
        for (int guard = 0; guard < 1000 && f.app.GetEventQueue()->GetEvent(event); ++guard)
        {
            posted.push_back(event.type);
            Send(robot, event);
        }
    }

    void Press(EventType type)
    {
        Send(robot, type);
        Pump();
    }

    void Frames(int count, float seconds = 0.1f)
    {
        for (int i = 0; i < count; ++i)
        {
            Send(robot, Frame(seconds));
            Pump();
        }
    }

    Ui::CWindow* Editor()
    {
        return static_cast<Ui::CWindow*>(f.main->GetInterface()->SearchControl(EVENT_WINDOW3));
    }

    Ui::CControl* Control(EventType type)
    {
        Ui::CWindow* editor = Editor();
        return editor != nullptr ? editor->SearchControl(type) : nullptr;
    }

    Ui::CEdit* Edit() { return static_cast<Ui::CEdit*>(Control(EVENT_STUDIO_EDIT)); }
    Ui::CList* Info() { return static_cast<Ui::CList*>(Control(EVENT_STUDIO_LIST)); }

    //! The lines of the information list
    std::vector<std::string> InfoLines()
    {
        std::vector<std::string> lines;
        Ui::CList* list = Info();
        for (int i = 0; list != nullptr && i < list->GetTotal(); ++i)
            lines.push_back(list->GetItemName(i));
        return lines;
    }

    //! The first line of the information list; the list shows an empty line as a blank
    std::string FirstInfoLine()
    {
        std::vector<std::string> lines = InfoLines();
        return lines.empty() || lines[0] == " " ? "" : lines[0];
    }

    //! The text the editor has selected
    std::string Selection()
    {
        int caret = 0, anchor = 0;
        Edit()->GetCursor(caret, anchor);
        const std::string text = Edit()->GetText();
        return text.substr(std::min(caret, anchor), std::abs(caret - anchor));
    }

    CPauseManager* Pause() { return CPauseManager::GetInstancePointer(); }

    CObject* robot = nullptr;
    CBrain* brain = nullptr;
    std::vector<EventType> posted;   // every event pumped, in order
};
