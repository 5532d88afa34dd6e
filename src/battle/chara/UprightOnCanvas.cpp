// A figure leans back toward the stage's camera. Below a canvas, as a popup's preview, this stands it upright.
#include "engine/ui/Canvas.h"

namespace loam {

class UprightOnCanvas : public Component {
    void Created() override { Started(); }
    void Started() override {
        if (GetObject().GetInParents<Canvas>()) GetObject().SetLocalRotation(Quat());
    }
};

LOAM_REGISTER(UprightOnCanvas);

}  // namespace loam
