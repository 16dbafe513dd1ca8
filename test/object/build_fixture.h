// The builders' tests: the object fixture with a model manager reading the generated data set,
// and a terrain flat in the west (at height 20) and sloped in the east.
#pragma once

#include "object_fixture.h"

#include "graphics/engine/modelmanager.h"
#include "graphics/engine/terrain.h"
#include "object/models/fixed_model.h"

#include <cmath>
#include <memory>

class BuildTest : public ObjectTest
{
protected:
    //! Height of the flat western half
    static constexpr float GROUND = 20.0f;
    //! Rise per unit eastward on the eastern half
    static constexpr float SLOPE = 0.5f;

    void SetUp() override
    {
        ObjectTest::SetUp();
        if (HasFatalFailure())
            return;
        m_models.reset(new Gfx::CModelManager(&f.engine));
        // 320 cells of 10 a side, centred on the origin
        ASSERT_TRUE(Terrain()->Generate(20, 4, 10.0f, 500.0f, 1, 0.5f));
        for (int y = 0; y <= 320; ++y)
            for (int x = 0; x <= 320; ++x)
            {
                const float wx = x * 10.0f - 1600.0f;
                Terrain()->AddReliefPoint(Math::Vector(wx, wx <= 0.0f ? GROUND : GROUND + wx * SLOPE, y * 10.0f - 1600.0f),
                                          1.0f);
            }
    }

    void TearDown() override
    {
        ObjectTest::TearDown();
        m_models.reset();
    }

    Gfx::CTerrain* Terrain() { return f.main->GetTerrain(); }
    Gfx::CModelManager* Models() { return m_models.get(); }

    //! A place on the flat ground, one of many far enough apart that flattened zones never meet
    static Math::Vector FlatPlace(int index)
    {
        return Math::Vector(-1500.0f + (index % 9) * 160.0f, GROUND, -1500.0f + (index / 9) * 160.0f);
    }
    //! A place on the slope
    static Math::Vector SlopePlace(int index) { return Math::Vector(800.0f, 0.0f, -1400.0f + index * 160.0f); }
    //! The tilt about Z that the slope gives part 0 of an object turned by 0 (the tilt about X
    //! is then 0): the slope's normal leans toward -X
    static float SlopeTiltZ() { return std::sin(SLOPE / std::sqrt(1.0f + SLOPE * SLOPE)); }

    //! An object of the factory with every argument
    CObject* Build(ObjectType type, Math::Vector pos, float angle = 0.0f, float height = 0.0f, float zoom = 1.0f,
                   int option = 0, float power = 1.0f)
    {
        return Manager()->CreateObject(pos, angle, type, power, zoom, height, false, false, option);
    }

    //! The engine object of the part draws the shared model of that file
    ::testing::AssertionResult DrawsModel(CObject* object, int part, const std::string& file, bool mirrored = false)
    {
        const int shared = m_models->GetModelBaseObjRank(file, mirrored);
        if (shared == -1)
            return ::testing::AssertionFailure() << file << " was not loaded";
        const int drawn = f.engine.GetObjectBaseRank(object->GetObjectRank(part));
        if (drawn != shared)
            return ::testing::AssertionFailure() << "part " << part << " draws base " << drawn << ", not " << file;
        return ::testing::AssertionSuccess();
    }

    //! The shadow of part 0; false when it has none
    bool Shadow(CObject* object, Gfx::EngineShadow& shadow)
    {
        return f.engine.GetObjectShadowRecord(object->GetObjectRank(0), shadow);
    }

    //! The crash sphere as stored, in part 0's frame: part 0 is brought to the origin unturned
    //! and unscaled first (the object is of no further use)
    struct StoredSphere
    {
        Math::Vector centre;
        float radius;
    };
    static std::vector<StoredSphere> StoredCrashSpheres(CObject* object)
    {
        Unpose(object);
        std::vector<StoredSphere> spheres;
        for (int i = 0; i < object->GetCrashSphereTotal(); ++i)
        {
            StoredSphere sphere{};
            object->GetCrashSphere(i, sphere.centre, sphere.radius);
            spheres.push_back(sphere);
        }
        return spheres;
    }
    static void Unpose(CObject* object)
    {
        object->SetPosition(0, Math::Vector());
        object->SetAngle(0, Math::Vector());
        object->SetZoom(0, 1.0f);
        object->GetWorldMatrix(0);
    }

    std::unique_ptr<Gfx::CModelManager> m_models;
};

//! Component-wise nearness of two vectors
inline ::testing::AssertionResult Near(const Math::Vector& a, const Math::Vector& b, float tolerance = 1e-4f)
{
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}
