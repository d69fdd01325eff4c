// The material slots the user can recolour: which selector category feeds
// each library material, which texture row a code takes, where the choice
// is kept, the report line it writes and its reflection rule.
#pragma once

#include "core/planner.h"

#include <vector>

namespace materials {

enum class Reflection { Unchanged, RuleA, RuleB };
// How a clicked code names its texture row.
enum class TextureRow {
    Code,           // the code itself
    CarcaseColour,  // "K" + characters 2 to 4 of the code (Z142 -> K142)
    WallElement,    // "W" + characters 5 to 7 of the code (WELE100 -> W100)
};

struct MaterialSlot {
    const char* KAT;           // ALIST.KAT of the selector entries
    const char* material;      // library material
    const char* alsoMaterial;  // a second library material that takes the same picture, or nullptr
    QString core::PlannerState::*kept;
    TextureRow textureRow;
    Reflection reflection;
    const char* reportObject;  // object of the article-list report, or nullptr
    const char* reportGerman;  // text before T1
    const char* reportEnglish; // text before T1E
};

// In the order the selector click tests them: APL ... SOCKEL, then (after
// the handle kinds) BODEN, WAND, WELE, DECKE.
const std::vector<MaterialSlot>& materialSlots();
const MaterialSlot* slotForKat(const QString& KAT);

QString textureCodeFor(const MaterialSlot& slot, const QString& code);

// Second texture of a slot after choosing code: "FRONTREF" or empty.
// Rule A reflects codes whose second character is 5, 0, 7 or 9, rule B
// those with 5 or 9.
QString reflectionFor(Reflection rule, const QString& code);

// Applies a chosen code to its slot: report line (German with T1, English
// with T1E), texture into the library material(s), the code into the
// planner state, the reflection rule.  A missing texture row is reported;
// the slot then takes the picture of the row that was current.
void applySlot(core::Planner& p, const MaterialSlot& slot, const QString& code, const QString& T1,
               const QString& T1E);

} // namespace materials
