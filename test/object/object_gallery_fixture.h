// The OpenGL scene the gallery tests of objects share: the engine with its services, a model
// manager for the builders and the gallery's sky and lights; the objects go before the engine.
#pragma once

#include "graphics/engine/engine.h"
#include "graphics/engine/modelmanager.h"

#include "support/engine_fixture.h"
#include "support/gallery_stage.h"
#include "support/gl_fixture.h"

#include <gtest/gtest.h>

#include <memory>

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

    std::unique_ptr<GLEngine> f;
    std::unique_ptr<Gfx::CModelManager> m_models;
};
