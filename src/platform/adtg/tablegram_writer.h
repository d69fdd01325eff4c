// Serialising a Recordset as a flat TableGram, byte for byte as ADO does.
#pragma once

#include "platform/adtg/recordset.h"

#include <QByteArray>

namespace platform::adtg {

QByteArray writeTablegram(const Recordset& table, int codePage);

}  // namespace platform::adtg
