// VARIANT cells (16 bytes: VARTYPE at offset 0, value at offset 8; a
// DECIMAL fills all 16 bytes) and the DECIMAL layout they share with
// DECIMAL columns.
#pragma once

#include "platform/adtg/byte_reader.h"
#include "platform/adtg/byte_writer.h"
#include "platform/adtg/recordset.h"

namespace platform::adtg {

// DECIMAL after its 2 reserved bytes: scale, sign (0x80 negative), high 32
// bits, low 64 bits of the 96-bit magnitude.
Decimal readDecimalBody(ByteReader& in);
void writeDecimalBody(ByteWriter& out, const Column& column, const Decimal& value);

// EMPTY reads as NULL. Text, binary, GUID and other VARTYPEs are refused, as ADO does.
Value readVariant(ByteReader& in, const Column& column);
void writeVariant(ByteWriter& out, const Column& column, const Value& value);

}  // namespace platform::adtg
