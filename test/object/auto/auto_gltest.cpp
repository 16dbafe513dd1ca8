// The buildings caught half way through their cycle, drawn into build/gallery for people to
// judge: the converter's covers closing, the derrick's drill in the ground, the power plant
// making a cell, the factory's walls closing and sinking before a new robot, the research centre at
// work, the autolab's lid rising and the nuclear plant's lid closing.
#include "common/restext.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "level/robotmain.h"
#include "object/models/fixed_model.h"
#include "object/auto/autoconvert.h"
#include "object/auto/autoderrick.h"
#include "object/auto/autoenergy.h"
#include "object/auto/autofactory.h"
#include "object/auto/autolabo.h"
#include "object/auto/autonuclear.h"
#include "object/auto/autoresearch.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "screen/displaytext.h"

#include "support/gallery_stage.h"
#include "support/gl_fixture.h"
#include "support/terrain_shape.h"

#include "object/object_gallery_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

class AutoGalleryGLTest : public ObjectGalleryGLTest
{
protected:
    void SetUp() override
    {
        ObjectGalleryGLTest::SetUp();
        if (HasFatalFailure())
            return;
        InitializeRestext();
        g_id = 0;
        g_researchDone = 0;
        Gfx::CTerrain* terrain = f->main->GetTerrain();
        ASSERT_TRUE(terrain->Generate(4, 4, 10.0f, 500.0f, 1, 0.5f));
        // Titanium ore under the derrick, energy under the power plant
        TestTerrain::Subsoil(terrain, f->AddDataFolder(), [](float, float) { return 1; });
        TestGL::SetGalleryStage(f->engine);
        TestGL::LayGalleryFloor(f->engine, 100.0f);
    }

    CObject* Make(ObjectType type, Math::Vector pos = Math::Vector(), float angle = 0.0f)
    {
        CObject* object = CObjectManager::GetInstancePointer()->CreateObject(pos, angle, type, 1.0f);
        EXPECT_NE(object, nullptr) << type;
        return object;
    }

    //! An item put into the building's slot, where its model holds it, as a robot plugs it in
    CObject* Plug(CObject* building, ObjectType type)
    {
        CObject* item = Make(type, building->GetPosition(0));
        const Models::FixedObjectModel* model = Models::FindFixedObjectModel(building->GetType());
        item->SetTruck(building);
        item->SetPosition(0, model->cellPosition.value_or(Math::Vector(0.0f, 3.0f, 0.0f)));
        building->SetPower(item);
        return item;
    }

    //! Frames of the building until \a reached holds, then \a more seconds of them; the
    //! particles live on with the frames
    void RunTo(CObject* building, const std::function<bool()>& reached, float more)
    {
        Event frame(EVENT_FRAME);
        frame.rTime = 0.05f;
        for (int i = 0; i < 2000 && !reached(); ++i)
            Step(building, frame);
        EXPECT_TRUE(reached()) << building->GetType();
        for (int i = 0; i < static_cast<int>(more / frame.rTime); ++i)
            Step(building, frame);
    }

    void Step(CObject* building, const Event& frame)
    {
        building->EventProcess(frame);
        f->engine.GetParticle()->FrameParticle(frame.rTime);
    }

    void Draw(const Math::Vector& eye, const Math::Vector& lookat, const std::string& name)
    {
        f->main->GetDisplayText()->ClearText();  // the building is the subject, not its messages
        DrawObjects(eye, lookat, name);
    }
};

} // namespace

TEST_F(AutoGalleryGLTest, TheConvertersCoversCloseOverTheOre)
{
    CObject* converter = Make(OBJECT_CONVERTER, Math::Vector(), 0.5f);
    Make(OBJECT_TITANIUMORE);
    auto* automat = dynamic_cast<CAutoConvert*>(converter->GetAuto());
    RunTo(converter, [=] { return automat->GetPhase() == ACP_CLOSE; }, 1.2f);
    Draw(Math::Vector(32.0f, 26.0f, 22.0f), Math::Vector(0.0f, 8.0f, 0.0f), "auto-converter-covers-closing");
}

