// The line syntax of scene files, saved games and objects' saved keys: command tests, parameter
// and element readers, and the name tables of object types and camera types.
#pragma once

#include "graphics/engine/camera.h"
#include "math/vector.h"
#include "object/object_type.h"

#include <cstddef>
#include <string>

//! True when the line's first word, after leading blanks, is exactly \a word
bool Cmd(const char* line, const char* word);
//! The first word of the line, after leading blanks
std::string GetCmd(const char* line);

//! The text after the first " name=" of the line; the line's terminating zero when absent
const char* SearchOp(const char* line, const char* name);
//! Element \a rank of a value (elements are separated by ";"), leading blanks skipped; the
//! empty text at the line's end when the element is missing
const char* SearchArg(const char* text, int rank);

int GetInt(const char* text, int rank, int def);
float GetFloat(const char* text, int rank, float def);
//! The quoted string of element \a rank into \a buffer of \a size bytes (cut to fit, always
//! terminated); empty when the element is empty or not quoted
void GetString(const char* text, int rank, char* buffer, std::size_t size);
//! The object type of the element's word; \a def when empty or unknown
ObjectType GetTypeObject(const char* text, int rank, ObjectType def);
//! The camera type of the element's word; CAM_TYPE_NULL when empty or unknown
Gfx::CameraType GetCamera(const char* text, int rank);

int OpInt(const char* line, const char* name, int def);
float OpFloat(const char* line, const char* name, float def);
void OpString(const char* line, const char* name, char* buffer, std::size_t size);
ObjectType OpTypeObject(const char* line, const char* name, ObjectType def);
Gfx::CameraType OpCamera(const char* line, const char* name);
//! (x, 0, z) from elements 0 and 1
Math::Vector OpPos(const char* line, const char* name);
//! (x, y, z) from elements 0, 1 and 2
Math::Vector OpDir(const char* line, const char* name);
//! OpFloat for a number that must stay one: a value that is not finite (a damaged line) reads
//! as \a def and is logged with its key
float OpFiniteFloat(const char* line, const char* name, float def);
//! OpDir whose elements that are not finite read as \a def, logged with the key
Math::Vector OpFiniteDir(const char* line, const char* name, float def = 0.0f);

//! The word written for an object type; empty for a type without one
const char* GetTypeObject(ObjectType type);
//! The word written for a camera type: "ONBOARD", "FIX", or "BACK" for any other
const char* GetCamera(Gfx::CameraType type);
