// In-memory recordset: named, typed columns and rows with an edit status,
// independent of any database. This is what ADTG files are read into and
// written from.
//
// Building a plan table (the usual case):
//
//     Recordset pos;
//     pos.columns = {Column::integer("POS"), Column::text("IDENT", 50), Column::number("BREITE")};
//     Row& row = pos.appendRow();
//     row.values[0] = std::int64_t{1};
//     row.values[1] = QString("ARTIKEL_1001");
//     row.values[2] = 60.0;
//
// Column types for Jet field types. The helpers declare a column the way
// ADO declares a field of a recordset it holds itself (flags WRITE and
// ISNULLABLE, ISFIXEDLENGTH for fixed-size types, ISLONG for long data;
// precision and scale 0). ADO writes exactly these bytes for such
// recordsets and reads them back unchanged. The type codes are those ADO
// uses for the Jet field types:
//
//     Jet field          helper               DBTYPE  MaxLength   flags
//     TEXT(n)            Column::text(n)      WSTR    n (chars)   0x24
//     MEMO               Column::memo()       WSTR    536870910   0xA4
//     Double  (number)   Column::number()     R8      8           0x34
//     Long    (integer)  Column::integer()    I4      4           0x34
//     Yes/No  (boolean)  Column::boolean()    BOOL    2           0x34
//     Integer            make(.., I2)         I2      2           0x34
//     Single             make(.., R4)         R4      4           0x34
//     Byte               make(.., UI1)        UI1     1           0x34
//     Currency           make(.., Currency)   CY      8           0x34
//     Date/Time          make(.., Date)       DATE    8           0x34
//
// A non-nullable column drops ISNULLABLE (0x20). Jet 4.0 keeps text as
// Unicode, so TEXT and MEMO are WSTR, never STR. Values longer than
// MaxLength are refused when saving. A fixed-length text column
// (ISFIXEDLENGTH) should stay within 127 characters: for longer ones the
// length-prefix rule is unconfirmed.
#pragma once

#include "platform/adtg/value.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace platform::adtg {

// OLE DB type codes as stored in column descriptors.
enum class DataType : std::uint16_t {
    I2 = 0x02,
    I4 = 0x03,
    R4 = 0x04,
    R8 = 0x05,
    Currency = 0x06,
    Date = 0x07,  // OLE automation date (double)
    Error = 0x0A,
    Bool = 0x0B,
    Variant = 0x0C,
    Decimal = 0x0E,
    I1 = 0x10,
    UI1 = 0x11,
    UI2 = 0x12,
    UI4 = 0x13,
    I8 = 0x14,
    UI8 = 0x15,
    FileTime = 0x40,
    Guid = 0x48,
    Bytes = 0x80,
    Str = 0x81,   // single-byte text in a Windows code page
    WStr = 0x82,  // UTF-16 text
    Numeric = 0x83,
    DbDate = 0x85,
    DbTime = 0x86,
    DbTimeStamp = 0x87,
};

// Short DBTYPE name, e.g. "WSTR", "I4", "DBTIMESTAMP"; "0x..." for codes not listed above.
QString typeName(DataType type);

// DBCOLUMNFLAGS bits of a column.
namespace ColumnFlag {
inline constexpr std::uint32_t MayDefer = 0x0002;
inline constexpr std::uint32_t Write = 0x0004;
inline constexpr std::uint32_t WriteUnknown = 0x0008;
inline constexpr std::uint32_t FixedLength = 0x0010;
inline constexpr std::uint32_t Nullable = 0x0020;
inline constexpr std::uint32_t MaybeNull = 0x0040;
inline constexpr std::uint32_t Long = 0x0080;
inline constexpr std::uint32_t RowId = 0x0100;
inline constexpr std::uint32_t RowVersion = 0x0200;
inline constexpr std::uint32_t CacheDeferred = 0x1000;
inline constexpr std::uint32_t Chapter = 0x2000;
inline constexpr std::uint32_t ScaleIsNegative = 0x4000;
inline constexpr std::uint32_t KeyColumn = 0x8000;
}  // namespace ColumnFlag

struct Column {
    QString name;
    DataType type = DataType::WStr;
    std::uint32_t maxLength = 0;  // bytes; characters for WSTR; 0xFFFFFFFF = unlimited
    std::uint32_t precision = 0;
    std::int32_t scale = 0;
    std::uint32_t flags = 0;  // ColumnFlag bits
    bool autoIncrement = false;
    bool visible = true;  // false: a hidden column the provider added

    // Cells of this column may be NULL (ISNULLABLE or MAYBENULL).
    bool isNullable() const { return (flags & (ColumnFlag::Nullable | ColumnFlag::MaybeNull)) != 0; }

    // A column of any type declared the way ADO declares its own fields.
    // maxLength counts bytes (characters for WSTR) of text and binary
    // columns; fixed-size types always get their natural size.
    static Column make(QString name, DataType type, std::uint32_t maxLength = 0, bool nullable = true);
    // Jet field types (see the table at the top of this file).
    static Column text(QString name, std::uint32_t maxLength = 255, bool nullable = true);
    static Column memo(QString name, bool nullable = true);
    static Column number(QString name, bool nullable = true);
    static Column integer(QString name, bool nullable = true);
    static Column boolean(QString name, bool nullable = true);

    friend bool operator==(const Column&, const Column&) = default;
};

enum class RowStatus { Unchanged, Inserted, Changed, Deleted };

struct Row {
    RowStatus status = RowStatus::Unchanged;
    std::vector<Value> values;    // one per column; for a changed row its current values
    std::vector<Value> original;  // changed rows only: the values before the change

    friend bool operator==(const Row&, const Row&) = default;
};

struct Recordset {
    std::vector<Column> columns;
    std::vector<Row> rows;  // in file order; deleted rows are kept

    // Index of the column with this name (case-insensitive), -1 if there is none.
    int columnIndex(QStringView name) const;
    // Appends a row with one NULL value per column and returns it.
    Row& appendRow(RowStatus status = RowStatus::Unchanged);

    friend bool operator==(const Recordset&, const Recordset&) = default;
};

}  // namespace platform::adtg
