// Finds the ADO-written corpus through PLANNER_SHARED_DIR.
#include "corpus.h"

#include <QDir>

namespace adtg_test {

QString adoCorpusDir() {
    const QString shared = qEnvironmentVariable("PLANNER_SHARED_DIR");
    if (shared.isEmpty())
        return {};
    const QDir dir(shared + QStringLiteral("/adtg-corpus/ado-written"));
    return dir.exists() ? dir.absolutePath() : QString();
}

}  // namespace adtg_test
