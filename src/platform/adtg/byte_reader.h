// Bounds-checked little-endian reading from a byte span; every read past the
// end throws AdtgError naming the offset.
#pragma once

#include "platform/adtg/adtg.h"

#include <QString>

#include <cstddef>
#include <bit>
#include <cstdint>
#include <cstring>

namespace platform::adtg {

// UTF-16 text is copied as it is; that needs a little-endian host.
static_assert(std::endian::native == std::endian::little);

class ByteReader {
public:
    // `base` is the offset of data[0] in the whole file, for messages.
    ByteReader(const char* data, std::size_t size, std::size_t base = 0) : data_(data), size_(size), base_(base) {}

    std::size_t offset() const { return base_ + pos_; }
    std::size_t remaining() const { return size_ - pos_; }
    bool atEnd() const { return pos_ == size_; }

    std::uint8_t peek() const {
        require(1);
        return static_cast<std::uint8_t>(data_[pos_]);
    }
    std::uint8_t u8() {
        require(1);
        return static_cast<std::uint8_t>(data_[pos_++]);
    }
    std::uint16_t u16() { return static_cast<std::uint16_t>(little(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(little(4)); }
    std::uint64_t u64() { return little(8); }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::int64_t i64() { return static_cast<std::int64_t>(u64()); }
    float f32() {
        const std::uint32_t bits = u32();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    double f64() {
        const std::uint64_t bits = u64();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Pointer to the next `count` bytes, which are consumed.
    const char* bytes(std::size_t count) {
        require(count);
        const char* start = data_ + pos_;
        pos_ += count;
        return start;
    }
    void skip(std::size_t count) { bytes(count); }
    // A reader over the next `count` bytes, which are consumed.
    ByteReader sub(std::size_t count) {
        const std::size_t start = offset();
        return ByteReader(bytes(count), count, start);
    }
    // Length-prefixed UTF-16 string: u16 count of code units, then the units.
    QString utf16String() {
        const std::size_t units = u16();
        const char* raw = bytes(2 * units);
        QString text(static_cast<qsizetype>(units), Qt::Uninitialized);
        std::memcpy(text.data(), raw, 2 * units);  // little-endian host
        return text;
    }

    [[noreturn]] void fail(const QString& what) const { failAt(offset(), what); }
    [[noreturn]] static void failAt(std::size_t offset, const QString& what) {
        throw AdtgError(QStringLiteral("corrupt ADTG data at offset %1: %2").arg(offset).arg(what).toStdString());
    }

private:
    void require(std::size_t count) const {
        if (count > size_ - pos_)
            fail(QStringLiteral("unexpected end of data (%1 more bytes needed, %2 left)").arg(count).arg(size_ - pos_));
    }
    std::uint64_t little(int count) {
        require(static_cast<std::size_t>(count));
        std::uint64_t value = 0;
        for (int i = count - 1; i >= 0; --i)
            value = (value << 8) | static_cast<std::uint8_t>(data_[pos_ + i]);
        pos_ += static_cast<std::size_t>(count);
        return value;
    }

    const char* data_;
    std::size_t size_;
    std::size_t base_;
    std::size_t pos_ = 0;
};

}  // namespace platform::adtg
