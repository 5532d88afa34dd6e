// What a gold or gimmick unit does when it takes effect.
#pragma once

namespace loam {

enum class GimmickType { None, ChestBox, MissionItem, Attack };

}  // namespace loam
