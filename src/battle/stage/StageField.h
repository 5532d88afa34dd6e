// The root of a scenery: "Prefabs/Areas/areas/<id>".
#pragma once

#include "engine/scene/Object.h"

namespace loam {

class StageField : public Component {
public:
    int ResourceId() const { return m_ResourceId; }

    LOAM_FIELDS(Component, m_ResourceId)

private:
    int m_ResourceId = 0;
};

}  // namespace loam
