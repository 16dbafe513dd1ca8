// Clouds: the sheet of cloud drawn above the scene.
#pragma once

namespace Gfx
{

class CEngine;

class CCloud
{
public:
    explicit CCloud(CEngine* engine);
    ~CCloud();

    //! Height of the cloud sheet; 0 means no clouds
    float GetLevel();
    void Draw();

private:
    CEngine* m_engine;     // the engine that owns and draws the clouds
    float m_level = 0.0f;  // height of the sheet; 0 no clouds
};

} // namespace Gfx
