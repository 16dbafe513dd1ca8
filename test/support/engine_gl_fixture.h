// The engine on the OpenGL device in the test window, with the resource texts, for tests that
// draw the interface over a plain background and look at the frame.
#pragma once

#include "common/restext.h"

#include "support/engine_fixture.h"
#include "support/gl_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace TestGL
{

class EngineGLTest : public GLFixture
{
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        if (HasFatalFailure())
            return;
        InitializeRestext();
        f.reset(new GLEngine());
        ASSERT_TRUE(f->Create());
        f->engine.SetDrawWorld(false);
        f->engine.SetBackForce(false);
        f->engine.SetBackground("", BACKGROUND, BACKGROUND);
    }

    void TearDown() override
    {
        GLFixture::TearDown();
        f.reset();
    }

    //! A slate blue that every interface colour stands out from
    const Gfx::Color BACKGROUND = Gfx::Color(0.25f, 0.3f, 0.4f);
    std::unique_ptr<GLEngine> f;
};

} // namespace TestGL
