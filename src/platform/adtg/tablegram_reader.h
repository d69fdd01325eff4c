// Parsing a flat TableGram into a Recordset.
#pragma once

#include "platform/adtg/recordset.h"

#include <QByteArrayView>

namespace platform::adtg {

Recordset readTablegram(QByteArrayView data, int codePage);

}  // namespace platform::adtg
