// How many bytes a cell of a column takes in a row and whether a length
// prefix precedes it (fixed size, 1-byte prefix or 4-byte prefix).
#pragma once

#include "platform/adtg/recordset.h"

#include <cstdint>

namespace platform::adtg {

// Bytes of a cell of a fixed-size type; -1 for the variable-length types
// BYTES, STR and WSTR; -2 for type codes this reader does not support.
int fixedCellSize(DataType type);

enum class CellLength { Fixed, Prefix1, Prefix4 };

struct CellLayout {
    CellLength length = CellLength::Fixed;
    std::uint32_t size = 0;  // bytes of a Fixed cell
};

// Layout of the cells of a column; throws AdtgError for unsupported types.
CellLayout cellLayout(const Column& column);

}  // namespace platform::adtg
