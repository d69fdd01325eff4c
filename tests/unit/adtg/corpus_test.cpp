// The reader and writer against files written by ADO itself: every file
// loads as its XML twin shows, the writer reproduces ADO's bytes from the
// XML twin, and damaged copies are reported as errors.
#include "ado_xml.h"
#include "corpus.h"

#include "platform/adtg/adtg.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

using namespace platform::adtg;
using namespace adtg_test;

namespace {

// Fixture listing the corpus's .adtg files in name order. The whole suite is skipped when the
// corpus folder is missing, while a folder that exists but holds no such files is a failure.
class AdoCorpus : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = adoCorpusDir();
        if (dir_.isEmpty())
            GTEST_SKIP() << "ADO-written ADTG corpus not found: set PLANNER_SHARED_DIR to the folder holding adtg-corpus/";
        files_ = QDir(dir_).entryList({QStringLiteral("*.adtg")}, QDir::Files, QDir::Name);
        ASSERT_FALSE(files_.isEmpty()) << "no *.adtg files in " << dir_.toStdString();
    }

    // A file that cannot be opened counts as a test failure and yields empty bytes.
    QByteArray bytes(const QString& file) const {
        QFile f(dir_ + '/' + file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        return f.readAll();
    }
    // One file per column type holding every kind of row operation, for the
    // damage tests that load a file once per byte.
    QStringList stateFiles() const {
        QStringList states;
        for (const QString& file : files_) {
            if (file.endsWith(QLatin1String("_states.adtg")) && !file.contains(QLatin1String("_null_")))
                states << file;
        }
        return states;
    }
    // chopped(5) drops ".adtg", so that x_states.adtg pairs with x_states.xml.
    QString xmlTwin(const QString& file) const { return dir_ + '/' + file.chopped(5) + QStringLiteral(".xml"); }

    QString dir_;
    QStringList files_;
};

TEST_F(AdoCorpus, EveryFileLoadsAsItsXmlTwinShows) {
    // Each file's loaded table must equal the table the helper reads from its XML twin, with STR
    // text decoded using the corpus code page.
    for (const QString& file : files_) {
        SCOPED_TRACE(file.toStdString());
        const Recordset expected = readAdoXml(xmlTwin(file));
        const Recordset actual = loadFile(dir_ + '/' + file, corpusCodePage);
        EXPECT_EQ(firstDifference(actual, expected), "");
    }
}

TEST_F(AdoCorpus, WriterReproducesAdoBytesFromTheXmlTwin) {
    for (const QString& file : files_) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray ours = save(readAdoXml(xmlTwin(file)), corpusCodePage);
        const QByteArray ado = bytes(file);
        // at stops at the first differing byte, or at the shorter length when one output is a
        // prefix of the other.
        if (ours != ado) {
            qsizetype at = 0;
            while (at < ours.size() && at < ado.size() && ours[at] == ado[at])
                ++at;
            ADD_FAILURE() << "bytes differ from offset " << at << " (ours " << ours.size() << " bytes, ADO's "
                          << ado.size() << ")";
        }
    }
}

TEST_F(AdoCorpus, EveryTruncationIsReportedAsAnError) {
    for (const QString& file : stateFiles()) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray whole = bytes(file);
        // Every prefix shorter than the whole file, starting with the empty one, must fail with
        // AdtgError.
        for (qsizetype size = 0; size < whole.size(); ++size) {
            EXPECT_THROW(load(whole.left(size), corpusCodePage), AdtgError) << "truncated to " << size << " bytes";
        }
    }
}

TEST_F(AdoCorpus, FlippedBytesGiveAnErrorOrATableNeverACrash) {
    // Header bytes that every reader must check: token, size, "TG!", byte order.
    const std::vector<qsizetype> checkedHeaderBytes = {0, 1, 2, 3, 4, 7};
    for (const QString& file : stateFiles()) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray whole = bytes(file);
        // Each byte is inverted in turn. Any outcome passes except a crash or an exception other
        // than AdtgError, but each rejection must carry a message, and the header offsets listed
        // above must always be rejected.
        for (qsizetype at = 0; at < whole.size(); ++at) {
            QByteArray damaged = whole;
            damaged[at] = static_cast<char>(damaged[at] ^ 0xFF);
            bool rejected = false;
            try {
                load(damaged, corpusCodePage);
            } catch (const AdtgError& error) {
                rejected = true;
                EXPECT_STRNE(error.what(), "");
            }
            if (std::find(checkedHeaderBytes.begin(), checkedHeaderBytes.end(), at) != checkedHeaderBytes.end()) {
                EXPECT_TRUE(rejected) << "flipped header byte " << at << " was accepted";
            }
        }
    }
}

}  // namespace
