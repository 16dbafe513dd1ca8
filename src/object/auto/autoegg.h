// The automation of the alien egg: it counts down, grows the alien inside and releases it with
// its program running; then it ends.
#pragma once

#include "object/auto/auto.h"

#include <string>

class CAutoEgg : public CAuto
{
public:
    explicit CAutoEgg(CObject* object);
    ~CAutoEgg() override;

    //! Unless the whole scene goes, the alien inside goes free when grown, else with the egg
    void DeleteObject(bool all = false) override;
    //! Takes the alien lying in the egg, if any, and lets it grow
    void Init() override;
    //! Starts the countdown when the alien and a delay are set
    void Start(int param) override;
    bool EventProcess(const Event& event) override;
    Error IsEnded() override;
    //! Only the four hatching aliens (ant, spider, wasp, worm); any other type clears the choice
    bool SetType(ObjectType type) override;
    //! Rank 0: seconds from the start to the hatching
    bool SetValue(int rank, float value) override;
    //! The program file the alien runs, cut to 99 bytes between two characters
    bool SetString(char* string) override;
    bool Write(std::string& line) override;
    bool Read(const char* line) override;

    //! The program names's room, as saved games and scenes have it
    static constexpr std::size_t PROGRAM_MAX = 99;

    int GetPhase() const { return m_phase; }
    ObjectType GetAlienType() const { return m_alienType; }
    const std::string& GetProgram() const { return m_program; }
    //! The nearest alien within 8 that nothing carries, or null
    CObject* SearchAlien();

private:
    ObjectType m_alienType = OBJECT_NULL;  // the alien to hatch
    float m_delay = 0.0f;                  // seconds from Start to the hatching
    std::string m_program;                 // the program file the alien runs
    int m_phase = 0;                       // 0 nothing to do, 1 countdown, 3 small, 4 growing, 5 out
    float m_progress = 0.0f;               // 0 to 1 in the phase
    float m_speed = 0.2f;                  // progress per second
};
