// The OpenGL scene the gallery tests of objects share: the engine with its services, a model
// manager for the builders and the gallery's sky and lights; the objects go before the engine.
#pragma once

#include "common/instancemanager.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/modelmanager.h"
#include "object/object.h"

#include "support/engine_fixture.h"
#include "support/gallery_stage.h"
#include "support/gl_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ObjectGalleryGLTest : public TestGL::GLFixture
{
protected:
    void SetUp() override
    {
        TestGL::GLFixture::SetUp();
        if (HasFatalFailure())
            return;
        f.reset(new GLEngine());
        ASSERT_TRUE(f->Create());
        m_models.reset(new Gfx::CModelManager(&f->engine));
    }

    void TearDown() override
    {
        if (f)
            f->main->DeleteAllObjects();
        TestGL::GLFixture::TearDown();
        m_models.reset();
        f.reset();
    }

    //! Draws every object from \a eye toward \a lookat and saves the picture as \a name; the
    //! picture, for a test to read
    TestGL::Frame DrawObjects(const Math::Vector& eye, const Math::Vector& lookat, const std::string& name)
    {
        for (int rank = 0;; ++rank)
        {
            auto* object =
                static_cast<CObject*>(CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, rank));
            if (object == nullptr)
                break;
            object->UpdateTransformObject();
        }
        f->engine.SetViewParams(eye, lookat, Math::Vector(0, 1, 0), 0.0f);
        EXPECT_TRUE(f->engine.LoadAllTextures());
        f->engine.FrameUpdate();
        f->engine.Render();
        TestGL::Frame frame = TestGL::ReadFrame();
        EXPECT_TRUE(TestGL::SaveGalleryPicture(frame, name));
        return frame;
    }

    std::unique_ptr<GLEngine> f;
    std::unique_ptr<Gfx::CModelManager> m_models;
};
