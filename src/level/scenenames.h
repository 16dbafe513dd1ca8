// The name tables of scene files: the words of object types, water and terrain kinds, buildings,
// research, effect sequences, cameras, drives and tools, their readers and their writers.
//
// A reader takes the text after "=" and an element number (level/sceneline.h) and compares the
// element's word exactly and case-sensitively: a word ends at a blank, tab, CR, LF or the line's
// end, so "Derrick;2" is no word of the tables. An empty element or an unknown word gives the
// default, or 0 where the reader takes none.
#pragma once

#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/pyro.h"
#include "graphics/engine/water.h"
#include "object/object.h"
#include "object/object_type.h"

ObjectType GetTypeObject(const char* text, int rank, ObjectType def);
Gfx::WaterType GetTypeWater(const char* text, int rank, Gfx::WaterType def);
Gfx::EngineObjectType GetTypeTerrain(const char* text, int rank, Gfx::EngineObjectType def);
//! A BuildType bit of g_build; 0 for an unknown word, which adds nothing to the mask
int GetBuild(const char* text, int rank);
//! A ResearchType bit of g_researchDone and g_researchEnable; 0 for an unknown word
int GetResearch(const char* text, int rank);
Gfx::PyroType GetPyro(const char* text, int rank);
Gfx::CameraType GetCamera(const char* text, int rank);
DriveType GetDrive(const char* text, int rank);
ToolType GetTool(const char* text, int rank);

// The same on element 0 of the parameter \a name of a line; an absent parameter gives the default.
ObjectType OpTypeObject(const char* line, const char* name, ObjectType def);
Gfx::WaterType OpTypeWater(const char* line, const char* name, Gfx::WaterType def);
Gfx::EngineObjectType OpTypeTerrain(const char* line, const char* name, Gfx::EngineObjectType def);
int OpBuild(const char* line, const char* name);
int OpResearch(const char* line, const char* name);
Gfx::PyroType OpPyro(const char* line, const char* name);
Gfx::CameraType OpCamera(const char* line, const char* name);
DriveType OpDrive(const char* line, const char* name);
ToolType OpTool(const char* line, const char* name);

//! The word written for an object type: the first of a type with two, empty for a type without
//! one and for OBJECT_NULL ("All" is only read)
const char* GetTypeObject(ObjectType type);
//! The word written for a camera type: "ONBOARD", "FIX", "PLANE", or "BACK" for any other
const char* GetCamera(Gfx::CameraType type);
