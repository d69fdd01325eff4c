// Table: loads a whole table and writes single-row changes back with bindings.
#include "platform/db/table.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/identifier.h"
#include "platform/db/statement.h"

#include <QStringList>

namespace platform::db {

// quotedName_ holds checkedIdentifier's result and is the only form of the table name pasted into
// SQL below; name_ is kept for messages.
Table::Table(const Connection& connection, const QString& tableName)
    : connection_(&connection), name_(tableName), quotedName_(checkedIdentifier(tableName)) {}

void Table::open() {
    close();
    // _rowid_ is selected first so each loaded row carries the id that later UPDATE and DELETE
    // statements target.
    Statement statement(*connection_,
                        QStringLiteral("SELECT _rowid_, * FROM %1 ORDER BY _rowid_").arg(quotedName_));
    load(statement, true);

    // An INTEGER PRIMARY KEY column is the rowid itself; editing it moves the row.
    Statement info(*connection_, QStringLiteral("PRAGMA table_info(%1)").arg(quotedName_));
    int keyColumns = 0;
    QString keyName;
    QString keyType;
    while (info.step()) {
        // table_info columns are cid, name, type, notnull, dflt_value and pk; pk is non-zero for
        // each column of the primary key.
        if (info.columnValue(5).toInt() > 0) {
            ++keyColumns;
            keyName = info.columnValue(1).toString();
            keyType = info.columnValue(2).toString();
        }
    }
    rowIdAliasColumn_ = -1;
    // Only a single-column key declared exactly INTEGER aliases the rowid. "id INTEGER PRIMARY
    // KEY" qualifies, while "id INT PRIMARY KEY" or a two-column key leaves -1.
    if (keyColumns == 1 && keyType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
        rowIdAliasColumn_ = fieldIndex(keyName);
}

void Table::close() {
    state_ = State::Browse;
    buffer_.clear();
    modified_.clear();
    clear();
}

void Table::refresh() {
    // A closed table keeps 0, so no move is attempted. If moveTo(keep) fails after re-reading, for
    // example because the table shrank, the cursor goes to the last row.
    const int keep = isOpen() ? recNo() : 0;
    open();
    if (keep > 0 && !moveTo(keep))
        last();
}

void Table::requireEditing(const char* what) const {
    requireOpen();
    if (state_ == State::Browse)
        throw DbError(
            DbError::Kind::Other,
            QStringLiteral("%1: table %2 is not in edit or append state").arg(QLatin1String(what), name_));
}

void Table::append() {
    requireOpen();
    // A pending edit is posted before the new row starts, so a failing post throws before the
    // state changes to Insert.
    beforeMove();
    // Fields start as invalid QVariants; only those written through setValue reach the INSERT.
    buffer_.assign(columns_.size(), QVariant());
    modified_.assign(columns_.size(), false);
    state_ = State::Insert;
}

void Table::edit() {
    requireOpen();
    // Calling edit while already editing or appending keeps the pending buffer as it is.
    if (state_ != State::Browse)
        return;
    if (current_ < 0)
        throw DbError(DbError::Kind::Other, QStringLiteral("Table %1 has no current row to edit").arg(name_));
    buffer_ = rows_[static_cast<size_t>(current_)];
    modified_.assign(columns_.size(), false);
    state_ = State::Edit;
}

void Table::setValue(const QString& field, const QVariant& value) {
    requireEditing("Writing a field");
    const int column = requireField(field);
    buffer_[static_cast<size_t>(column)] = value;
    modified_[static_cast<size_t>(column)] = true;
}

Table::Row Table::reloadRow(qint64 rowId) const {
    Statement statement(*connection_, QStringLiteral("SELECT * FROM %1 WHERE _rowid_ = ?").arg(quotedName_));
    statement.bindInt(1, rowId);
    if (!statement.step())
        throw DbError(DbError::Kind::Other,
                      QStringLiteral("Row %1 of %2 vanished after writing").arg(rowId).arg(name_));
    Row row;
    for (int c = 0; c < statement.columnCount(); ++c)
        row.push_back(statement.columnValue(c));
    return row;
}

void Table::post() {
    requireEditing("Post");
    QStringList names;
    std::vector<QVariant> values;
    for (size_t c = 0; c < columns_.size(); ++c) {
        if (modified_[c]) {
            names.append(quoteIdentifier(columns_[c].name));
            values.push_back(buffer_[c]);
        }
    }

    if (state_ == State::Insert) {
        QString sql;
        if (names.isEmpty()) {
            // An append with no written fields inserts a row made only of column defaults.
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedName_);
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks.append(QStringLiteral("?"));
            // Example: two written fields give two quoted column names and VALUES (?, ?), bound
            // below in the same order as names.
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quotedName_, names.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
        }
        Statement statement(*connection_, sql);
        for (size_t i = 0; i < values.size(); ++i)
            statement.bind(static_cast<int>(i) + 1, values[i]);
        statement.execute();
        const qint64 rowId = connection_->lastInsertRowId();
        rows_.push_back(reloadRow(rowId));
        rowIds_.push_back(rowId);
        current_ = static_cast<int>(rows_.size()) - 1;
    } else {
        const qint64 oldRowId = rowIds_[static_cast<size_t>(current_)];
        // An edit with no written fields issues no SQL and just returns to Browse.
        if (!names.isEmpty()) {
            QStringList assignments;
            for (const QString& name : names)
                assignments.append(name + QStringLiteral(" = ?"));
            Statement statement(*connection_, QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_ = ?")
                                                  .arg(quotedName_, assignments.join(QLatin1String(", "))));
            int position = 1;
            for (const QVariant& v : values)
                statement.bind(position++, v);
            // The rowid placeholder follows the assignments; with two changed fields it is
            // position 3.
            statement.bindInt(position, oldRowId);
            statement.execute();
            qint64 newRowId = oldRowId;
            // Writing the rowid-alias column moves the row to the written id, so the reload and
            // rowIds_ must use the new one.
            if (rowIdAliasColumn_ >= 0 && modified_[static_cast<size_t>(rowIdAliasColumn_)])
                newRowId = buffer_[static_cast<size_t>(rowIdAliasColumn_)].toLongLong();
            rows_[static_cast<size_t>(current_)] = reloadRow(newRowId);
            rowIds_[static_cast<size_t>(current_)] = newRowId;
        }
    }
    state_ = State::Browse;
    buffer_.clear();
    modified_.clear();
    // eof_ and bof_ are cleared because the cursor now stands on a real row.
    eof_ = false;
    bof_ = false;
}

void Table::cancel() {
    state_ = State::Browse;
    buffer_.clear();
    modified_.clear();
}

void Table::deleteCurrent() {
    requireOpen();
    // An appended row that was never posted exists only in memory, so deleting it just discards
    // it.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    // A pending edit of the current row is dropped, not posted, before the row is deleted.
    cancel();
    if (current_ < 0)
        throw DbError(DbError::Kind::Other,
                      QStringLiteral("Table %1 has no current row to delete").arg(name_));

    Statement statement(*connection_, QStringLiteral("DELETE FROM %1 WHERE _rowid_ = ?").arg(quotedName_));
    statement.bindInt(1, rowIds_[static_cast<size_t>(current_)]);
    statement.execute();

    // Example: with rows at indexes 0..2, deleting index 1 leaves current_ at 1, which is now the
    // former index 2. Deleting index 2 moves current_ to 1 and sets eof.
    rows_.erase(rows_.begin() + current_);
    rowIds_.erase(rowIds_.begin() + current_);
    const int count = static_cast<int>(rows_.size());
    if (count == 0) {
        current_ = -1;
        eof_ = bof_ = true;
    } else if (current_ >= count) {
        current_ = count - 1;
        eof_ = true;
        bof_ = false;
    } else {
        eof_ = bof_ = false;
    }
}

QVariant Table::cell(int column) const {
    // While editing or appending, readers see the buffered values, including changes not yet
    // posted.
    if (state_ != State::Browse)
        return buffer_[static_cast<size_t>(column)];
    return RowSet::cell(column);
}

void Table::beforeMove() {
    if (state_ != State::Browse)
        post();
}

} // namespace platform::db
