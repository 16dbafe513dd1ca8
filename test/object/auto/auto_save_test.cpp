// Every building's saved line in every phase it writes: read into another building of its
// kind, it gives back the same line, so phase, progress, speed, the order's progress and the
// research under way all come back exactly.
#include "auto_fixture.h"

#include "object/auto/autofactory.h"

namespace
{

class AutoSaveTest : public AutoTest
{
protected:
    void SetUp() override
    {
        AutoTest::SetUp();
        if (HasFatalFailure())
            return;
        Subsoil([](float, float) { return 1; });  // titanium ore under every derrick
    }

    //! The value of a key of a saved line, "" when it is missing
    static std::string Key(const std::string& line, const std::string& key)
    {
        const size_t at = line.find(" " + key + "=");
        if (at == std::string::npos)
            return "";
        const size_t start = at + key.size() + 2;
        return line.substr(start, line.find(' ', start) - start);
    }
};

TEST_F(AutoSaveTest, EveryPhaseOfEveryBuildingReadsBackToTheSameLine)
{
    const struct
    {
        const char* name;
        ObjectType type;
        //! What starts its cycle, given the building
        std::function<void(CObject*)> start;
        std::vector<int> phases;  // as they come, each saved on the first frame it is reached
    } rows[] = {
        { "converter", OBJECT_CONVERTER,
          [this](CObject* b) { Make(OBJECT_TITANIUMORE, b->GetPosition(0)); }, { 3, 4, 5 } },
        { "derrick", OBJECT_DERRICK, [](CObject*) {}, { 2, 3, 4 } },
        { "derrick with its drop point taken", OBJECT_DERRICK,
          [this](CObject* b) {
              Make(OBJECT_TITANIUMORE, Math::Transform(*b->GetWorldMatrix(0), Math::Vector(7.0f, 0.0f, 0.0f)));
          },
          { 5 } },
        { "power plant", OBJECT_POWERPLANT, [this](CObject* b) { Plug(b, OBJECT_TITANIUM); }, { 4, 5 } },
        { "power plant sparking", OBJECT_POWERPLANT, [](CObject*) {}, { 3 } },
        { "bot factory", OBJECT_BOTFACTORY,
          [this](CObject* b) {
              Make(OBJECT_TITANIUM, b->GetPosition(0));
              EXPECT_EQ(b->GetAuto()->StartAction(OBJECT_WINGEDSHOOTER), ERR_OK);
          },
          { 2, 3, 4, 5, 6 } },
        { "research centre", OBJECT_RESEARCHCENTER,
          [this](CObject* b) {
              Plug(b, OBJECT_POWERCELL);
              EXPECT_EQ(b->GetAuto()->StartAction(RESEARCH_SHIELD), ERR_OK);
          },
          { 2 } },
        { "autolab", OBJECT_AUTOLAB,
          [this](CObject* b) {
              Plug(b, OBJECT_ORGAMATTER);
              EXPECT_EQ(b->GetAuto()->StartAction(RESEARCH_iGUN), ERR_OK);
          },
          { 2, 3, 4, 5, 6, 7, 8 } },
        { "nuclear plant", OBJECT_NUCLEARPLANT, [this](CObject* b) { Plug(b, OBJECT_URANIUMORE); },
          { 3, 4, 5 } },
    };
    float place = 0.0f;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        place += 200.0f;
        CObject* building = Make(row.type, Math::Vector(place, 0.0f, 0.0f), 0.3f);
        ASSERT_NE(building, nullptr);
        row.start(building);
        for (int phase : row.phases)
        {
            SCOPED_TRACE(phase);
            std::string line;
            EXPECT_NE(RunUntil({ building },
                               [&] {
                                   line = Saved(building->GetAuto());
                                   return Key(line, "aPhase") == std::to_string(phase);
                               },
                               60.0f),
                      -1.0f);
            CObject* copy = Make(row.type, Math::Vector(place, 0.0f, 100.0f), 0.3f);
            EXPECT_TRUE(copy->GetAuto()->Read(line.c_str()));
            EXPECT_EQ(Saved(copy->GetAuto()), line);
            Manager()->DeleteObject(copy);
        }
    }
}

} // namespace
