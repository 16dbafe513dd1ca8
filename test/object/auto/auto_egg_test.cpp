// The alien egg over fixed-step frames: the countdown, the alien growing in the egg, its
// release with its program, an egg broken too early, a save in the middle, saved lines that hold
// no state of an egg, and what the scene may hand it that it must refuse.
#include "object/auto/auto_world_fixture.h"

#include "object/auto/autoegg.h"

namespace
{

// Sets up an egg as a scene does, steps it by fixed frames and checks when the alien appears, how
// it grows and when it is let go; other tests break the egg, save it or feed it unusable values.
// Egg() makes the object and sets alien, delay and program before it calls Start(), and m_egg is
// what the frames then step. The automation ends before the egg object does, so a test that runs
// that far asks Automation() instead of using the pointer Egg() returned.
class AutoEggTest : public AutoWorldTest
{
protected:
    //! An egg at \a pos, set up as a scene line sets it up
    CAutoEgg* Egg(ObjectType alien, float delay, const std::string& program = "", Math::Vector pos = Math::Vector())
    {
        CAutoEgg* egg = Made<CAutoEgg>(OBJECT_ALIENEGG, pos, 0.0f, &m_egg);
        if (egg == nullptr)
            return nullptr;
        // The three settings come before Start(), so the countdown begins with the alien and the
        // delay already known.
        egg->SetType(alien);
        egg->SetValue(0, delay);
        // SetString() takes a pointer to writable characters, hence a copy with its own
        // terminating zero. The copy is gone when Egg() returns, while tests read the program
        // later, so the egg must keep its own.
        std::vector<char> text(program.begin(), program.end());
        text.push_back('\0');
        egg->SetString(text.data());
        egg->Start(0);
        return egg;
    }

    //! The egg's automation, or null once it has ended
    CAutoEgg* Automation() { return dynamic_cast<CAutoEgg*>(m_egg->GetAuto()); }

