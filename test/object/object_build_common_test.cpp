// What every builder shares: the refusal of an object the registry could not take, the height
// of the finished object, the automation each type gets, the ground shadow and the two lights.
#include "build_fixture.h"

#include "common/instancemanager.h"
#include "graphics/engine/lightmanager.h"
#include "object/auto/autobase.h"
#include "object/auto/autoconvert.h"
#include "object/auto/autoderrick.h"
#include "object/auto/autodestroyer.h"
#include "object/auto/autoegg.h"
#include "object/auto/autoenergy.h"
#include "object/auto/autofactory.h"
#include "object/auto/autoflag.h"
#include "object/auto/autohuston.h"
#include "object/auto/autoinfo.h"
#include "object/auto/autokid.h"
#include "object/auto/autolabo.h"
#include "object/auto/automush.h"
#include "object/auto/autonest.h"
#include "object/auto/autonuclear.h"
#include "object/auto/autopara.h"
#include "object/auto/autoportico.h"
#include "object/auto/autoradar.h"
#include "object/auto/autorepair.h"
#include "object/auto/autoresearch.h"
#include "object/auto/autoroot.h"
#include "object/auto/autosafe.h"
#include "object/auto/autostation.h"
#include "object/auto/autotower.h"

#include <functional>
#include <typeinfo>

namespace
{

using ObjectBuildTest = BuildTest;

// Fills the registry once, then hands every builder a fresh object that found no room. A refusal
// must come before anything is built: the object keeps zero parts, no automation, motion or
// physics, and the engine is as it was.
TEST_F(ObjectBuildTest, EveryBuilderRefusesAnObjectTheRegistryCouldNotTake)
{
    // These own the filler objects. They must live until the test ends, because destroying one
    // would free a place and the objects under test could then register.
    std::vector<std::unique_ptr<CObject>> filler;
    // The loop watches the last place, MAX_OBJECTS - 1, instead of counting, so it fills the
    // registry whatever the fixture has already put there. It relies on the constructor of CObject
    // registering the object.
    while (CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, CObjectManager::MAX_OBJECTS - 1) == nullptr)
        filler.emplace_back(new CObject());

