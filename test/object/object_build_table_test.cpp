// Every fixed object of the four anchor tables built through the factory: its parts with their
// numbers, parents, poses and models, its spheres, shadow, ground values and height, as the
// record describes them; and every model the builders load is in the data set.
#include "build_fixture.h"

#include "object/models/building_models.h"
#include "object/models/item_models.h"
#include "object/models/nature_models.h"
#include "object/models/scenery_models.h"

#include <map>
#include <set>

namespace
{

using Models::FixedObjectModel;

class BuildTableTest : public BuildTest
{
protected:
    //! The turn every object of the tables is built with: it must reach part 0 and its shadow
    static constexpr float ANGLE = 0.5f;

    void ExpectParts(CObject* object, const FixedObjectModel& model, const Math::Vector& pos)
    {
        std::map<int, const Models::ModelPart*> parts;
        int last = 0;
        for (const Models::ModelPart& part : model.parts)
        {
            parts[part.part] = &part;
            last = std::max(last, part.part);
        }
        EXPECT_EQ(object->GetTotalPart(), last + 1);
        for (int i = 0; i < OBJECT_MAX_PARTS; ++i)
            EXPECT_EQ(object->GetObjectRank(i) != -1, parts.count(i) == 1) << "part " << i;

        // Part 0 stands on the flat ground at pos, turned, raised by the record's lift and tilted
        // by its ruin's tilt (the ground is level: no tilt of the slope). The ruined converter
        // raises its ground before it stands on it; buildings stand first, then flatten theirs.
        const Models::ModelPart& zero = *parts.at(0);
        const bool ruin = model.type >= OBJECT_WRECKBOTW1 && model.type <= OBJECT_RUINHEADCAMP;
        const float ground = GROUND + (ruin && model.zone ? model.zone->height : 0.0f);
        EXPECT_EQ(f.engine.GetObjectType(object->GetObjectRank(0)), model.engineType);
        EXPECT_TRUE(Near(object->GetPosition(0), Math::Vector(pos.x, ground + model.lift, pos.z)));
        EXPECT_TRUE(Near(object->GetAngle(0), Math::Vector(model.tilt.x, ANGLE, model.tilt.z)));
        EXPECT_TRUE(Near(object->GetZoom(0), zero.zoom));

        for (const auto& entry : parts)
        {
            const Models::ModelPart& part = *entry.second;
            SCOPED_TRACE("part " + std::to_string(part.part) + " " + part.model);
            if (part.part != 0)
            {
                EXPECT_EQ(f.engine.GetObjectType(object->GetObjectRank(part.part)), Gfx::ENGINE_OBJECT_CHILD);
                EXPECT_TRUE(Near(object->GetPosition(part.part), part.position));
                EXPECT_TRUE(Near(object->GetAngle(part.part), part.angle));
                EXPECT_TRUE(Near(object->GetZoom(part.part), part.zoom));
            }
            const int drawn = f.engine.GetObjectBaseRank(object->GetObjectRank(part.part));
            if (part.model.empty())
            {
                EXPECT_EQ(drawn, -1);
            }
            else if (part.copy)
            {
                EXPECT_NE(drawn, -1) << "a copy of the model";
                EXPECT_NE(drawn, Models()->GetModelBaseObjRank(part.model, part.mirrored)) << "its own copy";
            }
            else
            {
                EXPECT_TRUE(DrawsModel(object, part.part, part.model, part.mirrored));
            }
        }

        // Each part hangs from the parent of its record, and from nothing else.
        std::map<int, std::set<int>> children;
        for (const auto& entry : parts)
            if (entry.first != 0)
                children[entry.second->parent].insert(entry.first);
        for (int parent = 0; parent <= last; ++parent)
        {
            std::set<int> found;
            for (int k = 0, child; (child = object->SearchDescendant(parent, k)) != -1; ++k)
                found.insert(child);
            EXPECT_EQ(found, children[parent]) << "children of part " << parent;
        }
    }

    void ExpectShadowAndGround(CObject* object, const FixedObjectModel& model, const Math::Vector& pos)
    {
        Gfx::EngineShadow shadow;
        const bool shadowed = Shadow(object, shadow);
        EXPECT_EQ(shadowed, model.shadow.intensity != 0.0f);
        if (shadowed)
        {
            EXPECT_FLOAT_EQ(shadow.radius, model.shadow.radius * model.parts.front().zoom.x);
            EXPECT_FLOAT_EQ(shadow.intensity, model.shadow.intensity);
            EXPECT_EQ(shadow.type, model.shadow.type);
            EXPECT_FLOAT_EQ(shadow.angle, ANGLE);
        }

        EXPECT_FLOAT_EQ(Terrain()->GetBuildingFactor(pos), model.zone ? model.zone->factor : 1.0f);
        EXPECT_TRUE(Near(object->GetCharacter()->cellPosition, model.cellPosition.value_or(Math::Vector())));
        EXPECT_EQ(object->GetShowLimitRadius(), model.showLimit);
    }

