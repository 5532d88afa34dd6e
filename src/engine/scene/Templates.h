// Object trees written as XML; docs/architecture.md describes the format. A template is a dormant tree whose hooks
// never run: Clone it to get a living object. Faults in the XML throw ContentError with file and line.
#pragma once

#include <string_view>

#include "engine/resources/DataNode.h"
#include "engine/scene/Object.h"

namespace loam::Templates {

// The shared template of that resource name, read on first use; null when there is no such resource.
Object* Find(std::string_view name);

// Reads a new dormant tree, which the caller destroys.
Object& Build(std::string_view name);
Object& Build(DataNode root);

// Resolves `use`, parameters, <Edit> and <Remove>, leaving only objects and components.
DataNode Expand(DataNode root);

}  // namespace loam::Templates
