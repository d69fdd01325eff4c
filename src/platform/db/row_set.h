// Static in-memory cursor shared by Query and Table.
#pragma once

#include "platform/db/column_info.h"

#include <QByteArray>
#include <QFlags>
#include <QHash>
#include <QString>
#include <QVariant>

#include <vector>

namespace platform::db {

class Statement;

enum class LocateOption {
    Exact = 0x0,           // whole value equal (default)
    Prefix = 0x1,          // field text begins with the value
    CaseInsensitive = 0x2, // compare text ignoring case
};
Q_DECLARE_FLAGS(LocateOptions, LocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(LocateOptions)

// All rows are fetched when the cursor opens (a static cursor), so later
// changes in the database are seen only after requery/refresh.
//
// Cursor rules: after opening the cursor stands on the first row. eof() turns
// true when next() is called on the last row, bof() when prior() is called on
// the first row; the cursor then keeps standing on that edge row. Both are
// true for an empty result. Any successful positioning clears them.
// Field reads on an empty result give null values; unknown field names and a
// closed cursor throw DbError.
class RowSet {
  public:
    virtual ~RowSet() = default;

    bool isOpen() const { return open_; }

    const std::vector<ColumnInfo>& columns() const { return columns_; }
    int fieldCount() const { return static_cast<int>(columns_.size()); }
    // Case-insensitive; -1 when there is no such field.
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    const ColumnInfo& column(const QString& name) const;

    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    // 1-based number of the current row; 0 when there is none.
    int recNo() const;
    // Stands on row recNo (1-based); false and no move when out of range.
    bool moveTo(int recNo);

    void first();
    void next();
    void prior();
    void last();
    bool eof() const;
    bool bof() const;

    // First row in cursor order whose field matches the value. Stands on it
    // and returns true; returns false and stays put when none matches.
    // Exact: numbers compare numerically with numbers, everything else as
    // text; a null value matches only null fields. Prefix: text begins with.
    bool locate(const QString& field, const QVariant& value, LocateOptions options = LocateOption::Exact);

    QVariant value(const QString& field) const;
    QString asText(const QString& field) const;
    qint64 asInt(const QString& field) const;
    double asDouble(const QString& field) const;
    bool asBool(const QString& field) const;
    QByteArray asBlob(const QString& field) const;
    bool isNull(const QString& field) const;

  protected:
    using Row = std::vector<QVariant>;

    // Fetches every row of a freshly bound statement. With hiddenRowId the
    // first result column is the rowid and is kept apart from the fields.
    void load(Statement& statement, bool hiddenRowId) { load(statement, statement, hiddenRowId); }
    // The same with the fields (names, declared types) taken from `described`
    // and the values from `rows`, a statement with the same result columns.
    void load(Statement& described, Statement& rows, bool hiddenRowId);
    void clear();

    void requireOpen() const;
    int requireField(const QString& name) const;
    // Value the cursor shows for the current row; Table overrides it while editing.
    virtual QVariant cell(int column) const;
    // Whether load() keeps the column's values in memory; a column left out
    // holds nulls there and its reader (cell()) fetches them itself.
    virtual bool keepsColumn(const ColumnInfo&) const { return true; }
    // The value load() stored for the current row (null for a left-out column).
    QVariant storedCell(int column) const;
    // Called before every navigation; Table posts pending edits there.
    virtual void beforeMove() {}

    bool open_ = false;
    std::vector<ColumnInfo> columns_;
    QHash<QString, int> fieldByLowerName_;
    std::vector<Row> rows_;
    std::vector<qint64> rowIds_; // filled only with hiddenRowId
    int current_ = -1;           // index into rows_, -1 when empty
    bool eof_ = true;
    bool bof_ = true;
};

} // namespace platform::db
