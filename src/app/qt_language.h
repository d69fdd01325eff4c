// Qt's own texts (standard buttons, file and input dialogs) in the
// interface language: Debian's Qt translations for German, none for English.
#pragma once

#include <QString>

namespace app {

// Installs or removes the Qt translation for curSPRACHE ("D" or "E") and
// sets the number edits' decimal separator;
// nothing happens when the language did not change since the last call.
void followLanguage(const QString& curSPRACHE);

} // namespace app