    const Math::Vector p = FlatPlace(0);
    const struct
    {
        const char* builder;
        // The builders take different arguments, so a lambda wraps each call into one signature.
        // The lambdas hold p by reference, which is sound because p is declared before the table
        // and outlives it.
        std::function<bool(CObject*)> build;
    } cases[] = {
        {"CreateVehicle", [&](CObject* o) { return o->CreateVehicle(p, 0, OBJECT_WHEELEDGRABBER, 1, false, false); }},
        {"CreateVehicle of the helper robot", [&](CObject* o) { return o->CreateVehicle(p, 0, OBJECT_TOTO, 1, false, false); }},
        {"CreateInsect", [&](CObject* o) { return o->CreateInsect(p, 0, OBJECT_ALIENANT); }},
        {"CreateBuilding", [&](CObject* o) { return o->CreateBuilding(p, 0, 0, OBJECT_CONVERTER, 1); }},
        {"CreateResource", [&](CObject* o) { return o->CreateResource(p, 0, OBJECT_TITANIUM, 1); }},
        {"CreateFlag", [&](CObject* o) { return o->CreateFlag(p, 0, OBJECT_REDFLAG); }},
        {"CreateBarrier", [&](CObject* o) { return o->CreateBarrier(p, 0, 0, OBJECT_BARRIER1); }},
        {"CreatePlant", [&](CObject* o) { return o->CreatePlant(p, 0, 0, OBJECT_TREE2); }},
        {"CreateMushroom", [&](CObject* o) { return o->CreateMushroom(p, 0, 0, OBJECT_MUSHROOM2); }},
        {"CreateQuartz", [&](CObject* o) { return o->CreateQuartz(p, 0, 0, OBJECT_QUARTZ1); }},
        {"CreateRoot", [&](CObject* o) { return o->CreateRoot(p, 0, 0, OBJECT_MEGASTALK5); }},
        {"CreateRuin", [&](CObject* o) { return o->CreateRuin(p, 0, 0, OBJECT_RUINCONVERT); }},
        {"CreateApollo", [&](CObject* o) { return o->CreateApollo(p, 0, OBJECT_APOLLOLEM); }},
        {"CreateHome", [&](CObject* o) { return o->CreateHome(p, 0, 0, OBJECT_HOME); }},
        {"CreateTeen", [&](CObject* o) { return o->CreateTeen(p, 0, 1, 0, OBJECT_TEEN11); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.builder);
        // A probe: the handle of an object created and deleted at once is the one the engine
        // should give next. It is taken before the refused build so that the two can be compared
        // afterwards.
        const int freeEngineObject = f.engine.CreateObject();
        f.engine.DeleteObject(freeEngineObject);

        CObject* refused = new CObject();
        // If the object had found a place, a refusal would prove nothing about a full registry, so
        // the test stops here.
        ASSERT_FALSE(refused->IsRegistered());
        EXPECT_FALSE(c.build(refused));
        EXPECT_EQ(refused->GetTotalPart(), 0);
        EXPECT_EQ(refused->GetAuto(), nullptr);
        EXPECT_EQ(refused->GetMotion(), nullptr);
        EXPECT_EQ(refused->GetPhysics(), nullptr);
        delete refused;  // as its caller does
        // An engine object left behind by the builder would occupy the probed handle, and this
        // creation would then return another one.
        EXPECT_EQ(f.engine.CreateObject(), freeEngineObject) << "it left nothing in the engine";
        // The second probe is given back too, so the next builder starts from the same engine
        // state.
        f.engine.DeleteObject(freeEngineObject);
    }
}

// The registry has room here, so the refusal can only come from the type. A wheeled grabber is a
// type CreateVehicle does build, which shows that each builder knows its own types and not merely
// valid ones.
TEST_F(ObjectBuildTest, ATypeNoTableDescribesIsRefusedWithAnError)
{
    // The text returned here is dropped; the check below reads the log again after the build.
    f.LogText();
    CObject object;
    EXPECT_FALSE(object.CreatePlant(FlatPlace(0), 0, 0, OBJECT_WHEELEDGRABBER));
    EXPECT_EQ(object.GetTotalPart(), 0);
    // The message gives the type as a number, so 110 is tied to the value of OBJECT_WHEELEDGRABBER
    // and must change if the enumeration does.
    EXPECT_NE(f.LogText().find("CreatePlant cannot build an object of type 110"), std::string::npos);
}

// The y passed in is replaced by the ground's height plus the height argument. With a height of 3,
// both -80 and 300 must end at GROUND + 3. Types with an offset of their own do not fit this list:
// a low bush such as OBJECT_GREENERY0 sits 2 lower, and the bag 1.4 lower.
TEST_F(ObjectBuildTest, AFixedObjectIsLiftedByItsHeightFromTheGroundWhateverTheYItIsGiven)
{
    const ObjectType types[] = {OBJECT_DERRICK, OBJECT_TREE1, OBJECT_MUSHROOM1, OBJECT_QUARTZ2, OBJECT_MEGASTALK2,
                                OBJECT_BARRIER2, OBJECT_RUINBOTFACTORY, OBJECT_HOME, OBJECT_TEEN30};
    int place = 0;
    for (ObjectType type : types)
    {
        SCOPED_TRACE(type);
        for (float y : {-80.0f, 300.0f})
        {
            // The place advances for each height and not just for each type, so the nine types
            // take 18 places and no object is built where an earlier one was put.
            Math::Vector pos = FlatPlace(place++);
            pos.y = y;
            EXPECT_FLOAT_EQ(Build(type, pos, 0, 3)->GetPosition(0).y, GROUND + 3);
        }
    }
}

// Several rows are neighbours that differ, to pin where a kind begins and ends: OBJECT_TEEN36 to
// OBJECT_TEEN38 have an automation but 35 and 39 have none, and of the mega stalks 4 and 5 only
// the fifth has one.
TEST_F(ObjectBuildTest, EachTypeGetsTheAutomationOfItsKindAndMostNone)
{
    const struct
    {
        ObjectType type;
        // A type_info cannot be copied, and a reference could not stand for "none", hence a
        // pointer. What typeid refers to lives as long as the program, so the address stays valid.
        const std::type_info* automation;  // null: none
    } cases[] = {
        {OBJECT_PORTICO, &typeid(CAutoPortico)},       {OBJECT_SPACESHIP, &typeid(CAutoBase)},
        {OBJECT_DERRICK, &typeid(CAutoDerrick)},       {OBJECT_BOTFACTORY, &typeid(CAutoFactory)},
        {OBJECT_POWERSTATION, &typeid(CAutoStation)},  {OBJECT_CONVERTER, &typeid(CAutoConvert)},
        {OBJECT_REPAIRCENTER, &typeid(CAutoRepair)},   {OBJECT_DEFENSETOWER, &typeid(CAutoTower)},
        {OBJECT_ALIENNEST, &typeid(CAutoNest)},        {OBJECT_RESEARCHCENTER, &typeid(CAutoResearch)},
        {OBJECT_RADARSTATION, &typeid(CAutoRadar)},    {OBJECT_POWERPLANT, &typeid(CAutoEnergy)},
        {OBJECT_AUTOLAB, &typeid(CAutoLabo)},          {OBJECT_NUCLEARPLANT, &typeid(CAutoNuclear)},
        {OBJECT_STARTAREA, nullptr},                   {OBJECT_GOALAREA, nullptr},
        {OBJECT_EXCHANGEPOST, &typeid(CAutoInfo)},     {OBJECT_POWERCAPTOR, &typeid(CAutoPara)},
        {OBJECT_TARGET1, nullptr},                     {OBJECT_TARGET2, nullptr},
        {OBJECT_VAULT, &typeid(CAutoSafe)},            {OBJECT_HOUSTON, &typeid(CAutoHuston)},
        {OBJECT_DESTROYER, &typeid(CAutoDestroyer)},   {OBJECT_BLUEFLAG, &typeid(CAutoFlag)},
        {OBJECT_VIOLETFLAG, &typeid(CAutoFlag)},       {OBJECT_ALIENEGG, &typeid(CAutoEgg)},
        {OBJECT_TITANIUM, nullptr},                    {OBJECT_TEEN35, nullptr},
        {OBJECT_TEEN36, &typeid(CAutoKid)},            {OBJECT_TEEN37, &typeid(CAutoKid)},
        {OBJECT_TEEN38, &typeid(CAutoKid)},            {OBJECT_TEEN39, nullptr},
        {OBJECT_MEGASTALK4, nullptr},                  {OBJECT_MEGASTALK5, &typeid(CAutoRoot)},
        {OBJECT_MUSHROOM1, nullptr},                   {OBJECT_MUSHROOM2, &typeid(CAutoMush)},
        {OBJECT_GREENERY3, nullptr},                   {OBJECT_BARRIER0, nullptr},
        {OBJECT_WRECKBOTT1, nullptr},                  {OBJECT_APOLLOLEM, nullptr},
        {OBJECT_HOME, nullptr},                        {OBJECT_WHEELEDGRABBER, nullptr},
    };
    int place = 0;
    for (const auto& c : cases)
    {
        CObject* object = Build(c.type, FlatPlace(place++));
        ASSERT_NE(object, nullptr) << c.type;
        CAuto* automation = object->GetAuto();
        // The null case must be ruled out before typeid(*automation), which throws std::bad_typeid
        // on a null pointer. Applied to the object, typeid gives its actual class, so a class
        // derived from the expected one would fail as well. A missing automation is recorded
        // without ending the loop, so the remaining rows still run.
        if (c.automation == nullptr)
            EXPECT_EQ(automation, nullptr) << c.type;
        else if (automation == nullptr)
            ADD_FAILURE() << "type " << c.type << " has no automation";
        else
            EXPECT_EQ(typeid(*automation), *c.automation) << c.type;
    }
}

TEST_F(ObjectBuildTest, AShadowIsScaledByPartZeroAndNoneIsMadeAtIntensityZero)
{
    CObject* object = Build(OBJECT_TEEN41, FlatPlace(0));  // a decoration with no shadow of its own
    Gfx::EngineShadow shadow;
    // Starting without a shadow matters: one made by the builder would hide whether the calls
    // below made theirs.
    ASSERT_FALSE(Shadow(object, shadow));

    // Success is returned even though no shadow is made, so a caller cannot take true to mean that
    // a shadow exists.
    EXPECT_TRUE(object->CreateShadowCircle(5.0f, 0.0f, Gfx::ENGINE_SHADOW_ROUND));
    EXPECT_FALSE(Shadow(object, shadow)) << "intensity 0 makes none";

    // Turn and scale are set before the shadow is created, since its angle and radius are expected
    // to come from part 0 at that moment.
    object->SetAngleY(0, 1.25f);
    // Three different scales tell the axes apart: a radius of 5 becomes 10 by X, but would be 15
    // by Y or 20 by Z.
    object->SetZoom(0, Math::Vector(2.0f, 3.0f, 4.0f));
    EXPECT_TRUE(object->CreateShadowCircle(5.0f, 0.7f, Gfx::ENGINE_SHADOW_ORIENTED));
    ASSERT_TRUE(Shadow(object, shadow));
    EXPECT_FLOAT_EQ(shadow.radius, 10.0f) << "by the X scale";
    EXPECT_FLOAT_EQ(shadow.intensity, 0.7f);
    EXPECT_EQ(shadow.type, Gfx::ENGINE_SHADOW_ORIENTED);
    EXPECT_FLOAT_EQ(shadow.angle, 1.25f);
    EXPECT_FLOAT_EQ(shadow.height, 0.0f);
}

TEST_F(ObjectBuildTest, TheShadowLightLightsTheGroundUnderTheObjectAndTheEffectLightStartsOff)
{
    Gfx::CLightManager* lights = f.engine.GetLightManager();
    CObject* object = Build(OBJECT_TEEN41, FlatPlace(0));

    // With the light mode off both calls still return true and the handles stay -1, so code that
    // uses a light has to test its handle and not the result of the creation.
    f.engine.SetLightMode(false);
    EXPECT_TRUE(object->CreateShadowLight(8.0f, Gfx::Color(1, 0.5f, 0, 1)));
    EXPECT_TRUE(object->CreateEffectLight(8.0f, Gfx::Color(1, 0.5f, 0, 1)));
    EXPECT_EQ(object->GetShadowLight(), -1) << "no dynamic lights: none is made, and that is no failure";
    EXPECT_EQ(object->GetEffectLight(), -1);

    f.engine.SetLightMode(true);
    // The same object gets its lights once the mode is on; the earlier calls left nothing that
    // prevents it.
    ASSERT_TRUE(object->CreateShadowLight(8.0f, Gfx::Color(1, 0.5f, 0, 1)));
    ASSERT_TRUE(object->CreateEffectLight(6.0f, Gfx::Color(0, 0, 1, 1)));
    Gfx::Light shadowLight, effectLight;
    ASSERT_TRUE(lights->GetLight(object->GetShadowLight(), shadowLight));
    ASSERT_TRUE(lights->GetLight(object->GetEffectLight(), effectLight));
    // The shadow light is placed at once, 8 above the object, whereas the effect light below is
    // only at its own offset of 6 from the origin.
    EXPECT_TRUE(Near(shadowLight.position, FlatPlace(0) + Math::Vector(0, 8, 0)));
    // The green passed in is 0.5 and the ambient green is a tenth of that.
    EXPECT_FLOAT_EQ(shadowLight.ambient.g, 0.05f);
    EXPECT_FLOAT_EQ(shadowLight.spotIntensity, 128.0f);
    EXPECT_TRUE(Near(effectLight.position, Math::Vector(0, 6, 0))) << "above the origin until it is next placed";
    EXPECT_FLOAT_EQ(effectLight.spotIntensity, 0.0f);

    // Moving part 0 is what places the effect light: 30 plus its offset of 6 gives 36. The light
    // has to be fetched again, since the local copy still holds the values read before the move.
    object->SetPosition(0, Math::Vector(10, 30, 10));
    ASSERT_TRUE(lights->GetLight(object->GetEffectLight(), effectLight));
    EXPECT_TRUE(Near(effectLight.position, Math::Vector(10, 36, 10))) << "both follow part 0";
}

} // namespace
