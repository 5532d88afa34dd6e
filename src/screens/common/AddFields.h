// LOAM_FIELDS for a Describe in a source file, whose header then need only declare the members' types.
#pragma once

#include "engine/scene/Fields.h"

#define LOAM_ADD_FIELDS(fields, ...) (fields).Add(#__VA_ARGS__, __VA_ARGS__)