TEST_F(AutoGalleryGLTest, TheDerricksDrillIsHalfWayIntoTheGround)
{
    CObject* derrick = Make(OBJECT_DERRICK, Math::Vector(), 0.5f);
    auto* automat = dynamic_cast<CAutoDerrick*>(derrick->GetAuto());
    RunTo(derrick, [=] { return automat->GetPhase() == ADP_EXCAVATE; }, 5.0f);
    Draw(Math::Vector(30.0f, 22.0f, 24.0f), Math::Vector(0.0f, 12.0f, 0.0f), "auto-derrick-drilling");
}

TEST_F(AutoGalleryGLTest, ThePowerPlantTurnsTitaniumIntoACell)
{
    // No deposit is needed: the plant starts full.
    CObject* plant = Make(OBJECT_POWERPLANT, Math::Vector(), 0.5f);
    Plug(plant, OBJECT_TITANIUM);
    auto* automat = dynamic_cast<CAutoEnergy*>(plant->GetAuto());
    RunTo(plant, [=] { return automat->GetPhase() == AENP_CREATE; }, 6.0f);
    Draw(Math::Vector(24.0f, 18.0f, 18.0f), Math::Vector(0.0f, 7.0f, 0.0f), "auto-power-plant-making-a-cell");
}

TEST_F(AutoGalleryGLTest, TheFactorysWallsCloseAndSinkAgainBeforeTheRobot)
{
    CObject* factory = Make(OBJECT_BOTFACTORY, Math::Vector(), 0.6f);
    Make(OBJECT_TITANIUM);
    auto* automat = dynamic_cast<CAutoFactory*>(factory->GetAuto());
    ASSERT_EQ(automat->StartAction(OBJECT_WHEELEDGRABBER), ERR_OK);
    RunTo(factory, [=] { return automat->GetPhase() == AFP_CLOSE_T; }, 1.0f);
    // In front of its doors, which face along its own x axis
    const Math::Vector eye(44.0f, 24.0f, -14.0f);
    const Math::Vector lookat(0.0f, 7.0f, 0.0f);
    Draw(eye, lookat, "auto-factory-walls-closing");
    RunTo(factory, [=] { return automat->GetPhase() == AFP_OPEN_S; }, 1.0f);
    Draw(eye, lookat, "auto-factory-walls-sinking-before-the-new-robot");
}

TEST_F(AutoGalleryGLTest, TheResearchCentreAtWork)
{
    CObject* centre = Make(OBJECT_RESEARCHCENTER, Math::Vector(), 0.5f);
    Plug(centre, OBJECT_POWERCELL);
    auto* automat = dynamic_cast<CAutoResearch*>(centre->GetAuto());
    ASSERT_EQ(automat->StartAction(RESEARCH_CANON), ERR_OK);
    RunTo(centre, [] { return true; }, 12.0f);
    Draw(Math::Vector(32.0f, 26.0f, 24.0f), Math::Vector(0.0f, 9.0f, 0.0f), "auto-research-centre-researching");
}

TEST_F(AutoGalleryGLTest, TheAutolabsLidRisesOverTheMatter)
{
    CObject* lab = Make(OBJECT_AUTOLAB, Math::Vector(), 0.5f);
    Plug(lab, OBJECT_ORGAMATTER);
    auto* automat = dynamic_cast<CAutoLabo*>(lab->GetAuto());
    ASSERT_EQ(automat->StartAction(RESEARCH_iPAW), ERR_OK);
    RunTo(lab, [=] { return automat->GetPhase() == ALAP_OPEN2; }, 0.75f);
    Draw(Math::Vector(26.0f, 22.0f, 22.0f), Math::Vector(-4.0f, 7.0f, 0.0f), "auto-autolab-lid-rising");
}

TEST_F(AutoGalleryGLTest, TheNuclearPlantsLidClosesOverTheOre)
{
    CObject* plant = Make(OBJECT_NUCLEARPLANT, Math::Vector(), 0.6f);
    Plug(plant, OBJECT_URANIUMORE);
    auto* automat = dynamic_cast<CAutoNuclear*>(plant->GetAuto());
    RunTo(plant, [=] { return automat->GetPhase() == ANUP_CLOSE; }, 0.75f);
    Draw(Math::Vector(60.0f, 48.0f, 48.0f), Math::Vector(5.0f, 12.0f, 0.0f), "auto-nuclear-plant-lid-closing");
}
