// A fixed object put together from its anchor record as the object composes it: the world matrix of every part, and the box its models fill.
#pragma once

#include "graphics/engine/modelfile.h"
#include "math/geometry.h"
#include "object/models/fixed_model.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace FixedAssembly
{

//! Each part's world matrix, by part number, for the object standing at the origin; a child
//! takes its parent's world matrix times its own transform
inline std::map<int, Math::Matrix> PartWorlds(const Models::FixedObjectModel& object)
{
    std::map<int, Math::Matrix> worlds;
    for (const Models::ModelPart& part : object.parts)
    {
        const Math::Matrix local = Models::PartTransform(part);
        worlds[part.part] = part.parent < 0 ? local : worlds.at(part.parent) * local;
    }
    return worlds;
}

//! An axis-aligned box
struct Box
{
    Math::Vector min{1e9f, 1e9f, 1e9f};
    Math::Vector max{-1e9f, -1e9f, -1e9f};

    bool IsEmpty() const { return min.x > max.x; }
    void Add(const Math::Vector& p)
    {
        min = Math::Vector(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
        max = Math::Vector(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
    }
    Math::Vector Size() const { return max - min; }
    Math::Vector Centre() const { return (min + max) * 0.5f; }
};

//! The triangles of a model file, by its name; empty when it has none
using ModelSource = std::function<std::vector<Gfx::ModelTriangle>(const std::string& fileName)>;

//! The triangles of every part of the object, in the object's own frame
inline std::vector<Gfx::ModelTriangle> PlacedTriangles(const Models::FixedObjectModel& object,
                                                        const ModelSource& source)
{
    const std::map<int, Math::Matrix> worlds = PartWorlds(object);
    std::vector<Gfx::ModelTriangle> placed;
    for (const Models::ModelPart& part : object.parts)
    {
        if (part.model.empty())
            continue;
        for (Gfx::ModelTriangle t : source(part.model))
        {
            for (Gfx::VertexTex2* v : {&t.p1, &t.p2, &t.p3})
            {
                if (part.mirrored)
                    v->coord.z = -v->coord.z;
                v->coord = Math::Transform(worlds.at(part.part), v->coord);
            }
            placed.push_back(t);
        }
    }
    return placed;
}

inline Box Bounds(const std::vector<Gfx::ModelTriangle>& triangles)
{
    Box box;
    for (const Gfx::ModelTriangle& t : triangles)
        for (const Gfx::VertexTex2* v : {&t.p1, &t.p2, &t.p3})
            box.Add(v->coord);
    return box;
}

} // namespace FixedAssembly
