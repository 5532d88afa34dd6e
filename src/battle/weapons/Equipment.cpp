#include "battle/weapons/Equipment.h"

namespace loam {

LOAM_REGISTER(Equipment);

}  // namespace loam