    void ExpectSpheres(CObject* object, const FixedObjectModel& model)
    {
        // The bag is scaled after its spheres, every other part 0 before them.
        const float scale = model.zoomAfterSpheres ? 1.0f : model.parts.front().zoom.x;
        const std::vector<StoredSphere> spheres = StoredCrashSpheres(object);
        ASSERT_EQ(spheres.size(), model.crashSpheres.size());
        for (size_t i = 0; i < spheres.size(); ++i)
        {
            SCOPED_TRACE("crash sphere " + std::to_string(i));
            EXPECT_TRUE(Near(spheres[i].centre, model.crashSpheres[i].centre));
            EXPECT_FLOAT_EQ(spheres[i].radius, model.crashSpheres[i].radius * scale);
            EXPECT_EQ(object->GetCrashSphereSound(static_cast<int>(i)), model.crashSpheres[i].sound);
            EXPECT_FLOAT_EQ(object->GetCrashSphereHardness(static_cast<int>(i)), model.crashSpheres[i].hardness);
        }

        Math::Vector centre;
        float radius = 0.0f;
        object->GetGlobalSphere(centre, radius);
        const Models::Sphere global = model.globalSphere.value_or(Models::Sphere());
        EXPECT_TRUE(Near(centre, global.centre)) << "global sphere";
        EXPECT_FLOAT_EQ(radius, global.radius * scale) << "global sphere";
        object->GetJotlerSphere(centre, radius);
        const Models::Sphere jostle = model.jostleSphere.value_or(Models::Sphere());
        EXPECT_TRUE(Near(centre, jostle.centre)) << "jostle sphere";
        EXPECT_FLOAT_EQ(radius, jostle.radius) << "jostle sphere (never scaled)";
    }

    //! Builds every record of a table on the flat ground and checks it against its record
    void CheckTable(const std::vector<FixedObjectModel>& table)
    {
        ASSERT_FALSE(table.empty());
        int index = 0;
        for (const FixedObjectModel& model : table)
        {
            SCOPED_TRACE("type " + std::to_string(model.type));
            const Math::Vector pos = FlatPlace(index++);
            CObject* object = Build(model.type, pos, ANGLE);
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->GetType(), model.type);
            ExpectParts(object, model, pos);
            ExpectShadowAndGround(object, model, pos);
            ExpectSpheres(object, model);
        }
    }
};

TEST_F(BuildTableTest, BuildingsStandAsTheirRecordsSay)
{
    CheckTable(Models::BuildingModels());
}

TEST_F(BuildTableTest, ItemsAndFlagsStandAsTheirRecordsSay)
{
    // A flag's pole turns along the wind: this one blows the way the records are turned.
    Terrain()->SetWind(Math::Vector(std::cos(ANGLE), 0.0f, -std::sin(ANGLE)));
    CheckTable(Models::ItemModels());
}

TEST_F(BuildTableTest, PlantsCrystalsStalksAndMushroomsStandAsTheirRecordsSay)
{
    CheckTable(Models::NatureModels());
}

TEST_F(BuildTableTest, BarriersRuinsDecorationsAndRelicsStandAsTheirRecordsSay)
{
    CheckTable(Models::SceneryModels());
}

TEST_F(BuildTableTest, EveryModelTheBuildersLoadIsInTheDataSet)
{
    f.LogText();
    int index = 0;
    for (const FixedObjectModel& model : Models::FixedObjectModels())
        ASSERT_NE(Build(model.type, FlatPlace(index++)), nullptr) << model.type;
    for (const FixedObjectModel& model : Models::FixedObjectModels())
    {
        for (const Models::ModelPart& part : model.parts)
        {
            if (!part.model.empty())
            {
                EXPECT_NE(Models()->GetModelBaseObjRank(part.model, part.mirrored), -1) << part.model;
            }
        }
    }
    EXPECT_EQ(f.LogText().find("Loading model"), std::string::npos) << "a model was named that is not there";
}

} // namespace
