// The engine on the OpenGL device over the build's data set, made afresh for each test of the generated pictures that draws them into build/gallery.
#pragma once

#include "support/engine_fixture.h"
#include "support/gl_fixture.h"

#include <gtest/gtest.h>

#include <memory>

class GalleryEngineTest : public TestGL::GLFixture
{
protected:
    void SetUp() override
    {
        TestGL::GLFixture::SetUp();
        if (HasFatalFailure())
            return;
        f.reset(new GLEngine());
        ASSERT_TRUE(f->Create());
        f->LogText();  // what the engine's start-up logged is not the test's
    }

    void TearDown() override
    {
        TestGL::GLFixture::TearDown();
        f.reset();
    }

    std::unique_ptr<GLEngine> f;
};
