#include "battle/stage/StageField.h"

namespace loam {

LOAM_REGISTER(StageField);

}  // namespace loam
