// The catalog rows an article is assembled from, read once into plain values.
#pragma once

#include "core/planner.h"

#include <QString>

#include <vector>

namespace articles {

// The ALIST fields the assembly reads.
struct ArticleRow {
    QString ARTNR, ARTNRNEU, T1, T1E, MAP, SHAPE, TYP, UHL, UHR, UHM;
    float BREITE = 0, HOEHE = 0, TIEFE = 0, ABSTANDBODEN = 0;
    int ANSCHLAG = 0;
};

// One PLIST row.
struct PartRow {
    QString CHILD, MAT, EIGENMAT, SH, SV;
    float X = 0, Y = 0, Z = 0, ROT = 0, TURN = 0;
};

// Locates ARTNR (exact) among all ALIST rows; false when there is none.
bool readArticleRow(core::Planner& p, const QString& ARTNR, ArticleRow& row);

// Reopens queryPLIST on the parts of ARTNR in POS order and reads them.
std::vector<PartRow> readPartRows(core::Planner& p, const QString& ARTNR);

// A text field of the current row of an open rowset; empty when the rowset
// is closed or empty.
QString currentText(const platform::db::RowSet& rows, const QString& field);

} // namespace articles
