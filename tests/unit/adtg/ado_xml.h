// Test helper: reads a recordset saved by ADO in its XML persistence format
// (the twins of the ADO-written ADTG files) into a Recordset, with the column
// types and flags the ADTG file of the same recordset carries.
#pragma once

#include "platform/adtg/recordset.h"

#include <QString>

namespace adtg_test {

// Rows come in the order ADO writes them to ADTG files: deleted, changed,
// unchanged, inserted. Throws std::runtime_error on anything unexpected.
platform::adtg::Recordset readAdoXml(const QString& path);

// Empty when both tables are equal, otherwise the first difference.
std::string firstDifference(const platform::adtg::Recordset& actual, const platform::adtg::Recordset& expected);

}  // namespace adtg_test
