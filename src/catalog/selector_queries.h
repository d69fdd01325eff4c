// Filling the article selector: the three category queries on queryALIST
// and the free-text search of editMATCHCODE.  Keys and search text only
// ever travel as bound parameters; each query text is one line, so callers
// that swap queryALIST's first line for a moment and put it back get the
// same rows again.
#pragma once

#include <QString>

namespace core {
class Planner;
}

namespace catalog {

inline const QString kArtikelThumbsSql = QStringLiteral("SELECT * FROM ALIST WHERE KAT = :key ORDER BY SORTFELD, ARTNRNEU");
inline const QString kFrontThumbsSql = QStringLiteral("SELECT * FROM FRONT WHERE KAT = :key ORDER BY SORTFELD, T1");
inline const QString kGriffThumbsSql = QStringLiteral("SELECT * FROM GRIFF WHERE KAT = :key ORDER BY ARTNR");
// The search; :pattern is "%" + text + "%".  T1 becomes T1E in English.
QString matchcodeSql(const QString& textField);

// Show the selector with the rows of one category, standing on the first.
// An empty category shows "keine ALIST-Einträge für <key> vorhanden" (FRONT,
// GRIFF likewise) and leaves the selector visible and empty.  dbtextT2 is
// hidden for fronts only.  The grid scrolls back to the top.
void HOLEARTIKELTHUMBS(core::Planner& p, const QString& key);
void HOLEFRONTTHUMBS(core::Planner& p, const QString& key);
void HOLEGRIFFTHUMBS(core::Planner& p, const QString& key);

// Whether the current row of queryALIST stands for an article that can be
// placed.  The selector also shows rows that are applied by a click, never
// dropped: colours of the surroundings and accessories (KAT beginning with
// "KAT"), fronts (a KAT containing "FRONT") and handles.
bool currentRowIsArticle(core::Planner& p);
bool isHandleCategory(const QString& KAT);

// Search (editMATCHCODE changed or entered): ALIST rows whose T1 (English
// T1E) or ARTNRNEU contains the text; an empty text matches every row.
// Also closes the object property panel and shows dbtextT2.  No match hides
// the selector.
void editMATCHCODEChange(core::Planner& p);

} // namespace catalog
