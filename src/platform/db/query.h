// SQL query with a static cursor; its text is kept line by line.
#pragma once

#include "platform/db/row_set.h"

#include <QStringList>
#include <QVariant>

#include <map>
#include <vector>

namespace platform::db {

class Connection;

// Values belong in bound parameters, never in the text: write
// "SELECT * FROM ALIST WHERE KAT = :kat" and bind("kat", key).
class Query : public RowSet {
  public:
    explicit Query(const Connection& connection, const QString& sql = QString());

    // Replacing the text closes the query; bound parameters stay until
    // clearBindings().
    void setSql(const QString& sql); // split at line breaks
    void setSqlLines(const QStringList& lines);
    const QStringList& sqlLines() const { return lines_; }
    QString sql() const; // lines joined with '\n'
    QString firstLine() const;
    void setFirstLine(const QString& line);

    // Applied at every open/requery. Positions are 1-based; names may carry
    // their prefix (":kat") or not ("kat"). Named bindings that the current
    // text does not use are skipped, so a text can be swapped for one without
    // parameters and back.
    void bind(int position, const QVariant& value);
    void bind(const QString& name, const QVariant& value);
    void clearBindings();

    // Runs the text and fetches all rows; an open query is reopened.
    void open();
    void close();
    // Re-runs the same text with the same bindings; stands on the first row.
    void requery();

    // Blob columns are not held in memory: each is read when the current
    // row's value is asked for, from table by the row's keyField (a unique
    // key, e.g. the primary key), through a bound statement.  Takes effect
    // at the next open.
    void readBlobsPerRow(const QString& table, const QString& keyField);

  protected:
    QVariant cell(int column) const override;
    bool keepsColumn(const ColumnInfo& info) const override;

  private:
    const Connection* connection_;
    QStringList lines_;
    std::map<int, QVariant> positional_;
    std::vector<std::pair<QString, QVariant>> named_;
    void bindTo(Statement& statement) const;
    // The query's text with the left-out blob columns selected as NULL;
    // empty when nothing is left out or the text cannot be wrapped.
    QString sqlWithoutBlobs(const Statement& described) const;

    QString blobTable_, blobKey_;
    // The blob read last: row index and column with its value.
    mutable int cachedRow_ = -1, cachedColumn_ = -1;
    mutable QVariant cachedBlob_;
};

} // namespace platform::db
