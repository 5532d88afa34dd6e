// The root of a scenery: "Prefabs/Areas/areas/<id>".
#pragma once

#include "battle/stage/StageBackground.h"
#include "battle/stage/TerrainRenderer.h"

namespace loam {

// Ties a scenery's id to its backdrop and its terrain, so that whoever holds the root reaches
// both; it only stores the three fields and hands them out.
class StageField : public Component {
public:
    int ResourceId() const { return m_PrefabId; }
    StageBackground* GetStageBackground() const { return m_StageBackground; }
    TerrainRenderer* GetTerrainRenderer() const { return m_TerrainRenderer; }

    LOAM_FIELDS(Component, m_PrefabId, m_StageBackground, m_TerrainRenderer)

private:
    int m_PrefabId = 0;
    Handle<StageBackground> m_StageBackground;
    Handle<TerrainRenderer> m_TerrainRenderer;
};

}  // namespace loam
