// Reading and writing of single cell values in rows, per column type.
#pragma once

#include "platform/adtg/byte_reader.h"
#include "platform/adtg/byte_writer.h"
#include "platform/adtg/cell_layout.h"
#include "platform/adtg/recordset.h"
#include "platform/adtg/text_codec.h"

namespace platform::adtg {

Value decodeCell(ByteReader& in, const Column& column, const CellLayout& layout, TextCodec& codec);

// Throws AdtgError when the value does not fit the column (wrong kind of
// value, out of range, longer than MaxLength).
void encodeCell(ByteWriter& out, const Column& column, const CellLayout& layout, const Value& value, TextCodec& codec);

}  // namespace platform::adtg
