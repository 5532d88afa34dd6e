// What a block of the board stands for.
#pragma once

#include <array>

namespace loam {

enum class BlockType { None, Unit1, Unit2, Unit3, Gold, Gimmick, Count, First = Unit1, Last = Gimmick };

// Those of the main party members, by slot.
inline constexpr std::array UnitBlockTypes{BlockType::Unit1, BlockType::Unit2, BlockType::Unit3};

constexpr bool IsUnitBlockType(BlockType type) {
    return type >= BlockType::Unit1 && type <= BlockType::Unit3;
}

}  // namespace loam
