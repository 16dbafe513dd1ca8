// Pieces shared by the two square-grid sheets of the scene, the water surface and the clouds.
#pragma once

#include "graphics/engine/engine.h"

#include <cstdint>

namespace Gfx
{

//! A run of len squares from column x of row y of a grid of lineCount squares per side,
//! centred on the origin: its record with the world x and z of its first square's centre
template <class Line>
Line MakeSheetLine(int x, int y, int len, float squareSize, int lineCount)
{
    Line line;
    line.x = static_cast<int16_t>(x);
    line.y = static_cast<int16_t>(y);
    line.len = static_cast<int16_t>(len);
    float h = squareSize * lineCount / 2.0f - squareSize / 2.0f;
    line.px = squareSize * x - h;
    line.pz = squareSize * y - h;
    return line;
}

//! Sets the view distance of rank 0 and rebuilds the projection with it: sheets reach farther
//! than the scene, and the distance is set back the same way after drawing them
inline void SetSheetDeepView(CEngine* engine, float deep)
{
    engine->SetDeepView(deep, 0, false);
    engine->SetFocus(engine->GetFocus());
    engine->UpdateMatProj();
}

//! The material of a sheet (no specular light) and its texture on both stages
inline void SetSheetMaterial(CEngine* engine, const Color& diffuse, const Color& ambient,
                             const std::string& fileName)
{
    Material material;
    material.diffuse = diffuse;
    material.ambient = ambient;
    material.specular = Color(0.0f, 0.0f, 0.0f, 0.0f);
    engine->SetMaterial(material);
    engine->SetTexture(fileName, 0);
    engine->SetTexture(fileName, 1);
}

} // namespace Gfx
