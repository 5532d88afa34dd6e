#include "engine/platform/Heap.h"
#include "engine/platform/RunGame.h"

int main() {
    loam::LimitHeaps();
    return loam::RunGame("Loam Tassel Keepers", "Title");
}