    // The last egg made by Egg(). Some tests delete it, after which it must not be used until
    // Egg() is called again.
    CObject* m_egg = nullptr;
};

TEST_F(AutoEggTest, AnEggHatchesAfterItsDelayAndReleasesTheGrownAlienThirteenSecondsLater)
{
    CAutoEgg* egg = Egg(OBJECT_ALIENSPIDER, 3.0f, "spider.txt");
    ASSERT_NE(egg, nullptr);
    // The two waits enclose the delay of 3 s: no alien at 2.9 s, one at 3.1 s, locked and at a
    // fifth of its size.
    Frames(m_egg, 2.9f);
    EXPECT_TRUE(All(OBJECT_ALIENSPIDER).empty());
    Frames(m_egg, 0.2f);
    std::vector<CObject*> aliens = All(OBJECT_ALIENSPIDER);
    ASSERT_EQ(aliens.size(), 1u);
    CObject* alien = aliens[0];
    EXPECT_EQ(egg->GetPhase(), 3);
    EXPECT_TRUE(alien->GetLock());
    EXPECT_FLOAT_EQ(alien->GetZoomY(0), 0.2f);

    Frames(m_egg, 7.5f);  // grown halfway
    EXPECT_EQ(egg->GetPhase(), 4);
    // Halfway from 0.2 to 1 is 0.6. The frame falls about 7.6 s after the hatching, slightly past
    // the middle of the growth, which the tolerance allows for.
    EXPECT_NEAR(alien->GetZoomY(0), 0.2f + 0.8f * 0.5f, 0.02f);
    Frames(m_egg, 2.6f);
    EXPECT_EQ(alien->GetZoomY(0), 1.0f);
    EXPECT_FALSE(Pyros().empty()) << "the egg breaks";
    // The release shows as the end of the automation. 13.2 s have been stepped by now, so it
    // should come about 2.8 s later, at 16 s: the delay of 3 and the 13 after it.
    float released = FramesUntil(m_egg, [&] { return Automation() == nullptr; }, 5.0f);
    EXPECT_NEAR(3.1f + 7.5f + 2.6f + released, 3.0f + 13.0f, 3.0f * STEP);
    EXPECT_FALSE(alien->GetLock());
    EXPECT_TRUE(alien->GetActivity());
}

TEST_F(AutoEggTest, AnEggWithNothingToHatchEndsAtItsFirstFrame)
{
    struct Case
    {
        const char* name;
        ObjectType alien;
        float delay;
    };
    const Case cases[] = {
        { "a delay of 0", OBJECT_ALIENANT, 0.0f },
        { "a negative delay", OBJECT_ALIENANT, -3.0f },
        { "no alien", OBJECT_NULL, 5.0f },
        { "titanium is no alien", OBJECT_TITANIUM, 5.0f },
        { "the queen does not hatch", OBJECT_ALIENQUEEN, 5.0f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CAutoEgg* egg = Egg(c.alien, c.delay);
        ASSERT_NE(egg, nullptr);
        // The egg keeps the type it was given, except for titanium and the queen, which it
        // refuses. The row without an alien counts as kept, since null was asked for and null is
        // stored.
        EXPECT_EQ(egg->GetAlienType() == c.alien, c.alien != OBJECT_TITANIUM && c.alien != OBJECT_ALIENQUEEN);
        Frame(m_egg);
        EXPECT_EQ(Automation(), nullptr);
        EXPECT_EQ(All(OBJECT_TITANIUM).size() + All(OBJECT_ALIENQUEEN).size(), 0u) << "nothing was made";
        f.main->DeleteAllObjects();
    }
}

TEST_F(AutoEggTest, AFullObjectTableMakesTheEggTryAgainEveryTwoSeconds)
{
    CAutoEgg* egg = Egg(OBJECT_ALIENANT, 1.0f);
    CObjectManager* manager = CObjectManager::GetInstancePointer();
    std::vector<CObject*> filler;
    // Creates boxes until the manager returns null, that is until the table is full. They stand
    // 500 away, well clear of the egg.
    while (CObject* box = manager->CreateObject(Math::Vector(500.0f, 0.0f, 1.0f * filler.size()), 0.0f, OBJECT_BLACKBOX))
        filler.push_back(box);
    // The first try, at 1 s, finds no room, and the egg stays in phase 1 instead of ending.
    Frames(m_egg, 1.5f);
    EXPECT_EQ(egg->GetPhase(), 1);
    manager->DeleteObject(filler.back());
    // The next try is due at 3 s. 1.5 and 1.4 make 2.9 s, still without an ant although a place is
    // free; 0.2 s more passes the mark.
    Frames(m_egg, 1.4f);
    EXPECT_TRUE(All(OBJECT_ALIENANT).empty()) << "the next try comes two seconds after the failed one";
    Frames(m_egg, 0.2f);
    EXPECT_EQ(All(OBJECT_ALIENANT).size(), 1u);
}

TEST_F(AutoEggTest, AnEggBrokenWhileTheAlienIsSmallTakesItAndAGrownOneGoesFree)
{
    Egg(OBJECT_ALIENANT, 0.5f);
    // The ant hatched at 0.5 s and has had half a second, so it is still small when the egg is
    // deleted and goes with it.
    Frames(m_egg, 1.0f);
    ASSERT_EQ(All(OBJECT_ALIENANT).size(), 1u);
    CObjectManager::GetInstancePointer()->DeleteObject(m_egg);
    EXPECT_TRUE(All(OBJECT_ALIENANT).empty());

    Egg(OBJECT_ALIENANT, 0.5f);
    // 10.5 s after the hatching the ant is full grown, but the release is due only at 13 s. The
    // egg still holds it, and deleting the egg is what unlocks it.
    Frames(m_egg, 11.0f);
    ASSERT_EQ(All(OBJECT_ALIENANT).size(), 1u);
    CObject* alien = All(OBJECT_ALIENANT)[0];
    ASSERT_EQ(alien->GetZoomY(0), 1.0f);
    CObjectManager::GetInstancePointer()->DeleteObject(m_egg);
    ASSERT_EQ(All(OBJECT_ALIENANT).size(), 1u);
    EXPECT_FALSE(alien->GetLock());
}

TEST_F(AutoEggTest, ASaveWhileTheAlienGrowsReadsBackTheAlienByNameAndTheProgramWithoutQuotes)
{
    CAutoEgg* egg = Egg(OBJECT_ALIENWASP, 0.5f, "the \"wasp\".txt");
    Frames(m_egg, 7.0f);
    ASSERT_EQ(egg->GetPhase(), 4);
    std::string line = Saved(m_egg);
    EXPECT_NE(line.find(" aParamType=AlienWasp"), std::string::npos);
    // Quotes inside the program's name are doubled in the saved line; reading has to turn each
    // pair back into one, as the copy's GetProgram() shows below.
    EXPECT_NE(line.find(" aParamString=\"the \"\"wasp\"\".txt\""), std::string::npos);

    CObject* other = nullptr;
    // Neither a type nor Start() is given to the copy: phase, alien and program all have to come
    // from the line.
    CAutoEgg* copy = Made<CAutoEgg>(OBJECT_ALIENEGG, Math::Vector(100.0f, 0.0f, 0.0f), 0.0f, &other);
    ASSERT_TRUE(copy->Read(line.c_str()));
    EXPECT_EQ(copy->GetPhase(), 4);
    EXPECT_EQ(copy->GetAlienType(), OBJECT_ALIENWASP);
    EXPECT_EQ(copy->GetProgram(), "the \"wasp\".txt");

    // A save naming another kind of object keeps no alien to hatch.
    std::string hostile = line;
    // Titanium exists as an object type but cannot hatch. The phase is put back to 1 as well, the
    // countdown, so that keeping it would promise a hatching without an alien.
    hostile.replace(hostile.find("AlienWasp"), 9, "Titanium");
    hostile.replace(hostile.find("aPhase=4"), 8, "aPhase=1");
    CAutoEgg* third = Made<CAutoEgg>(OBJECT_ALIENEGG, Math::Vector(-100.0f, 0.0f, 0.0f), 0.0f, &other);
    third->Read(hostile.c_str());
    EXPECT_EQ(third->GetAlienType(), OBJECT_NULL);
    EXPECT_NE(third->GetPhase(), 1) << "no countdown to a hatching that cannot be";
}

TEST_F(AutoEggTest, ALineThatHoldsNoStateOfAnEggLeavesItAsTheSceneSetItUp)
{
    const struct
    {
        const char* name;
        // The two rows with automation keys name a wasp and a delay of 9, unlike the ant and the 5
        // s set up below, so even a partly applied line would show.
        const char* line;
    } cases[] = {
        { "no automation keys", "CreateObject type=AlienEgg camera=BACK" },
        { "not marked as existing",
          "CreateObject aExist=0 aPhase=1 aParamType=AlienWasp aParamValue1=9 aParamString=\"wasp.txt\"" },
        { "a phase an egg does not have",
          "CreateObject aExist=1 aPhase=2 aParamType=AlienWasp aParamValue1=9 aParamString=\"wasp.txt\"" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CAutoEgg* egg = Egg(OBJECT_ALIENANT, 5.0f, "ant.txt");
        ASSERT_NE(egg, nullptr);
        EXPECT_FALSE(egg->Read(c.line));
        EXPECT_EQ(egg->GetAlienType(), OBJECT_ALIENANT);
        EXPECT_EQ(egg->GetProgram(), "ant.txt");
        EXPECT_EQ(egg->GetPhase(), 1);
        // Just past the egg's own delay of 5 s; had the line's 9 been taken over, nothing would
        // have hatched yet.
        Frames(m_egg, 5.1f);
        EXPECT_EQ(All(OBJECT_ALIENANT).size(), 1u) << "it hatches its ant after its delay";
        EXPECT_TRUE(All(OBJECT_ALIENWASP).empty());
        f.main->DeleteAllObjects();
    }
}

TEST_F(AutoEggTest, AProgramNameTooLongIsCutBetweenTwoCharactersAndLogged)
{
    const std::string e = "\xC3\xA9";  // one character of two bytes
    // 98 letters, a character of two bytes and five more letters make 105 bytes. A cut after byte
    // 99 would leave half of that character, so the name has to end before it, at 98.
    CAutoEgg* egg = Egg(OBJECT_ALIENANT, 5.0f, std::string(98, 'p') + e + "q.txt");
    EXPECT_EQ(egg->GetProgram(), std::string(98, 'p'));
    EXPECT_NE(f.LogText().find("cut"), std::string::npos);
    // A later call replaces the name whole, with nothing left of the longer one. The cast is
    // needed because the parameter is not const; the literal itself must not be written to.
    egg->SetString(const_cast<char*>("short.txt"));
    EXPECT_EQ(egg->GetProgram(), "short.txt");
}

} // namespace
