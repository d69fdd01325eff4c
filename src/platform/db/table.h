// Whole database table in rowid order, with append / edit / delete / post.
#pragma once

#include "platform/db/row_set.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace platform::db {

class Connection;

class Table : public RowSet {
  public:
    enum class State { Browse, Edit, Insert };

    // tableName must be a plain identifier (letters, digits, '_').
    Table(const Connection& connection, const QString& tableName);

    QString tableName() const { return name_; }

    void open();    // reads all rows, ordered by rowid
    void close();   // drops pending edits
    void refresh(); // re-reads, keeping the row number where possible

    State state() const { return state_; }

    // Starts a new row (all fields NULL until written); posting inserts it
    // and the cursor then stands on it at the end.
    void append();
    // Starts editing the current row. Throws on an empty table.
    void edit();
    // Field writes are only allowed in Edit or Insert state.
    void setValue(const QString& field, const QVariant& value);
    // Writes the pending row with bound parameters and reloads it (defaults,
    // type affinity). On failure the edit stays pending.
    void post();
    // Drops the pending row; after append the cursor returns to where it was.
    void cancel();
    // Deletes the current row; the cursor then stands on the row that
    // followed it (or on the new last row with eof() set).
    void deleteCurrent();

  protected:
    QVariant cell(int column) const override;
    // Moving away from a pending edit posts it first.
    void beforeMove() override;

  private:
    void requireEditing(const char* what) const;
    Row reloadRow(qint64 rowId) const;

    const Connection* connection_;
    QString name_;
    QString quotedName_;
    int rowIdAliasColumn_ = -1; // an INTEGER PRIMARY KEY column, if any
    State state_ = State::Browse;
    Row buffer_;
    std::vector<bool> modified_;
};

} // namespace platform::db
