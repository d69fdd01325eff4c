/*
 * Builds a scripted Ui from the form's declared controls, strict against other names.
 */
#include "designed_ui.h"

#include "shell/form_design.h"

namespace testsupport {

DesignedUi::DesignedUi() {
    shell::declareControls(controls);
    controls.setStrict(true);
}

} // namespace testsupport
