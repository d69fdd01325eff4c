// Loading and saving ADTG files: byte-level work is done by the TableGram
// reader and writer; this adds file access and the safe replace on save.
#include "platform/adtg/adtg.h"

#include "platform/adtg/file_replace.h"
#include "platform/adtg/tablegram_reader.h"
#include "platform/adtg/tablegram_writer.h"

#include <QFile>

namespace platform::adtg {

Recordset load(const QByteArray& tablegram, int codePage) {
    return readTablegram(tablegram, codePage);
}

Recordset loadFile(const QString& path, int codePage) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AdtgError(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()).toStdString());
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw AdtgError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()).toStdString());
    try {
        return readTablegram(data, codePage);
    } catch (const AdtgError& error) {
        throw AdtgError(QStringLiteral("%1: %2").arg(path, QString::fromStdString(error.what())).toStdString());
    }
}

QByteArray save(const Recordset& table, int codePage) {
    return writeTablegram(table, codePage);
}

void saveFile(const Recordset& table, const QString& path, int codePage) {
    const QString error = replaceFiles({{path, writeTablegram(table, codePage)}});
    if (!error.isEmpty())
        throw AdtgError(QStringLiteral("cannot write %1").arg(error).toStdString());
}

}  // namespace platform::adtg
