// Code page conversion for STR cells through Qt's converters (ICU names
// "windows-<code page>").
#include "platform/adtg/text_codec.h"

#include "platform/adtg/adtg.h"

namespace platform::adtg {

// Code page 65001 maps to "UTF-8" and 28591 to "ISO-8859-1". Any other number is passed through as
// "windows-<number>", so 1252 becomes "windows-1252".
QByteArray TextCodec::converterName() const {
    if (codePage_ == 65001)
        return QByteArrayLiteral("UTF-8");
    if (codePage_ == 28591)
        return QByteArrayLiteral("ISO-8859-1");
    return "windows-" + QByteArray::number(codePage_);
}

QString TextCodec::decode(const char* data, qsizetype size) {
    if (!decoder_) {
        // The decoder is built on the first decode call and then reused. Stateless means each cell
        // is decoded on its own, with no partial byte sequence carried over from the previous
        // call.
        decoder_.emplace(converterName().constData(), QStringConverter::Flag::Stateless);
        if (!decoder_->isValid())
            throw AdtgError(QStringLiteral("code page %1 is not available").arg(codePage_).toStdString());
    }
    return decoder_->decode(QByteArrayView(data, size));
}

QByteArray TextCodec::encode(const QString& text) {
    if (!encoder_) {
        encoder_.emplace(converterName().constData(), QStringConverter::Flag::Stateless);
        if (!encoder_->isValid())
            throw AdtgError(QStringLiteral("code page %1 is not available").arg(codePage_).toStdString());
    }
    QByteArray bytes = encoder_->encode(text);
    // Characters the code page cannot represent do not make encode fail; they set the converter's
    // error flag, which is checked here. The message quotes at most the first 40 characters of the
    // text.
    if (encoder_->hasError()) {
        encoder_.reset();  // the error state sticks to the converter
        throw AdtgError(QStringLiteral("text \"%1\" cannot be written in code page %2").arg(text.left(40)).arg(codePage_).toStdString());
    }
    return bytes;
}

}  // namespace platform::adtg
