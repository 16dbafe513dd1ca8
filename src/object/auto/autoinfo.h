// The automation of the information exchange post: it lists the values robots stored in it and
// plays a short animation at every exchange.
#pragma once

#include "object/auto/auto.h"

namespace Ui
{
class CList;
} // namespace Ui

class CAutoInfo : public CAuto
{
public:
    explicit CAutoInfo(CObject* object);
    ~CAutoInfo() override;

    void DeleteObject(bool all = false) override;
    void Init() override;
    //! A robot's exchange: 0 it read a value, 2 it stored one, any other kind it was refused
    //! (the post is full)
    void Start(int kind) override;
    bool EventProcess(const Event& event) override;
    bool CreateInterface(bool select) override;
    Error GetError() override;
    bool Write(std::string& line) override;
    bool Read(const char* line) override;

    int GetPhase() const { return m_phase; }

private:
    //! The list shows the post's values; a post without any shows a disabled empty list
    void UpdateList();
    //! The list shows four lines of random characters
    void UpdateListVirus();
    //! The list of the shown window, or null
    Ui::CList* GetList();

    int m_phase = 1;               // 1 idle, 2 giving a value out, 3 taking one in, 4 refusing
    float m_progress = 0.0f;       // 0 to 1 in the phase
    float m_speed = 0.5f;          // progress per second
    float m_timeVirus = 0.0f;      // seconds to the next twitch while infected
    float m_lastParticle = 0.0f;   // time of the last trails
    Math::Vector m_goal;           // the post's position when the exchange began
    bool m_virusShown = false;     // the list shows random text
};
