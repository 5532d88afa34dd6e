/*
 * The heap limits are set before the game runs and allocates.
 */
#include "engine/platform/Heap.h"
#include "engine/platform/RunGame.h"
#include "screens/common/GameData.h"

int main() {
    loam::LimitHeaps();
    return loam::RunGame("Loam Tassel Keepers", "Title", loam::SecondCopyMessage);
}
