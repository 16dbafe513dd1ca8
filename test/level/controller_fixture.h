// The controller in a game: the objects' scene in the game's phase, events as buttons post
// them and frames; and a scene with objects the mouse can point at, where the eye at the
// origin looks along +z and an object put in view gets a square 20 ahead that fills the middle
// of the screen.
#pragma once

#include "object/object_fixture.h"

#include "app/pausemanager.h"

#include <gtest/gtest.h>

#include <vector>

//! The middle of the screen, where the squares of the objects in view lie
const Math::Point MIDDLE(0.5f, 0.5f);

class ControllerTest : public ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        if (HasFatalFailure())
            return;
        main = f.main.get();
        main->ChangePhase(PHASE_SIMULATION);
    }

    void TearDown() override
    {
        CPauseManager::GetInstancePointer()->ClearPause();
        ObjectTest::TearDown();
    }

    //! An event of the type, with nothing else, as a button posts it
    void Send(EventType type)
    {
        Event event(type);
        main->ProcessEvent(event);
    }

    //! The frames of the scene, \a seconds of them
    void Frames(float seconds, float step = 0.1f)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += step)
        {
            Event frame(EVENT_FRAME);
            frame.rTime = step;
            main->ProcessEvent(frame);
        }
    }

    CRobotMain* main = nullptr;
};

class ControllerSceneTest : public ControllerTest
{
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        if (HasFatalFailure())
            return;
        f.app.m_deviceConfig.size = Math::IntPoint(800, 800);
        f.engine.SetViewParams(Math::Vector(0, 0, 0), Math::Vector(0, 0, 1), Math::Vector(0, 1, 0), 0.0f);
        f.engine.SetFocus(3.14159265f / 2.0f);
        f.engine.UpdateMatProj();

        // A square of two triangles in the plane z = 0, from (-1, -1) to (1, 1)
        const float corners[6][2] = { { -1, -1 }, { -1, 1 }, { 1, 1 }, { -1, -1 }, { 1, 1 }, { 1, -1 } };
        std::vector<Gfx::VertexTex2> vertices(6);
        for (int i = 0; i < 6; ++i)
            vertices[i].coord = Math::Vector(corners[i][0], corners[i][1], 0.0f);
        m_square = f.engine.CreateBaseObject();
        f.engine.AddBaseObjTriangles(m_square, vertices, Gfx::ENGINE_TRIANGLES, Gfx::Material(), 0, "", "",
                                     Gfx::LOD_NEAR, false);
    }

    //! Puts a square in front of the eye as part \a part of the object (until the object's
    //! frames place its parts again)
    void InView(CObject* object, int part = 1)
    {
        int rank = f.engine.CreateObject();
        f.engine.SetObjectBaseRank(rank, m_square);
        f.engine.SetObjectType(rank, Gfx::ENGINE_OBJECT_FIXED);
        Math::Matrix transform;
        transform.m[14] = 20.0f;
        f.engine.SetObjectTransform(rank, transform);
        object->SetObjectRank(part, rank);
    }

    //! A left click in the middle of the screen, as the game gets it
    void Click()
    {
        Event click(EVENT_MOUSE_BUTTON_DOWN);
        click.mouseButton.button = Ui::MOUSE_BUTTON_LEFT;
        click.mousePos = MIDDLE;
        main->ProcessEvent(click);
    }

    //! The mouse moves to \a pos
    void MoveMouse(Math::Point pos = MIDDLE)
    {
        Event move(EVENT_MOUSE_MOVE);
        move.mousePos = pos;
        main->ProcessEvent(move);
    }

    int m_square = -1;
};
