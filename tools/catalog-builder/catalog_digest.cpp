// SHA-256 over all tables in schema order, rows in rowid order.
#include "catalog_digest.h"

#include "catalog_schema.h"

#include "platform/db/connection.h"
#include "platform/db/statement.h"

#include <QCryptographicHash>

namespace catalog_builder {

// Hashes every table from catalogTables() in that order, so two files give the same hex string
// only if each table holds the same rows with the same values in the same rowid order.
QString catalogDigest(const QString& path, const QString& password) {
    platform::db::Connection db(path, password, platform::db::OpenMode::ReadOnly);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const TableDef& t : catalogTables()) {
        // Hashing the table name as well marks where one table's values end and the next table's
        // begin.
        hash.addData(QByteArray(t.name));
        platform::db::Statement st(db, QString("SELECT * FROM \"%1\" ORDER BY rowid").arg(t.name));
        while (st.step())
            for (int i = 0; i < st.columnCount(); ++i) {
                QVariant v = st.columnValue(i);
                QByteArray bytes =
                    v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
                // Each value is prefixed by its byte length and ':', so the values "ab","c" and
                // "a","bc" hash differently; values that are not blobs, numbers included, are
                // hashed as their UTF-8 text.
                hash.addData(QByteArray::number(bytes.size()) + ':');
                hash.addData(bytes);
            }
    }
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace catalog_builder
