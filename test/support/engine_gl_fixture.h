// The engine on the OpenGL device in the test window, with the resource texts, for tests that
// draw a scene or the interface (over a plain background) and look at the frame.
#pragma once

#include "common/restext.h"

#include "support/engine_fixture.h"
#include "support/gl_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace TestGL
{

//! The engine on the OpenGL device with the messages the game shows, made afresh for each test
class TextsEngineGLTest : public GLFixture
{
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        if (HasFatalFailure())
            return;
        InitializeRestext();  // the messages the game shows, as the entry point fills them
        f.reset(new GLEngine());
        ASSERT_TRUE(f->Create());
    }

    void TearDown() override
    {
        GLFixture::TearDown();
        f.reset();
    }

    std::unique_ptr<GLEngine> f;
};

//! The same without the world, for the interface over a plain background
class EngineGLTest : public TextsEngineGLTest
{
protected:
    void SetUp() override
    {
        TextsEngineGLTest::SetUp();
        if (HasFatalFailure())
            return;
        f->engine.SetDrawWorld(false);
        f->engine.SetBackForce(false);
        f->engine.SetBackground("", BACKGROUND, BACKGROUND);
    }

    //! A slate blue that every interface colour stands out from
    const Gfx::Color BACKGROUND = Gfx::Color(0.25f, 0.3f, 0.4f);
};

} // namespace TestGL
