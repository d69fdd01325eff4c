// Conversion of single-byte text cells (STR) between a Windows code page and
// QString. The converters are created on first use.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace platform::adtg {

class TextCodec {
public:
    explicit TextCodec(int codePage) : codePage_(codePage) {}

    QString decode(const char* data, qsizetype size);
    // Throws AdtgError when the text has characters the code page lacks.
    QByteArray encode(const QString& text);

private:
    QByteArray converterName() const;

    int codePage_;
    std::optional<QStringDecoder> decoder_;
    std::optional<QStringEncoder> encoder_;
};

}  // namespace platform::adtg
