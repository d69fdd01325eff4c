// The tests' Ui: a scripted Ui that knows exactly the controls of the form
// design and refuses any other name, so a misspelt control fails the test
// instead of becoming a phantom that silently does nothing.
#pragma once

#include "core/ui_port.h"

namespace testsupport {

class DesignedUi : public core::ScriptedUi {
public:
    DesignedUi();
};

} // namespace testsupport
