// The scale of a glass-front part (name "FRONTGLAS" + width code + height
// code, e.g. FRONTGLAS4507) from the factors of a front type row.
#pragma once

#include "platform/db/row_set.h"

#include <QString>
#include <glm/vec3.hpp>

namespace articles {

// The width code sets the X scale ("45" SCALE45, "50" SCALE50, "60" SCALE60,
// "90" SCALE90), the height code the Z scale ("7" SCALE7, "56"/"06" SCALE6,
// "55"/"05" SCALE5, "53"/"03" SCALE3, "52"/"02" SCALE2); later hits win on
// the same axis.  The codes are the digits after "FRONTGLAS": the last two
// are the height code, the ones before the width code, so that 4507 reads as
// width 45 and height 07 (and not as "50").  Names without such digits are
// tested as a whole.  Axes without a hit keep the given scale.
glm::vec3 glassFrontScale(const QString& partName, const platform::db::RowSet& frontArt, glm::vec3 scale);

} // namespace articles
