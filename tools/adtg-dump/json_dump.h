// JSON form of a recordset for adtg-dump: columns with name and type, rows
// in file order with status, current values and (changed rows) originals.
#pragma once

#include "platform/adtg/recordset.h"

#include <QByteArray>

QByteArray recordsetToJson(const platform::adtg::Recordset& table);
