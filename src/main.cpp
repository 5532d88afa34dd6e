#include "engine/platform/RunGame.h"

int main() {
    return loam::RunGame("Loam Tassel Keepers", "Title");
}
