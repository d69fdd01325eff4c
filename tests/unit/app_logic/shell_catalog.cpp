// The shell tests' catalog, written with the database layer's create mode.
#include "shell_catalog.h"

#include "platform/db/connection.h"
#include "platform/media/jpeg_codec.h"
#include "platform/media/three_ds_writer.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QVariant>

namespace shelltest {

namespace {

// Builds a square RGB image filled with the colour and crossed by a black diagonal from corner to
// corner. The result is what encodeJpeg returns for it, with 90 passed as the second argument.
QByteArray jpeg(const QColor& colour, int size = 64) {
    QImage image(size, size, QImage::Format_RGB888);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawLine(0, 0, size - 1, size - 1);
    return platform::media::encodeJpeg(image, 90);
}

// A 100 x 100 tile in the plan frame (x 0..100, y -100..0) at height z,
// facing up (the floor) or down (the ceiling).
QByteArray tile(const char* name, float z, bool facingUp) {
    // The four corners go (0,-100), (100,-100), (100,0), (0,0), and each gets the matching texture
    // corner from 0 to 1.
    platform::media::ThreeDsObject o;
    o.name = QString::fromLatin1(name);
    o.vertices = {{0, -100, z}, {100, -100, z}, {100, 0, z}, {0, 0, z}};
    o.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Seen from +z, the order 0, 1, 2 runs right then up, which is counter-clockwise, so the faces
    // point up. Swapping the last two indices reverses the winding, and the faces point down.
    if (facingUp)
        o.faces = {{0, 1, 2}, {0, 2, 3}};
    else
        o.faces = {{0, 2, 1}, {0, 3, 2}};
    return platform::media::write3ds({o});
}

} // namespace

// Any existing file is removed first, so Create mode always starts from an empty catalog. If the
// file is missing, the remove simply does nothing.
void writeShellCatalog(const QString& path, const QString& password) {
    QFile::remove(path);
    platform::db::Connection db(path, password, platform::db::OpenMode::Create);
    // These selector columns are shared by ALIST, FRONT and GRIFF through the %1 placeholder. A
    // column added here appears in all three tables.
    const QString selectorColumns = QStringLiteral("ARTNR TEXT, ARTNRNEU TEXT, KAT TEXT, SORTFELD INTEGER, T1 TEXT, "
                                                   "T1E TEXT, T2 TEXT, T2E TEXT, THUMBIDENT TEXT, KZ TEXT");
    db.execute(QStringLiteral("CREATE TABLE ALIST (%1, BREITE DOUBLE, TIEFE DOUBLE, HOEHE DOUBLE, "
                              "ABSTANDBODEN DOUBLE, MAP TEXT, SHAPE TEXT, TYP TEXT, ANSCHLAG INTEGER, UHL TEXT, "
                              "UHR TEXT, UHM TEXT, KRANZ TEXT, LB TEXT, PHINWEIS TEXT, PHINWEISE TEXT);"
                              "CREATE TABLE FRONT (%1, FRONTART TEXT, GLAS TEXT, STRECKART INTEGER);"
                              "CREATE TABLE GRIFF (%1, MAT TEXT, EIGENMAT TEXT);")
                   .arg(selectorColumns));
    // The column name 3DS begins with a digit, so it is quoted here and in every statement that
    // uses it. POS/POSTEMP and KOPF/KOPFTEMP are declared with identical columns.
    db.execute(QStringLiteral(
        "CREATE TABLE PLIST (ARTNR TEXT, POS INTEGER, CHILD TEXT, MAT TEXT, EIGENMAT TEXT, SH TEXT, SV TEXT,"
        "                    X DOUBLE, Y DOUBLE, Z DOUBLE, ROT DOUBLE, TURN DOUBLE);"
        "CREATE TABLE MESH (IDENT TEXT, \"3DS\" BLOB);"
        "CREATE TABLE TEXTURE (IDENT TEXT, JPG BLOB);"
        "CREATE TABLE THUMB (IDENT TEXT, THUMB BLOB);"
        "CREATE TABLE FRONTART (IDENT TEXT, SCALE2 DOUBLE);"
        "CREATE TABLE POS (NR INTEGER PRIMARY KEY, IDENT TEXT, X DOUBLE, Y DOUBLE, WINKEL DOUBLE);"
        "CREATE TABLE POSTEMP (NR INTEGER PRIMARY KEY, IDENT TEXT, X DOUBLE, Y DOUBLE, WINKEL DOUBLE);"
        "CREATE TABLE KOPF (NAME TEXT, RAUMBREITE DOUBLE);"
        "CREATE TABLE KOPFTEMP (NAME TEXT, RAUMBREITE DOUBLE);"));

    // Each row holds exactly 14 values, in the order of the 14 columns named in the INSERT below.
    // Adding a column means adding both a name and a value in the same position.
    const QVariantList articles[] = {
        {"U4565", "U 45-65", "U4565", 1, "Unterschrank 45 cm", "Base unit 45 cm", "eine Tür, ein Boden",
         "one door, one shelf", "TH_U4565", "", 45.0, 56.0, 72.0, 10.0},
        // A long article number, a long word and a long text: the cell must
        // keep them apart, break the word and let the text scroll.
        {"U4565R", "U 45-65 R-KRISTALLWEISS", "U4565", 2, "Unterschrank 45 cm rechts Arbeitsplattenverbinder",
         "Base unit 45 cm right",
         "Tür rechts angeschlagen. Ein Einlegeboden, höhenverstellbar in fünf Stufen. Scharniere mit "
         "Dämpfung, Schubkastenführungen mit Vollauszug und Selbsteinzug. Korpus und Rückwand in der "
         "gewählten Korpusfarbe, Sockel und Füße verstellbar von 10 bis 15 cm.",
         "door hinged right, one shelf adjustable in five steps, soft-closing hinges, drawers with full "
         "extension and self-closing, carcase and back panel in the chosen carcase colour, adjustable feet.",
         "TH_U4565", "F", 45.0, 56.0, 72.0, 10.0},
        {"H6073", "H 60-73", "H6073", 1, "Hängeschrank 60 cm", "Wall unit 60 cm", "zwei Türen", "two doors",
         "TH_H6073", "", 60.0, 35.0, 72.0, 140.0},
    };
    // The ? placeholders are bound positionally from the row list, so the list order must match
    // the column list.
    for (const QVariantList& row : articles)
        db.execute(QStringLiteral("INSERT INTO ALIST (ARTNR, ARTNRNEU, KAT, SORTFELD, T1, T1E, T2, T2E, THUMBIDENT, "
                                  "KZ, BREITE, TIEFE, HOEHE, ABSTANDBODEN) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                   row);
    // The listed column order here (ARTNR, KAT, ARTNRNEU) differs from the table's, so the values
    // follow that listed order.
    db.execute(QStringLiteral("INSERT INTO GRIFF (ARTNR, KAT, ARTNRNEU, T1, T1E) VALUES (?, ?, ?, ?, ?)"),
               {"G127s", "BUEGELW", "G 127 s", QStringLiteral("Bügelgriff"), "Bow handle"});
    db.execute(QStringLiteral("INSERT INTO FRONT (ARTNR, ARTNRNEU, KAT, T1, T1E, FRONTART) VALUES (?, ?, ?, ?, ?, ?)"),
               {"F978", "F 978", "KFRONT", "Weiß", "White", "LOOK"});
    // FRONTART gets both LOOK and FORM, while the front article F978 uses LOOK.
    for (const char* ident : {"LOOK", "FORM"})
        db.execute(QStringLiteral("INSERT INTO FRONTART (IDENT, SCALE2) VALUES (?, 1)"), {QString::fromLatin1(ident)});

    // The floor tile sits at z 0 facing up, and the ceiling tile sits at z 250 facing down.
    db.execute(QStringLiteral("INSERT INTO MESH (IDENT, \"3DS\") VALUES (?, ?)"), {"BODEN", tile("BODEN", 0, true)});
    db.execute(QStringLiteral("INSERT INTO MESH (IDENT, \"3DS\") VALUES (?, ?)"), {"DECKE", tile("DECKE", 250, false)});
    const struct {
        const char* ident;
        QColor colour;
    } textures[] = {{"B101", QColor(180, 150, 110)}, {"RASTER", QColor(235, 235, 235)}, {"W100", QColor(240, 236, 226)},
                    {"D001", QColor(250, 250, 250)}, {"F978", QColor(245, 245, 245)}};
    // One 64-pixel JPEG per texture ident. F978 matches the front article's ARTNR.
    for (const auto& t : textures)
        db.execute(QStringLiteral("INSERT INTO TEXTURE (IDENT, JPG) VALUES (?, ?)"),
                   {QString::fromLatin1(t.ident), jpeg(t.colour)});
    // The thumbnails are 60 pixels and keyed by the THUMBIDENT values in ALIST. Both U4565 rows
    // share TH_U4565.
    db.execute(QStringLiteral("INSERT INTO THUMB (IDENT, THUMB) VALUES (?, ?)"), {"TH_U4565", jpeg(Qt::darkGray, 60)});
    db.execute(QStringLiteral("INSERT INTO THUMB (IDENT, THUMB) VALUES (?, ?)"), {"TH_H6073", jpeg(Qt::gray, 60)});

    // A position left over from an earlier run: the set-up empties POS.
    db.execute(QStringLiteral("INSERT INTO POS (IDENT, X, Y, WINKEL) VALUES ('ARTIKEL_U4565_1000', 0, 0, 0)"));
}

} // namespace shelltest
