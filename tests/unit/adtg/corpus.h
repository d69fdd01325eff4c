// Test helper: location of the ADO-written ADTG files (with XML twins) that
// the tests compare against; they live beside the repository, not in it.
#pragma once

#include <QString>

namespace adtg_test {

// The corpus folder, or an empty string when it is not there.
QString adoCorpusDir();

// The ADO-written files were saved on a Korean system: STR text is code page 949.
inline constexpr int corpusCodePage = 949;

}  // namespace adtg_test
