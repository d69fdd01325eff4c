// Saving and loading a 500-row POS table (the shape of a large plan) as an
// ADTG TableGram. Target: at most 5 ms each.
#include "platform/adtg/adtg.h"

#include <benchmark/benchmark.h>

using namespace platform::adtg;

namespace {

// Builds the POS table as 23 columns: one integer key, three text columns of width 50, three
// sizes, six integer flags and ten further numbers.
Recordset posTable(int rows) {
    Recordset pos;
    pos.columns = {Column::integer("POS"), Column::text("IDENT", 50), Column::text("ARTNR", 50),
                   Column::text("ARTNRNEU", 50)};
    for (const char* name : {"BREITE", "TIEFE", "HOEHE"})
        pos.columns.push_back(Column::number(name));
    for (const char* name : {"ANSCHLAG", "FRONTNR", "SOCKEL", "APL", "KRANZ", "LB"})
        pos.columns.push_back(Column::integer(name));
    for (const char* name : {"SOCKELHINTEN", "SOCKELLINKS", "SOCKELRECHTS", "APLLINKS", "APLRECHTS", "APLHINTEN", "X",
                             "Y", "Z", "WINKEL"})
        pos.columns.push_back(Column::number(name));
    // Values are written by position, so the fill order below must match the column order above.
    for (int r = 0; r < rows; ++r) {
        Row& row = pos.appendRow();
        std::size_t c = 0;
        row.values[c++] = std::int64_t{r + 1};
        row.values[c++] = QStringLiteral("ARTIKEL_%1").arg(1000 + r);
        row.values[c++] = QStringLiteral("US%1-60").arg(r % 40);
        // This text holds a non-ASCII letter, so the save and load timings include text that is
        // not plain ASCII.
        row.values[c++] = QStringLiteral("US %1 60 Ä").arg(r % 40);
        for (double size : {60.0, 56.0, 72.0})
            row.values[c++] = size;
        for (int flag : {r % 3, 1, 1, -1, 1, -1})
            row.values[c++] = std::int64_t{flag};
        // After the fixed columns c is 13, so the ten trailing numbers get 0.5·r + c; for example,
        // row 2 gives 14.0 in SOCKELHINTEN.
        for (; c < pos.columns.size(); ++c)
            row.values[c] = 0.5 * static_cast<double>(r) + static_cast<double>(c);
    }
    return pos;
}

void saveAdtg(benchmark::State& state) {
    const Recordset pos = posTable(500);
    for (auto _ : state)
        benchmark::DoNotOptimize(save(pos));
    // One extra save outside the loop supplies the byte count, and every timed save is counted at
    // that size.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * save(pos).size());
}
BENCHMARK(saveAdtg)->Unit(benchmark::kMillisecond);

void loadAdtg(benchmark::State& state) {
    // The table is encoded once before timing, so only decoding is measured.
    const QByteArray bytes = save(posTable(500));
    for (auto _ : state)
        benchmark::DoNotOptimize(load(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes.size());
}
BENCHMARK(loadAdtg)->Unit(benchmark::kMillisecond);

}  // namespace
