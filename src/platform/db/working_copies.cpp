// TEMP copies of tables: the layout comes from the database's own schema.
#include "platform/db/working_copies.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/identifier.h"
#include "platform/db/statement.h"

#include <QRegularExpression>

namespace platform::db {

namespace {

// Declared types are words with sizes, such as TEXT, LONG TEXT or
// DECIMAL(10,2); anything beyond that is left out rather than pasted into
// SQL.
bool isPlainType(const QString& type) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_ (),]*$"));
    return plain.match(type).hasMatch();
}

} // namespace

void makeWorkingCopies(Connection& connection, const QStringList& tables) {
    for (const QString& table : tables) {
        const QString name = checkedIdentifier(table);
        QStringList columns;
        int keyColumns = 0, integerKey = -1;
        Statement info(connection, QStringLiteral("PRAGMA main.table_info(%1)").arg(name));
        while (info.step()) {
            QString column = quoteIdentifier(info.columnValue(1).toString());
            const QString type = info.columnValue(2).toString();
            if (isPlainType(type))
                column += QLatin1Char(' ') + type;
            if (info.columnValue(5).toInt() > 0) {
                ++keyColumns;
                if (type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                    integerKey = static_cast<int>(columns.size());
            }
            columns << column;
        }
        if (columns.isEmpty())
            throw DbError(DbError::Kind::Other, QStringLiteral("no such table: %1").arg(table), 1);
        // A single INTEGER key is the row id; the copy keeps it so.
        if (keyColumns == 1 && integerKey >= 0)
            columns[integerKey] += QStringLiteral(" PRIMARY KEY");
        connection.execute(
            QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(name, columns.join(QLatin1String(", "))));
        connection.execute(QStringLiteral("INSERT INTO temp.%1 SELECT * FROM main.%1").arg(name));
    }
}

} // namespace platform::db
