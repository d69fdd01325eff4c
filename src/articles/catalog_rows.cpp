// Reading ALIST and PLIST rows for the assembly.  The article row is looked
// up among all catalog articles (not only those the selector shows), the
// parts through queryPLIST with the article number as a bound parameter.
#include "articles/catalog_rows.h"

namespace articles {

using platform::db::LocateOption;

namespace {

// The double is narrowed to float.
float number(const platform::db::RowSet& q, const char* field) { return static_cast<float>(q.asDouble(field)); }

} // namespace

QString currentText(const platform::db::RowSet& rows, const QString& field) {
    // A closed or empty query gives an empty string instead of reading a field.
    if (!rows.isOpen() || rows.isEmpty())
        return {};
    return rows.asText(field);
}

bool readArticleRow(core::Planner& p, const QString& ARTNR, ArticleRow& row) {
    auto& q = p.db().queryARTIKELINFO;
    // The query is opened on first use.
    if (!q.isOpen())
        q.open();
    // It looks for an exact match; on a miss the row is left as it was.
    if (!q.locate("ARTNR", ARTNR, LocateOption::Exact))
        return false;
    row.ARTNR = q.asText("ARTNR");
    row.ARTNRNEU = q.asText("ARTNRNEU");
    row.T1 = q.asText("T1");
    row.T1E = q.asText("T1E");
    row.MAP = q.asText("MAP");
    row.SHAPE = q.asText("SHAPE");
    row.TYP = q.asText("TYP");
    row.UHL = q.asText("UHL");
    row.UHR = q.asText("UHR");
    row.UHM = q.asText("UHM");
    row.BREITE = number(q, "BREITE");
    row.HOEHE = number(q, "HOEHE");
    row.TIEFE = number(q, "TIEFE");
    row.ABSTANDBODEN = number(q, "ABSTANDBODEN");
    row.ANSCHLAG = static_cast<int>(q.asInt("ANSCHLAG"));
    return true;
}

std::vector<PartRow> readPartRows(core::Planner& p, const QString& ARTNR) {
    auto& q = p.db().queryPLIST;
    // The SQL is reset on each call and ARTNR is bound, not pasted in; ORDER BY POS gives the
    // parts in list order.
    q.setSql("SELECT * FROM PLIST WHERE ARTNR = :artnr ORDER BY POS");
    q.clearBindings();
    q.bind("artnr", ARTNR);
    q.open();
    std::vector<PartRow> parts;
    parts.reserve(static_cast<size_t>(q.recordCount()));
    // The isEmpty check keeps an empty result from being read at all.
    for (q.first(); !q.isEmpty() && !q.eof(); q.next()) {
        PartRow r;
        r.CHILD = q.asText("CHILD");
        r.MAT = q.asText("MAT");
        r.EIGENMAT = q.asText("EIGENMAT");
        r.SH = q.asText("SH");
        r.SV = q.asText("SV");
        r.X = number(q, "X");
        r.Y = number(q, "Y");
        r.Z = number(q, "Z");
        r.ROT = number(q, "ROT");
        r.TURN = number(q, "TURN");
        parts.push_back(r);
    }
    // The query is rewound to its first record after reading.
    q.first();
    return parts;
}

} // namespace articles
