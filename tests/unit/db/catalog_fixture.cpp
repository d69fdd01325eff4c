// Builds the test catalog with the library's own create mode and bindings.
#include "catalog_fixture.h"

#include "platform/db/statement.h"

#include <QByteArray>
#include <QVariant>

namespace platform::db::testing {

// path_ is built from dir_, which the header declares first, so dir_ is already constructed when
// path_ is initialised.
CatalogFixture::CatalogFixture() : path_(dir_.filePath(QStringLiteral("QPL.VCD"))) {
    // The connection creates the file encrypted with kPassword and is closed when the constructor
    // returns.
    Connection db(path_, kPassword, OpenMode::Create);
    db.execute(QStringLiteral(
        "CREATE TABLE ALIST (ARTNR TEXT, ARTNRNEU TEXT, KAT TEXT, T2 LONG TEXT, BREITE DOUBLE, ANSCHLAG "
        "INTEGER);"
        "CREATE TABLE MESH (IDENT TEXT, \"3DS\" BLOB);"
        "CREATE TABLE POS (NR INTEGER PRIMARY KEY, IDENT TEXT, INFO MEMO, X DOUBLE, ANZAHL INTEGER,"
        "                  AKTIV BOOLEAN, BILD BLOB, DATUM DATETIME, REST NUMERIC DEFAULT 7);"
        "CREATE TABLE KOPF (NAME TEXT, BREITE DOUBLE);"));

    // The second row leaves T2 empty as a null QVariant, so the table holds a null text value.
    const QVariantList articles[] = {
        {"US60", "US 60", "KUS", "Unterschrank\nmit Tür", 60.0, 1},
        {"US30", "US 30", "KUS", QVariant(), 30.0, 2},
        {"OS60", "OS 60", "KOS", "Oberschrank", 60.0, 0},
    };
    for (const QVariantList& row : articles)
        db.execute(QStringLiteral("INSERT INTO ALIST VALUES (?, ?, ?, ?, ?, ?)"), row);

    // One prepared statement is reused for every row. Reset comes before each new binding, and
    // "ident" is bound without its colon while ":blob" keeps it, so both ways of naming a
    // parameter are used.
    Statement mesh(db, QStringLiteral("INSERT INTO MESH (IDENT, \"3DS\") VALUES (:ident, :blob)"));
    for (const char* ident : {"BODEN2", "BODEN", "DECKE"}) {
        mesh.reset();
        mesh.bind(QStringLiteral("ident"), QString::fromLatin1(ident));
        // Each blob is three fixed bytes followed by the ident, so every row's blob differs.
        mesh.bind(QStringLiteral(":blob"), QByteArray("\x4d\x4d\x00", 3) + QByteArray(ident));
        mesh.execute();
    }
}

} // namespace platform::db::testing
