// Plan pair reading and checking.
#include "plans/opening/plan_reading.h"

#include "catalog/catalog_access.h"
#include "editing/property_panel.h"
#include "plans/plan_files.h"
#include "plans/plan_records.h"
#include "platform/adtg/adtg.h"
#include "platform/db/db_error.h"
#include "platform/tablefile/table_file.h"
#include "room/room_generation.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace plans {

using platform::adtg::DataType;
using platform::adtg::Recordset;
using platform::db::FieldKind;

namespace {

// Positions, pivots and lamp lie well inside this; angles are kept within
// -180..180 by the scene.
constexpr double kMaxCoordinate = 99999, kMaxAngle = 3600;

// Only the two string types count as text, so a text layout field stored in any number column
// fails checkColumns with a type message.
bool isTextType(DataType t) {
    return t == DataType::WStr || t == DataType::Str;
}

bool isNumberType(DataType t) {
    switch (t) {
    case DataType::I1: case DataType::I2: case DataType::I4: case DataType::I8:
    case DataType::UI1: case DataType::UI2: case DataType::UI4: case DataType::UI8:
    case DataType::R4: case DataType::R8: case DataType::Currency: case DataType::Decimal:
    case DataType::Numeric: case DataType::Bool:
        return true;
    default:
        return false;
    }
}

// Only the mismatch message uses this type name: WSTR for Text, I4 for Integer, and R8 for every
// other kind.
QString expectedType(FieldKind kind) {
    return kind == FieldKind::Text ? QStringLiteral("WSTR") : kind == FieldKind::Integer ? QStringLiteral("I4")
                                                                                        : QStringLiteral("R8");
}

// Rows with Deleted status are skipped, so the header is the first live row. A recordset without
// one gives nullptr, which headerValues reports as a missing header.
const platform::adtg::Row* firstRow(const Recordset& rs) {
    for (const auto& row : rs.rows)
        if (row.status != platform::adtg::RowStatus::Deleted)
            return &row;
    return nullptr;
}

// The name must match exactly, case included, one of the entries of optionalHeaderFields.
bool isOptional(const QString& field) {
    for (const auto& o : optionalHeaderFields())
        if (field == QLatin1String(o.field))
            return true;
    return false;
}

// Reads one file into its spare table; a message on failure.
QString readInto(core::Planner& p, platform::db::Table& table, const QString& path, Recordset& out) {
    // A missing path and a path that is not a regular file each get their own message before the
    // loader runs.
    const QFileInfo info(path);
    if (!info.exists())
        return p.text(QStringLiteral("Die Datei fehlt."), QStringLiteral("The file is missing."));
    if (!info.isFile())
        return p.text(QStringLiteral("Das ist keine Datei."), QStringLiteral("This is not a file."));
    // A format error from the loader becomes the damaged-file message with its detail. A database
    // error passes its own text unchanged. An empty return means out now holds the file's records.
    try {
        out = platform::tablefile::loadTable(p.db().ADOConnection1, table, path);
    } catch (const platform::adtg::AdtgError& e) {
        return p.text(QStringLiteral("Die Datei ist beschädigt oder keine Planungsdatei (%1)."),
                      QStringLiteral("The file is damaged or no plan file (%1)."))
            .arg(QString::fromUtf8(e.what()));
    } catch (const platform::db::DbError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Every field of the layout is there with a fitting type (the optional
// header fields may be missing).
QString checkColumns(core::Planner& p, const Recordset& rs, const std::vector<PlanField>& fields,
                     bool header) {
    // The fields are checked in layout order and the loop stops at the first fault, so each file
    // reports only one. Only when header is true may an optional field be missing.
    for (const PlanField& f : fields) {
        const QString name = QString::fromLatin1(f.name);
        const int i = rs.columnIndex(name);
        if (i < 0) {
            if (header && isOptional(name))
                continue;
            return p.text(QStringLiteral("Das Feld %1 fehlt."), QStringLiteral("The field %1 is missing.")).arg(name);
        }
        const DataType type = rs.columns[static_cast<size_t>(i)].type;
        // Integer and real fields both accept any number type; an R8 column for an Integer field
        // passes, but a WSTR column for it does not.
        const bool fits = f.kind == FieldKind::Text ? isTextType(type) : isNumberType(type);
        if (!fits)
            return p.text(QStringLiteral("Das Feld %1 hat den Typ %2 statt %3."),
                          QStringLiteral("The field %1 has the type %2 instead of %3."))
                .arg(name, platform::adtg::typeName(type), expectedType(f.kind));
    }
    return {};
}

// A null value reads as empty text and is shown as NULL in the message.
QString invalidValue(core::Planner& p, const QString& field, const QString& value) {
    return p.text(QStringLiteral("Das Feld %1 enthält den ungültigen Wert %2."),
                  QStringLiteral("The field %1 holds the invalid value %2."))
        .arg(field, value.isEmpty() ? QStringLiteral("NULL") : value);
}

// The numbers of the header: the room within the sizes the room can have,
// everything else finite and within reach.  SCENESCALE is carried along and
// may be empty.
QString checkHeaderNumber(core::Planner& p, const QString& field, const platform::adtg::Value& v) {
    // SCENESCALE is the only header number that may be null; a null in any other numeric field
    // fails the check below.
    if (field == QLatin1String("SCENESCALE") && platform::adtg::isNull(v))
        return {};
    const double d = platform::adtg::toDouble(v);
    // A null value or a NaN or infinite value fails before any range is tried.
    bool ok = !platform::adtg::isNull(v) && std::isfinite(d);
    if (ok) {
        // The range follows the field name. RAUMBREITE 300 passes only within
        // room::kMinWidth..kMaxWidth. A name ending in ANGLE holding -190 passes, because 190 <=
        // 3600. Every other number must lie within -99999..99999.
        if (field == QLatin1String("RAUMBREITE") || field == QLatin1String("RAUMTIEFE"))
            ok = d >= room::kMinWidth && d <= room::kMaxWidth;
        else if (field == QLatin1String("RAUMHOEHE"))
            ok = d >= room::kMinHeight && d <= room::kMaxHeight;
        else if (field == QLatin1String("ALPHABAR"))
            ok = d >= 0 && d <= 256;
        else if (field.endsWith(QLatin1String("ANGLE")))
            ok = std::abs(d) <= kMaxAngle;
        else
            ok = std::abs(d) <= kMaxCoordinate;
    }
    return ok ? QString() : invalidValue(p, field, platform::adtg::toText(v));
}

// The path is shown with the platform's separators above the fault, so the user sees which of the
// two files failed.
QString fileProblem(core::Planner& p, const QString& file, const QString& what) {
    return p.text(QStringLiteral("Die Planung kann nicht geöffnet werden.\n%1:\n%2"),
                  QStringLiteral("The planning cannot be opened.\n%1:\n%2"))
        .arg(QDir::toNativeSeparators(file), what);
}

// The column is looked up by name and must be present. isNumber turns false for a null or
// non-finite value, and the returned double is then not used by the callers.
double cell(const Recordset& rs, const platform::adtg::Row& row, const char* field, bool* isNumber) {
    const platform::adtg::Value& v = row.values[static_cast<size_t>(rs.columnIndex(QString::fromLatin1(field)))];
    const double d = platform::adtg::toDouble(v);
    *isNumber = !platform::adtg::isNull(v) && std::isfinite(d);
    return d;
}

} // namespace

// The list is built once, on the first call. checkColumns uses it to accept missing fields, and
// headerValues uses it for the default values.
const std::vector<OptionalHeaderField>& optionalHeaderFields() {
    static const std::vector<OptionalHeaderField> fields = {{"RAUMHOEHE", 250.0},
                                                            {"PULT", QStringLiteral("P142")},
                                                            {"ORLA", QStringLiteral("LG08")},
                                                            {"KAMBROSCREEN", QStringLiteral("LS24")},
                                                            {"FLIESE", QStringLiteral("T100")}};
    return fields;
}

// Every value is taken from the first live row of pair.kopf and appended to pair.header in layout
// order.
QString headerValues(core::Planner& p, PlanPair& pair) {
    QString problem;
    const platform::adtg::Row* row = firstRow(pair.kopf);
    if (!row)
        return p.text(QStringLiteral("Die Datei enthält keinen Planungskopf."),
                      QStringLiteral("The file holds no planning header."));
    {
        for (const PlanField& f : kopfFields()) {
            const QString name = QString::fromLatin1(f.name);
            const int i = pair.kopf.columnIndex(name);
            // A layout field missing from the file gets its default appended when it is optional.
            // Once checkColumns has passed, as in readPlanPair, only optional fields can be
            // missing.
            if (i < 0) {
                for (const auto& o : optionalHeaderFields())
                    if (name == QLatin1String(o.field))
                        pair.header.emplace_back(name, o.value);
                continue;
            }
            const platform::adtg::Value& v = row->values[static_cast<size_t>(i)];
            // Only numeric fields are range-checked. The first bad value stops the loop and leaves
            // pair.header holding the fields before it.
            if (f.kind != FieldKind::Text) {
                problem = checkHeaderNumber(p, name, v);
                if (!problem.isEmpty())
                    break;
            }
            // A null value stays an empty QVariant. Text becomes QString, Integer becomes
            // qlonglong, and every other kind becomes double.
            pair.header.emplace_back(name, platform::adtg::isNull(v) ? QVariant()
                                           : f.kind == FieldKind::Text ? QVariant(platform::adtg::toText(v))
                                           : f.kind == FieldKind::Integer
                                               ? QVariant(static_cast<qlonglong>(platform::adtg::toInt(v)))
                                               : QVariant(platform::adtg::toDouble(v)));
        }
    }
    return problem;
}

// The header file is read and checked completely before the positions file is touched. The first
// failure ends the call, and error names the file it came from.
std::optional<PlanPair> readPlanPair(core::Planner& p, const QString& headerFile, QString& error) {
    PlanPair pair;
    pair.headerFile = headerFile;
    pair.positionsFile = positionsFileName(headerFile);
    auto& c = p.db();

    // Each step runs only while problem is still empty: load, then columns, then header values.
    QString problem = readInto(p, c.tableKOPFTEMP, pair.headerFile, pair.kopf);
    if (problem.isEmpty())
        problem = checkColumns(p, pair.kopf, kopfFields(), true);
    if (problem.isEmpty())
        problem = headerValues(p, pair);
    if (!problem.isEmpty()) {
        error = fileProblem(p, pair.headerFile, problem);
        return std::nullopt;
    }

    // Position rows are not value-checked here; positionRowProblem checks them one by one later.
    problem = readInto(p, c.tablePOSTEMP, pair.positionsFile, pair.pos);
    if (problem.isEmpty())
        problem = checkColumns(p, pair.pos, posFields(), false);
    if (!problem.isEmpty()) {
        error = fileProblem(p, pair.positionsFile, problem);
        return std::nullopt;
    }
    return pair;
}

QString positionRowProblem(core::Planner& p, const Recordset& pos, const platform::adtg::Row& row,
                           QStringList& seen) {
    const auto text = [&](const char* field) {
        return platform::adtg::toText(row.values[static_cast<size_t>(pos.columnIndex(QString::fromLatin1(field)))]);
    };
    // Every message names the row by IDENT, or by ARTNR when IDENT is empty.
    const QString IDENT = text("IDENT"), ARTNR = text("ARTNR");
    const QString shown = IDENT.isEmpty() ? ARTNR : IDENT;
    const auto problem = [&](const QString& german, const QString& english) {
        return p.text(german, english).arg(shown);
    };
    // The checks run in order: name, duplicate, catalog, placement, sizes. The name passes only if
    // ARTNR is not empty, IDENT starts with ARTIKEL_ and catalog::articleNumberOf(IDENT) equals
    // ARTNR.
    if (ARTNR.isEmpty() || !IDENT.startsWith(QLatin1String("ARTIKEL_")) || catalog::articleNumberOf(IDENT) != ARTNR)
        return problem(QStringLiteral("%1: keine gültige Artikelbezeichnung"), QStringLiteral("%1: no valid article name"));
    if (seen.contains(IDENT))
        return problem(QStringLiteral("%1: doppelt vorhanden"), QStringLiteral("%1: found twice"));
    auto& info = p.db().queryARTIKELINFO;
    // locate moves queryARTIKELINFO to this article, and the size check below reads its catalog
    // sizes from that current record.
    if (!info.locate(QStringLiteral("ARTNR"), ARTNR))
        return problem(QStringLiteral("%1: Artikel nicht mehr im Katalog"), QStringLiteral("%1: article no longer in the catalog"));

    bool isNumber = false;
    // Placement: within the ranges of the property panel.
    const std::pair<const char*, const char*> placement[] = {
        {"X", "editXPOS"}, {"Y", "editYPOS"}, {"Z", "editZPOS"}, {"WINKEL", "editROLLANGLE"}};
    // X, Y, Z and WINKEL must each be a number within the range of the property panel control
    // paired with it.
    for (const auto& [field, control] : placement) {
        const double v = cell(pos, row, field, &isNumber);
        const editing::EditRange* range = editing::propertyEditRange(QString::fromLatin1(control));
        if (!isNumber || v < range->minimum || v > range->maximum)
            return problem(QStringLiteral("%1: ungültige Position"), QStringLiteral("%1: invalid position"));
    }
    // Sizes: what the panel can set, or the catalog size itself.
    const std::pair<const char*, const char*> sizes[] = {
        {"BREITE", "editBREITE"}, {"TIEFE", "editTIEFE"}, {"HOEHE", "editHOEHE"}};
    for (const auto& [field, control] : sizes) {
        const double v = cell(pos, row, field, &isNumber);
        const editing::EditRange* range = editing::propertyEditRange(QString::fromLatin1(control));
        // A size that equals the catalog value exactly is accepted even outside the panel's range.
        // A BREITE of 300 beyond the editBREITE maximum still passes when the catalog's BREITE is
        // 300.
        const bool catalogSize = isNumber && v == info.asDouble(QLatin1String(field));
        if (!isNumber || (!catalogSize && (v < range->minimum || v > range->maximum)))
            return problem(QStringLiteral("%1: ungültige Größe"), QStringLiteral("%1: invalid size"));
    }
    // IDENT is recorded only after every check has passed, so a rejected row does not mark a later
    // row with the same IDENT as a duplicate.
    seen << IDENT;
    return {};
}

} // namespace plans
