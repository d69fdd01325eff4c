// Builds the test catalog with platform::db in Create mode.
#include "test_catalog.h"

#include "platform/db/connection.h"
#include "platform/media/jpeg_codec.h"
#include "platform/media/three_ds_writer.h"

#include <QImage>

namespace catalog::testing {

namespace {

// The same password serves the Create-mode writer here and the read-only open in openIn().
const QString kPassword = QStringLiteral("test-katalog");

// An 8 x 8 flat picture at quality 95, so meanColour() of the decoded JPEG stays within
// nearColour()'s default tolerance of 12.
QByteArray jpegOf(const QColor& colour) {
    QImage image(8, 8, QImage::Format_RGB888);
    image.fill(colour);
    return platform::media::encodeJpeg(image, 95);
}

// A flat quad width x 10 cm: the mesh's extent tells which row was loaded.
QByteArray meshOf(float width) {
    platform::media::ThreeDsObject quad;
    quad.name = QStringLiteral("QUAD");
    // The quad spans x from 0 to width and y from 0 to 10. This is why BODEN2 (100), BODEN (50)
    // and DECKE (30) can be told apart by their x extent.
    quad.vertices = {{0, 0, 0}, {width, 0, 0}, {width, 10, 0}, {0, 10, 0}};
    quad.faces = {{0, 1, 2}, {0, 2, 3}};
    return platform::media::write3ds({quad});
}

// Stored where a JPEG or 3DS blob is expected (TBROKEN, KAPUTT), so that decoding those rows
// fails.
const QByteArray kGarbage("this is neither a JPEG nor a 3DS file");

} // namespace

// The hue advances 37 degrees per index, wrapping at 360. For example, index 10 gives 370 % 360 =
// 10. Because 37 and 360 share no factor, indices 0 to 359 all get different hues.
QColor TestCatalog::thumbColour(int index) { return QColor::fromHsv((index * 37) % 360, 200, 220); }

// Every ident other than "RED" gets the green colour, KAPUTT included.
QColor TestCatalog::textureColour(const QString& ident) {
    return ident == "RED" ? QColor(220, 30, 30) : QColor(30, 200, 60);
}

// The file lives in dir_, so it exists exactly as long as this object.
TestCatalog::TestCatalog() {
    path_ = dir_.filePath(QStringLiteral("QPL.VCD"));
    platform::db::Connection db(path_, kPassword, platform::db::OpenMode::Create);
    // The MESH column is named "3DS" and is quoted because an SQL identifier cannot start with a
    // digit.
    db.execute(QStringLiteral(
        "CREATE TABLE ALIST (ARTNR TEXT, ARTNRNEU TEXT, KAT TEXT, SORTFELD INTEGER, T1 TEXT, T1E TEXT, T2 TEXT, "
        "T2E TEXT, THUMBIDENT TEXT, KZ TEXT, BREITE REAL);"
        "CREATE TABLE FRONT (ARTNR TEXT, ARTNRNEU TEXT, KAT TEXT, SORTFELD INTEGER, T1 TEXT, T1E TEXT, T2 TEXT, "
        "T2E TEXT, THUMBIDENT TEXT, KZ TEXT, FRONTART TEXT, GLAS TEXT, STRECKART INTEGER);"
        "CREATE TABLE GRIFF (ARTNR TEXT, ARTNRNEU TEXT, KAT TEXT, T1 TEXT, T1E TEXT, T2 TEXT, T2E TEXT, "
        "THUMBIDENT TEXT, KZ TEXT, MAT TEXT, EIGENMAT TEXT);"
        "CREATE TABLE THUMB (IDENT TEXT, THUMB BLOB);"
        "CREATE TABLE TEXTURE (IDENT TEXT, JPG BLOB);"
        "CREATE TABLE MESH (IDENT TEXT, \"3DS\" BLOB);"));
    db.execute(QStringLiteral("BEGIN")); // one commit instead of one per row

    // Adds one ALIST row with BREITE fixed at 60. T2 and T2E are made from T1 and T1E with a "Lang
    // " or "Long " prefix.
    auto article = [&](const QString& artnr, const QString& artnrneu, const QString& kat, int sort, const QString& t1,
                       const QString& t1e, const QString& thumb, const QString& kz) {
        db.execute(QStringLiteral("INSERT INTO ALIST VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 60)"),
                   {artnr, artnrneu, kat, sort, t1, t1e, QStringLiteral("Lang ") + t1, QStringLiteral("Long ") + t1e,
                    thumb, kz});
        // This count is what the empty-text search case compares against.
        ++alistRows_;
    };
    auto thumb = [&](const QString& ident, const QByteArray& blob) {
        db.execute(QStringLiteral("INSERT INTO THUMB VALUES (?, ?)"), {ident, blob});
    };

    // Inserted out of display order on purpose.
    article("U4565B", "U 45 65 B", "U4565", 1, "Unterschrank 1 Schublade", "Base unit 1 drawer", "TU4565B", "");
    // The only U4565 row with a KZ containing "Ü" and no "F".
    article("U4565A", "U 45 65 A", "U4565", 1, "Unterschrank 1 Tür", "Base unit 1 door", "TU4565A", "Ü");
    // TFEHLT has no THUMB row, so this article has no thumbnail to find.
    article("U4565C", "U 45 65 C", "U4565", 0, "Unterschrank Übertiefe", "Base unit extra deep", "TFEHLT", "ÜF");
    // TBROKEN is given the garbage blob below, so its thumbnail fails to decode.
    article("U4565D", "U 45 65 D", "U4565", 2, "Unterschrank neu", "Base unit new", "TBROKEN", "F");
    // The double quote in T1 is what the search for 60" must match.
    article("W60", "W60", "WANGE", 0, "Wange 60\" hoch", "Side panel 60\" high", "TW60", "");
    for (int i = 0; i < 100; ++i) {
        // The number is padded to three digits: i = 5 gives "L005" and i = 99 gives "L099".
        const QString n = QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0'));
        article(n, n, "LANG", i, "Langer Schrank " + n, "Long unit " + n, "T" + n, "");
        // The offset of 10 keeps these hues apart from indices 0 to 4, which are used for the
        // named thumbnails below.
        thumb("T" + n, jpegOf(thumbColour(10 + i)));
    }
    article("A142", "A142", "KATAPL", 0, "Arbeitsplatte Buche", "Worktop beech", "TA142", "");
    article("A542", "A542", "KATAPL", 1, "Arbeitsplatte Lack", "Worktop lacquer", "TA542", "");

    thumb("TU4565A", jpegOf(thumbColour(0)));
    thumb("TU4565B", jpegOf(thumbColour(1)));
    thumb("TW60", jpegOf(thumbColour(2)));
    // The broken thumbnail for U4565D.
    thumb("TBROKEN", kGarbage);
    thumb("TA142", jpegOf(thumbColour(3)));
    // Only F978 gets a thumbnail. TF935 and TF100 have no THUMB row.
    thumb("TF978", jpegOf(thumbColour(4)));

    // Every front gets empty T2, T2E and KZ, FRONTART LOOK, GLAS MILCHGLAS and STRECKART 0.
    const auto front = QStringLiteral("INSERT INTO FRONT VALUES (?, ?, ?, ?, ?, ?, '', '', ?, '', 'LOOK', 'MILCHGLAS', 0)");
    db.execute(front, {"F978", "F978", "KFRONT", 2, "Weiß", "White", "TF978"});
    db.execute(front, {"F935", "F935", "KFRONT", 1, "Birke", "Birch", "TF935"});
    // F100 is in FFRONT, so a KFRONT fill must leave it out.
    db.execute(front, {"F100", "F100", "FFRONT", 1, "Folie weiß", "Foil white", "TF100"});
    db.execute(QStringLiteral("INSERT INTO GRIFF VALUES ('G127s', 'G127s', 'KNOPF', 'Knopf', 'Knob', 'Lang', 'Long', "
                              "'TG127s', '', 'CHROMCUBE', '')"));

    const auto mesh = QStringLiteral("INSERT INTO MESH VALUES (?, ?)");
    // BODEN2 is inserted before BODEN.
    db.execute(mesh, {"BODEN2", meshOf(100)});
    db.execute(mesh, {"BODEN", meshOf(50)});
    db.execute(mesh, {"DECKE", meshOf(30)});
    db.execute(mesh, {"KAPUTT", kGarbage});

    const auto texture = QStringLiteral("INSERT INTO TEXTURE VALUES (?, ?)");
    db.execute(texture, {"GREEN", jpegOf(textureColour("GREEN"))});
    db.execute(texture, {"KAPUTT", kGarbage});
    db.execute(texture, {"RED", jpegOf(textureColour("RED"))});
    // Ends the transaction begun above. Without it the rows would not be committed to the file.
    db.execute(QStringLiteral("COMMIT"));
}

// Built on the first call and then reused by every test. The temporary folder goes away when the
// static is destroyed at program exit.
const TestCatalog& TestCatalog::shared() {
    static const TestCatalog file;
    return file;
}

// Replaces any catalog connection p already had with a new read-only one, then opens the seven
// standing queries on it.
void TestCatalog::openIn(core::Planner& p) const {
    p.catalog = std::make_unique<core::CatalogConnection>();
    auto& c = *p.catalog;
    c.ADOConnection1.open(path_, kPassword, platform::db::OpenMode::ReadOnly);
    for (auto* q : {&c.queryALIST, &c.queryARTIKELINFO, &c.queryMESH, &c.queryTEXTURE, &c.queryTHUMB, &c.queryGRIFF,
                    &c.queryFRONT})
        q->open();
}

// Averages every pixel after converting the image to RGB888.
QColor meanColour(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    long r = 0, g = 0, b = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor c = rgb.pixelColor(x, y);
            r += c.red();
            g += c.green();
            b += c.blue();
        }
    // At least 1, so an empty image gives black instead of dividing by zero.
    const long n = std::max<long>(1, static_cast<long>(rgb.width()) * rgb.height());
    return QColor(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n));
}

// True only when each of the three channels differs by at most tolerance, with the bound included.
bool nearColour(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace catalog::testing
