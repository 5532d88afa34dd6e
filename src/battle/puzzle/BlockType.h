// What a block of the board stands for.
#pragma once

namespace loam {

// Unit1 to Unit3 are the main party members, by slot.
enum class BlockType { None, Unit1, Unit2, Unit3, Gold, Gimmick, Count, First = Unit1, Last = Gimmick };

constexpr bool IsUnitBlockType(BlockType type) {
    return type >= BlockType::Unit1 && type <= BlockType::Unit3;
}

}  // namespace loam
