// Saving and loading the two files of a plan with 100 articles: KOPF (one
// row) and POS (100 rows), in tables of the plan layouts in an encrypted
// database.  Target: 10 ms or less for each.  Saving syncs both files to
// disk before they replace the old ones, loading rewrites the tables in
// one transaction each; BM_PlanBytes shows the share of the ADTG work
// itself (tables to bytes and back, no disk).
#include "plans/plan_files.h"
#include "plans/plan_records.h"
#include "platform/adtg/adtg.h"
#include "platform/db/connection.h"
#include "platform/db/table.h"
#include "platform/tablefile/table_file.h"

#include <QTemporaryDir>
#include <QVariantList>

#include <benchmark/benchmark.h>

namespace {

using platform::db::FieldKind;

// Each field name is double-quoted. Text maps to TEXT, Integer to INTEGER and any other kind to
// REAL.
QString createTable(const QString& name, const std::vector<plans::PlanField>& fields) {
    QStringList columns;
    for (const auto& f : fields)
        columns << QString("\"%1\" %2")
                       .arg(QString::fromLatin1(f.name), f.kind == FieldKind::Text      ? "TEXT"
                                                         : f.kind == FieldKind::Integer ? "INTEGER"
                                                                                        : "REAL");
    return QString("CREATE TABLE %1 (%2)").arg(name, columns.join(", "));
}

// Text values are NAME_row; integers cycle through −1, 0, 1 starting at row 0; other kinds give
// 12.5·row + 0.25, so row 2 gives 25.25.
QVariant sample(const plans::PlanField& f, int row) {
    switch (f.kind) {
    case FieldKind::Text:
        return QString("%1_%2").arg(QString::fromLatin1(f.name)).arg(row);
    case FieldKind::Integer:
        return row % 3 - 1;
    default:
        return 12.5 * row + 0.25;
    }
}

// Members are built in declaration order: dir must come before db, which opens a file inside it,
// and db before kopf and pos, which take it.
struct PlanTables {
    QTemporaryDir dir;
    platform::db::Connection db{dir.filePath("plan.db"), "bench", platform::db::OpenMode::Create};
    platform::db::Table kopf{db, "KOPF"}, pos{db, "POS"};
    QString header = dir.filePath("BENCH.QPL");

    PlanTables() {
        // KOPF gets one row and POS gets 100. One "?" per field lets each INSERT bind the whole
        // values list.
        for (const auto& [name, fields] : {std::pair{QString("KOPF"), &plans::kopfFields()},
                                           std::pair{QString("POS"), &plans::posFields()}}) {
            db.execute(createTable(name, *fields));
            const int rows = name == "KOPF" ? 1 : 100;
            QStringList marks;
            for (size_t i = 0; i < fields->size(); ++i)
                marks << "?";
            for (int r = 0; r < rows; ++r) {
                QVariantList values;
                for (const auto& f : *fields)
                    values << sample(f, r);
                db.execute(QString("INSERT INTO %1 VALUES (%2)").arg(name, marks.join(", ")), values);
            }
        }
        // The tables are opened only after their rows are inserted.
        kopf.open();
        pos.open();
    }
};

// A function-local static builds the database on first use, outside any timed loop, and all three
// benchmarks share it.
PlanTables& tables() {
    static PlanTables t;
    return t;
}

void BM_SavePlan(benchmark::State& state) {
    auto& t = tables();
    for (auto _ : state) {
        // An empty returned string means success. The recordsets are made inside the loop, so
        // converting the tables is timed too.
        const QString error = plans::writePlanFiles(platform::tablefile::recordsetOf(t.kopf),
                                                    platform::tablefile::recordsetOf(t.pos), t.header);
        if (!error.isEmpty())
            state.SkipWithError(error.toStdString().c_str());
    }
}
BENCHMARK(BM_SavePlan)->Unit(benchmark::kMillisecond);

void BM_LoadPlan(benchmark::State& state) {
    auto& t = tables();
    // The files are written once before the loop, so only loading is timed; the POS file name is
    // derived from the header path by positionsFileName.
    if (!plans::writePlanFiles(platform::tablefile::recordsetOf(t.kopf),
                               platform::tablefile::recordsetOf(t.pos), t.header)
             .isEmpty())
        state.SkipWithError("cannot write the plan");
    for (auto _ : state) {
        platform::tablefile::loadTable(t.db, t.kopf, t.header);
        platform::tablefile::loadTable(t.db, t.pos, plans::positionsFileName(t.header));
    }
    // Checked after the last load, so a load that drops rows is reported.
    if (t.pos.recordCount() != 100)
        state.SkipWithError("positions lost");
}
BENCHMARK(BM_LoadPlan)->Unit(benchmark::kMillisecond);

void BM_PlanBytes(benchmark::State& state) {
    auto& t = tables();
    for (auto _ : state) {
        // Both save and load stay in memory. The summed row counts go to DoNotOptimize so neither
        // load can be discarded.
        const QByteArray kopf = platform::adtg::save(platform::tablefile::recordsetOf(t.kopf));
        const QByteArray pos = platform::adtg::save(platform::tablefile::recordsetOf(t.pos));
        benchmark::DoNotOptimize(platform::adtg::load(kopf).rows.size() +
                                 platform::adtg::load(pos).rows.size());
    }
}
BENCHMARK(BM_PlanBytes)->Unit(benchmark::kMillisecond);

} // namespace
