// The key-binding control: the keys bound to one input, and a click followed by a key press
// that binds a new one.
#pragma once

#include "object/input_binding.h"
#include "ui/control.h"

#include <string>

namespace Ui
{

//! The name of a key code as the player reads it; "Code %d" for a code without a name
std::string GetKeyName(unsigned int key);

/**
 * A click arms the control; the next key press becomes its primary key (the old primary its
 * secondary) and is freed from every input slot that had it, then the control posts its event.
 * Its owner writes the control's binding back to its slot.
 */
class CKey : public CControl
{
public:
    CKey();
    ~CKey() override;

    //! Name and tooltip from the event's text
    bool Create(Math::Point pos, Math::Point dim, int icon, EventType eventType) override;

    bool EventProcess(const Event& event) override;
    void Draw() override;

    void SetBinding(InputBinding binding);
    InputBinding GetBinding();

private:
    //! Takes the key out of every input slot that has it, leaving their other keys
    void FreeKeyFromSlots(unsigned int key);

    InputBinding m_binding;   // the keys shown
    bool m_catch = false;     // armed: the next key press is taken
};

} // namespace Ui
