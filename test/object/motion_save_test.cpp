// The motions' saved action: restored when the kind knows it and its rate and progress can be
// run, refused with a logged error otherwise, so that no pose table is read past its end.
#include "creature_fixture.h"

#include <string>

namespace
{

using MotionSaveTest = CreatureTest;

// Feeds saved lines to the motions and checks which action they come back with. Read takes the
// line, GetAction shows what was restored, and Saved writes the state out again, so both
// directions of the format are covered. A refused line must leave the motion at -1, even when an
// earlier line had restored an action on the same object.
TEST_F(MotionSaveTest, EachKindRestoresOnlyTheActionsItKnows)
{
    const struct
    {
        ObjectType type;
        int last;  // its highest action
    } kinds[] = {
        {OBJECT_ME, 15}, {OBJECT_TECH, 15}, {OBJECT_TOTO, 3}, {OBJECT_ALIENANT, 7}, {OBJECT_ALIENSPIDER, 5},
        {OBJECT_ALIENWASP, 2}, {OBJECT_ALIENQUEEN, -1}, {OBJECT_ALIENWORM, -1},
    };
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.type);
        CObject* object = Make(kind.type);
        CMotion* motion = object->GetMotion();
        // Tries the highest action and the one just past it, then a value below -1 and a huge one.
        // For a kind whose last is -1, action 0 is already refused.
        for (int action : {kind.last, kind.last + 1, -2, 1000000})
        {
            SCOPED_TRACE(action);
            // The value -1 counts as known because it means no action: nothing is restored, but no
            // logged error is demanded either.
            const bool known = action >= -1 && action <= kind.last;
            f.LogText();
            motion->Read((" mType=" + std::to_string(action) + " mTime=2.50 mProgress=0.40").c_str());
            if (known && action != -1)
            {
                EXPECT_EQ(motion->GetAction(), action);
                // The rate is written back without its trailing zero, the progress with two
                // decimals.
                EXPECT_EQ(Saved(object), " mType=" + std::to_string(action) + " mTime=2.5 mProgress=0.40");
            }
            else
            {
                EXPECT_EQ(motion->GetAction(), -1);
                EXPECT_EQ(Saved(object).find("mType"), std::string::npos);
            }
            if (!known)
            {
                EXPECT_NE(f.LogText().find("; no action"), std::string::npos);
            }
        }
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotionSaveTest, ARateOrProgressThatCannotRunRestoresNoAction)
{
    const struct
    {
        const char* keys;
        bool restored;
    } lines[] = {
        {" mType=6 mTime=0.02 mProgress=0.50", true},
        {" mType=6 mTime=0 mProgress=1", true},
        {" mType=6 mTime=-0.5 mProgress=0.50", false},
        {" mType=6 mTime=inf mProgress=0.50", false},
        {" mType=6 mTime=nan mProgress=0.50", false},
        {" mType=6 mTime=0.02 mProgress=1.5", false},
        {" mType=6 mTime=0.02 mProgress=-0.1", false},
        {" mType=6 mTime=0.02 mProgress=nan", false},
    };
    // Action 6 lies within the ant's range of 0 to 7, so only the rate or the progress can cause a
    // refusal.
    CObject* ant = Make(OBJECT_ALIENANT);
    CMotion* motion = ant->GetMotion();
    for (const auto& line : lines)
    {
        SCOPED_TRACE(line.keys);
        motion->Read(line.keys);
        EXPECT_EQ(motion->GetAction(), line.restored ? 6 : -1);
        // A line without any action restores none either
        motion->Read(" name=7");
        EXPECT_EQ(motion->GetAction(), -1);
    }
}

TEST_F(MotionSaveTest, AnAntOnItsBackStaysThereAcrossASave)
{
    CObject* ant = Make(OBJECT_ALIENANT);
    ant->SetFixed(true);
    ant->GetMotion()->SetAction(6, 20.0f);
    // Five of the twenty seconds pass before the save, so the loaded ant must stay on its back for
    // 20 - 5 = 15 more before action 7 follows.
    Animate(ant, 5.0f);
    const std::string line = Saved(ant);

    CObject* loaded = Make(OBJECT_ALIENANT, Math::Vector(30, 0, 0));
    loaded->SetFixed(true);
    loaded->GetMotion()->Read(line.c_str());
    EXPECT_EQ(loaded->GetMotion()->GetAction(), 6);
    EXPECT_NEAR(AnimateWhile(loaded, 6, 30.0f), 15.0f, 0.1f) << "the rest of its time on its back";
    EXPECT_EQ(loaded->GetMotion()->GetAction(), 7);
}

} // namespace
