// Token values, presence bits and fixed identifiers of the TableGram layout.
#pragma once

#include <cstdint>

namespace platform::adtg::tablegram {

inline constexpr std::uint8_t HeaderToken = 0x01;
inline constexpr std::uint8_t HandlerOptionsToken = 0x02;
inline constexpr std::uint8_t ResultDescriptorToken = 0x03;
inline constexpr std::uint8_t TableDescriptorToken = 0x05;
inline constexpr std::uint8_t ColumnDescriptorToken = 0x06;
inline constexpr std::uint8_t RowToken = 0x07;           // unchanged row, or the original values of a change/delete
inline constexpr std::uint8_t ChangeToken = 0x0A;        // new values of the row just read
inline constexpr std::uint8_t DeleteToken = 0x0C;        // the row just read is deleted
inline constexpr std::uint8_t InsertToken = 0x0D;        // pending new row
inline constexpr std::uint8_t DoneToken = 0x0F;
inline constexpr std::uint8_t RecordsetContextToken = 0x10;
inline constexpr std::uint8_t ChildRowTokenBit = 0x80;   // 0x87, 0x8A, 0x8C, 0x8D: rows of child recordsets

// Header after its token: size 7, "TG!", version 0.0, little-endian, non-Unicode STR cells.
inline constexpr std::uint8_t HeaderSize = 7;
inline constexpr char Signature[3] = {'T', 'G', '!'};

// Presence bits of a column descriptor (24-bit, stored big-endian).
namespace presence {
inline constexpr std::uint32_t FriendlyName = 0x800000;
inline constexpr std::uint32_t BaseTableOrdinal = 0x400000;
inline constexpr std::uint32_t BaseColumnOrdinal = 0x200000;
inline constexpr std::uint32_t BaseColumnName = 0x100000;
inline constexpr std::uint32_t ReservedLayout = 0x0C0000;  // unknown fields before DBTYPE
inline constexpr std::uint32_t BaseCatalogName = 0x020000;
inline constexpr std::uint32_t BaseSchemaName = 0x010000;
inline constexpr std::uint32_t CollatingSequence = 0x008000;
inline constexpr std::uint32_t ComputeMode = 0x004000;
inline constexpr std::uint32_t DateTimePrecision = 0x002000;
inline constexpr std::uint32_t DefaultValue = 0x001000;
inline constexpr std::uint32_t AutoIncrement = 0x000100;
inline constexpr std::uint32_t CalculationInfo = 0x000004;
}  // namespace presence

// Type code of chapter (child recordset) columns.
inline constexpr std::uint16_t ChapterType = 0x88;

// Fixed size of a result descriptor without property sets.
inline constexpr std::uint16_t ResultDescriptorFixedSize = 33;

}  // namespace platform::adtg::tablegram
