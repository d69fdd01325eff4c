// Little-endian appending to a QByteArray.
#pragma once

#include <QByteArray>
#include <QString>

#include <bit>
#include <cstdint>
#include <cstring>

namespace platform::adtg {

// UTF-16 text is copied as it is; that needs a little-endian host.
static_assert(std::endian::native == std::endian::little);

class ByteWriter {
public:
    explicit ByteWriter(QByteArray& out) : out_(out) {}

    qsizetype size() const { return out_.size(); }
    void u8(std::uint8_t value) { out_.append(static_cast<char>(value)); }
    void u16(std::uint16_t value) { little(value, 2); }
    void u32(std::uint32_t value) { little(value, 4); }
    void u64(std::uint64_t value) { little(value, 8); }
    void f32(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        u32(bits);
    }
    void f64(double value) {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        u64(bits);
    }
    void bytes(const char* data, qsizetype count) { out_.append(data, count); }
    void bytes(const QByteArray& data) { out_.append(data); }
    void zeros(qsizetype count) { out_.append(count, '\0'); }
    // UTF-16LE code units without prefix (little-endian host).
    void utf16(const QString& text) { bytes(reinterpret_cast<const char*>(text.utf16()), 2 * text.size()); }
    // Overwrites a u16 written earlier at `position`.
    void patchU16(qsizetype position, std::uint16_t value) {
        out_[position] = static_cast<char>(value & 0xFF);
        out_[position + 1] = static_cast<char>(value >> 8);
    }

private:
    void little(std::uint64_t value, int count) {
        char buffer[8];
        for (int i = 0; i < count; ++i)
            buffer[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        out_.append(buffer, count);
    }

    QByteArray& out_;
};

}  // namespace platform::adtg
