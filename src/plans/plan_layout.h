// The field layouts of the plan tables: the header KOPF (and KOPFTEMP) and
// the positions POS (and POSTEMP), in file order.  The planner reads and
// writes plan files with them and the catalog builder creates the tables
// from them, so both always agree.  Header only, no dependencies beyond the
// field kinds of the database layer.
#pragma once

#include "platform/db/column_info.h"

namespace plans {

struct PlanField {
    const char* name;
    platform::db::FieldKind kind;
};

namespace layout {
using K = platform::db::FieldKind;

inline constexpr PlanField kKopf[] = {
    {"VERSION", K::Text},          {"RAUMBREITE", K::Number},
    {"RAUMTIEFE", K::Number},      {"RAUMHOEHE", K::Number},
    // Colours and the handle.
    {"FRONT", K::Text},            {"FRONT2", K::Text},
    {"APL", K::Text},              {"KORPUS", K::Text},
    {"SOCKEL", K::Text},           {"AKZENT", K::Text},
    {"PULT", K::Text},             {"REGAL", K::Text},
    {"DEKOFARBE", K::Text},        {"NISCHE", K::Text},
    {"LH", K::Text},               {"ORLA", K::Text},
    {"KAMBROSCREEN", K::Text},     {"FLIESE", K::Text},
    {"NORDIC", K::Text},           {"GRIFF", K::Text},
    {"WAND", K::Text},             {"WELE", K::Text},
    {"BODEN", K::Text},            {"DECKE", K::Text},
    {"KRANZ", K::Text},
    // The three 3D viewpoints, the shadow rig and the second light.
    {"CAM1X", K::Number},          {"CAM1Y", K::Number},
    {"CAM1Z", K::Number},          {"CAM1TURNANGLE", K::Number},
    {"CAM1PITCHANGLE", K::Number}, {"CAM2X", K::Number},
    {"CAM2Y", K::Number},          {"CAM2Z", K::Number},
    {"CAM2TURNANGLE", K::Number},  {"CAM2PITCHANGLE", K::Number},
    {"CAM3X", K::Number},          {"CAM3Y", K::Number},
    {"CAM3Z", K::Number},          {"CAM3TURNANGLE", K::Number},
    {"CAM3PITCHANGLE", K::Number}, {"BLICKFANGSHADOWX", K::Number},
    {"BLICKFANGSHADOWY", K::Number}, {"BLICKFANGSHADOWZ", K::Number},
    {"BLICKFANGSHADOWTURNANGLE", K::Number}, {"BLICKFANGSHADOWPITCHANGLE", K::Number},
    {"LICHTX", K::Number},         {"LICHTY", K::Number},
    {"LICHTZ", K::Number},
    {"ALPHABAR", K::Integer},      {"KAT", K::Text},
    {"SCENESCALE", K::Number}};

inline constexpr PlanField kPos[] = {
    {"POS", K::Integer},        {"IDENT", K::Text},         {"ARTNR", K::Text},         {"ARTNRNEU", K::Text},
    {"BREITE", K::Number},      {"TIEFE", K::Number},       {"HOEHE", K::Number},       {"ANSCHLAG", K::Integer},
    {"FRONTNR", K::Integer},    {"SOCKEL", K::Integer},     {"APL", K::Integer},        {"KRANZ", K::Integer},
    {"LB", K::Integer},         {"SOCKELHINTEN", K::Number}, {"SOCKELLINKS", K::Number}, {"SOCKELRECHTS", K::Number},
    {"APLLINKS", K::Number},    {"APLRECHTS", K::Number},   {"APLHINTEN", K::Number},   {"X", K::Number},
    {"Y", K::Number},           {"Z", K::Number},           {"WINKEL", K::Number}};

} // namespace layout
} // namespace plans
