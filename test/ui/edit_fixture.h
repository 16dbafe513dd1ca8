// Test bed of the text editor: a control whose line table and tables the tests read, typing
// scripts, and files of help pages and pictures in a data folder of the test's own.
#pragma once

#include "ui/edit.h"

#include "common/stringutils.h"
#include "help_picture.h"
#include "ui_fixture.h"

#include <SDL_keysym.h>

#include <boost/filesystem.hpp>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

//! Opens the editor's tables to the tests that check them
class CTestEdit : public Ui::CEdit
{
public:
    using CEdit::m_anchor;
    using CEdit::m_caret;
    using CEdit::m_format;
    using CEdit::m_historyCurrent;
    using CEdit::m_historyTotal;
    using CEdit::m_image;
    using CEdit::m_imageTotal;
    using CEdit::m_lineFirst;
    using CEdit::m_lineHeight;
    using CEdit::m_lineIndent;
    using CEdit::m_lineOffset;
    using CEdit::m_lineTotal;
    using CEdit::m_lineVisible;
    using CEdit::m_link;
    using CEdit::m_linkTotal;
    using CEdit::m_marker;
    using CEdit::m_markerTotal;
    using CEdit::m_maxChar;
    using CEdit::m_multiLine;
    using CEdit::m_scroll;
    using CEdit::MouseDetect;

    //! The start of every line, the end mark excluded
    std::vector<int> LineStarts() const
    {
        return std::vector<int>(m_lineOffset, m_lineOffset + m_lineTotal);
    }
    std::vector<int> Depths() const
    {
        return std::vector<int>(m_lineIndent, m_lineIndent + m_lineTotal);
    }
    int EndMark() const { return m_lineOffset[m_lineTotal]; }
    std::string Text() { return std::string(GetText(), GetTextLength()); }
    int Caret() const { return m_caret; }
    int Anchor() const { return m_anchor; }
};

//! Key modifier bits of the events
const int CTRL = KMOD_LCTRL;
const int SHIFT = KMOD_LSHIFT;

class EditFixture : public UiTest::UiFixture
{
protected:
    void SetUp() override
    {
        UiTest::UiFixture::SetUp();
        data = f.AddDataFolder();
    }

    //! A control at (0.1, 0.1) of the size, created with a fresh event type
    std::unique_ptr<CTestEdit> Make(Math::Point dim = Math::Point(0.6f, 0.5f))
    {
        std::unique_ptr<CTestEdit> edit(new CTestEdit());
        edit->Create(Math::Point(0.1f, 0.1f), dim, 0, EVENT_NULL);
        return edit;
    }

    //! A multi-line editor with room for long texts
    std::unique_ptr<CTestEdit> MakeEditor(int maxChar = 10000)
    {
        std::unique_ptr<CTestEdit> edit = Make();
        edit->SetMaxChar(maxChar);
        edit->SetMultiFont(false);
        return edit;
    }

    //! A one-line field (a height of one line)
    std::unique_ptr<CTestEdit> MakeField(int maxChar = 100)
    {
        std::unique_ptr<CTestEdit> edit = Make(Math::Point(0.4f, LineHeight(Gfx::FONT_MONO) + 0.005f));
        edit->SetMaxChar(maxChar);
        edit->SetMultiFont(false);
        return edit;
    }

    //! Writes a file below the test's data folder; its name as the data directories know it
    std::string WriteData(const std::string& name, const std::string& bytes)
    {
        boost::filesystem::path path = data / name;
        boost::filesystem::create_directories(path.parent_path());
        std::ofstream(path.string(), std::ios::binary) << bytes;
        return name;
    }

    //! A help page of the English help folder
    std::string WriteHelp(const std::string& page, const std::string& bytes)
    {
        return WriteData("help/E/" + page + ".txt", bytes);
    }

    //! A picture of the icons folder
    void WritePicture(const std::string& name)
    {
        boost::filesystem::create_directories(data / "icons");
        ASSERT_TRUE(WriteHelpPicture((data / "icons" / (name + ".png")).string()));
    }

    std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    //! Sends a key with modifiers to the control
    void Key(Ui::CEdit& edit, int key, int modifiers = 0, int unicode = 0)
    {
        Event event = UiTest::KeyDown(key, unicode);
        event.kmodState = modifiers;
        Send(edit, event);
    }

    //! Types UTF-8 text character by character, as the keyboard delivers it: line feeds as
    //! Return, tabs as Tab, every other character as its Unicode value
    void Type(Ui::CEdit& edit, const std::string& text)
    {
        const std::u16string units = StrUtils::Utf8StringToUnicode(text);
        for (char16_t unit : units)
        {
            if (unit == '\n')
                Key(edit, SDLK_RETURN, 0, '\r');
            else if (unit == '\t')
                Key(edit, SDLK_TAB, 0, '\t');
            else
                Key(edit, unit < 0x80 ? unit : 0, 0, unit);
        }
    }

    //! Gives the control the keyboard focus as a click on it would
    void Focus(Ui::CEdit& edit)
    {
        Event focus(EVENT_FOCUS);
        focus.customParam = edit.GetEventType();
        Send(edit, focus);
    }

    boost::filesystem::path data;   // the test's data folder, searched before the build tree's
};
