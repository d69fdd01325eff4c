// Catalog file writing with bound parameters only.
#include "catalog_writer.h"

#include "catalog_schema.h"

#include "platform/db/connection.h"
#include "platform/db/statement.h"

#include <QFile>

#include <algorithm>
#include <tuple>

#include <filesystem>

namespace catalog_builder {

namespace {

// Wraps a std::string as a QString variant so that it binds as text.
QVariant text(const std::string& s) {
    return QString::fromStdString(s);
}

// The reset and clearBindings calls let one prepared statement serve every row of a table. Without
// the clear, a value list shorter than the last one would leave that row's values bound to the
// remaining parameters. Parameters count from 1, hence i + 1.
void insertRow(platform::db::Statement& st, const QVariantList& values) {
    st.reset();
    st.clearBindings();
    for (int i = 0; i < values.size(); ++i)
        st.bind(i + 1, values[i]);
    st.execute();
}

} // namespace

void writeCatalogFile(const BuiltCatalog& built, const QString& path, const QString& password) {
    const Catalog& c = built.catalog;
    // The whole catalog is first written under path + ".part". A part file left by an earlier run
    // is removed so that Create starts from a new file.
    QString temp = path + ".part";
    QFile::remove(temp);
    {
        // The connection is scoped to this block so the database is closed before the file is
        // renamed.
        platform::db::Connection db(temp, password, platform::db::OpenMode::Create);
        for (const TableDef& t : catalogTables())
            db.execute(QString::fromStdString(createTableSql(t)));
        db.execute("CREATE INDEX ALIST_KAT ON ALIST (KAT)");
        db.execute("CREATE INDEX FRONT_KAT ON FRONT (KAT)");
        db.execute("CREATE INDEX GRIFF_KAT ON GRIFF (KAT)");
        // All inserts run in one transaction. A throw inside this block skips the COMMIT below and
        // also skips the rename, so path is not touched.
        db.execute("BEGIN");
        // Prepares an INSERT for the named table from its schema definition; tableDef throws for
        // an unknown name.
        auto statement = [&](const char* table) {
            return platform::db::Statement(db, QString::fromStdString(insertSql(tableDef(table))));
        };

        // ALIST and PLIST in article-number order
        std::vector<const AlistRow*> alist;
        for (const AlistRow& a : c.alist)
            alist.push_back(&a);
        // Pointers are sorted so the catalog's own rows stay in place. ARTNR is ALIST's primary
        // key, so two rows with the same article number violate the key on insert.
        std::sort(alist.begin(), alist.end(),
                  [](const AlistRow* x, const AlistRow* y) { return x->ARTNR < y->ARTNR; });
        platform::db::Statement a = statement("ALIST");
        // The values follow ALIST's field order in the schema one for one; a field added there
        // needs its value added here at the same place.
        for (const AlistRow* r : alist)
            insertRow(a, {text(r->ARTNR), text(r->ARTNRNEU), text(r->KAT),       r->SORTFELD,
                          text(r->T1),    text(r->T1E),      text(r->T2),        text(r->T2E),
                          r->BREITE,      r->TIEFE,          r->HOEHE,           r->ABSTANDBODEN,
                          text(r->MAP),   text(r->SHAPE),    text(r->TYP),       r->ANSCHLAG,
                          text(r->UHL),   text(r->UHR),      text(r->UHM),       text(r->KRANZ),
                          text(r->LB),    text(r->PHINWEIS), text(r->PHINWEISE), text(r->THUMBIDENT),
                          text(r->KZ)});
        std::vector<const PlistRow*> plist;
        for (const PlistRow& p : c.plist)
            plist.push_back(&p);
        // Sorted on (ARTNR, POS), the PLIST primary key. The stable sort keeps rows with equal
        // keys in input order, but such duplicates still violate the key.
        std::stable_sort(plist.begin(), plist.end(), [](const PlistRow* x, const PlistRow* y) {
            return std::tie(x->ARTNR, x->POS) < std::tie(y->ARTNR, y->POS);
        });
        platform::db::Statement p = statement("PLIST");
        for (const PlistRow* r : plist)
            insertRow(p, {text(r->ARTNR), r->POS, text(r->CHILD), text(r->MAT), text(r->EIGENMAT),
                          text(r->SH), text(r->SV), r->X, r->Y, r->Z, r->ROT, r->TURN});

        // blobs in IDENT order: a begins-with lookup then finds an IDENT
        // itself before any longer IDENT that starts with it
        platform::db::Statement m = statement("MESH");
        for (const auto& [ident, blob] : built.meshBlobs)
            insertRow(m, {text(ident), blob});
        platform::db::Statement tx = statement("TEXTURE");
        for (const auto& [ident, blob] : built.textureBlobs)
            insertRow(tx, {text(ident), blob});
        platform::db::Statement th = statement("THUMB");
        for (const auto& [ident, blob] : built.thumbBlobs)
            insertRow(th, {text(ident), blob});

        platform::db::Statement f = statement("FRONT");
        // Fronts, front arts and handles are written in catalog order, unsorted.
        for (const FrontRow& r : c.fronts) {
            // at() throws std::out_of_range when a front lacks any of the surrounding keys listed
            // below, which ends the build before COMMIT.
            auto s = [&](const char* k) { return text(r.surroundings.at(k)); };
            insertRow(f, {text(r.ARTNR),      text(r.ARTNRNEU), text(r.KAT),      r.SORTFELD,
                          text(r.T1),         text(r.T1E),      text(r.T2),       text(r.T2E),
                          text(r.THUMBIDENT), text(r.KZ),       text(r.FRONTART), text(r.GLAS),
                          r.STRECKART,        s("AKZENT"),      s("APL"),         s("BODEN"),
                          s("GRIFF"),         s("KORPUS"),      s("LH"),          s("NISCHE"),
                          s("NORDIC"),        s("PULT"),        s("REGAL"),       s("SOCKEL"),
                          s("WAND")});
        }
        platform::db::Statement fa = statement("FRONTART");
        for (const FrontArtRow& r : c.frontArts) {
            // Scale values are bound as stored; a missing SCALE key throws the same way as a
            // missing surrounding key.
            auto s = [&](const char* k) { return r.scales.at(k); };
            insertRow(fa, {text(r.IDENT), s("SCALE2"), s("SCALE3"), s("SCALE5"), s("SCALE6"), s("SCALE7"),
                           s("SCALE45"), s("SCALE50"), s("SCALE60"), s("SCALE90")});
        }
        platform::db::Statement g = statement("GRIFF");
        for (const GriffRow& r : c.griffs)
            insertRow(g, {text(r.ARTNR), text(r.KAT), text(r.ARTNRNEU), text(r.T1), text(r.T1E), text(r.T2),
                          text(r.T2E), text(r.THUMBIDENT), text(r.KZ), text(r.MAT), text(r.EIGENMAT)});

        // the plan header starts with the planner's start values
        platform::db::Statement k = statement("KOPF");
        // One row of 51 values that must match the KOPF layout field for field, in count and in
        // order. Numbers are written as double or int literals so they bind as REAL or INTEGER.
        // POS, KOPFTEMP and POSTEMP get no rows.
        insertRow(k, {"0.98a", 450.0,   450.0,  250.0,     "F978", "F935", "A142", "K142", "S142",
                      "Z142",  "P109",  "R142", "K142",    "N142", "L346", "LG08", "LS24", "T100",
                      "O339",  "G127s", "W100", "WELE100", "B101", "D001", "00",   500.0,  170.0,
                      500.0,   0.0,     0.0,    0.0,       170.0,  500.0,  -90.0,  0.0,    0.0,
                      170.0,   0.0,     -180.0, 0.0,       225.0,  500.0,  225.0,  0.0,    -60.0,
                      225.0,   250.0,   225.0,  64,        "",     1.0});
        db.execute("COMMIT");
    }
    // The error_code overload does not throw; a failure is turned into a runtime_error that names
    // both paths, and the .part file stays on disk. An existing file at path is replaced by the
    // rename.
    std::error_code ec;
    std::filesystem::rename(temp.toStdString(), path.toStdString(), ec);
    if (ec)
        throw std::runtime_error("cannot rename " + temp.toStdString() + " to " + path.toStdString() + ": " +
                                 ec.message());
}

} // namespace catalog_builder
