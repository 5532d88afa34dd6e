// The engine's form controls as part of the lock protocol.
#pragma once

#include "engine/ui/FormControls.h"
#include "framework/ui/UIControls.h"

namespace loam {

class UIToggle : public Lockable<CheckBox> {};
class UIDropDown : public Lockable<DropDown> {};
class UIInputField : public Lockable<InputField> {};

}  // namespace loam
