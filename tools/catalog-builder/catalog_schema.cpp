// Field lists of the catalog tables and the plan tables.
#include "catalog_schema.h"

#include "expression.h"
#include "plans/plan_layout.h"

namespace catalog_builder {

namespace {

// The plan tables take the planner's own layouts.
const char* sqlType(platform::db::FieldKind kind) {
    // Maps a plan layout field kind to its SQLite column type: Integer gives INTEGER, Number gives
    // REAL, and every other kind falls through to TEXT.
    switch (kind) {
    case platform::db::FieldKind::Integer:
        return "INTEGER";
    case platform::db::FieldKind::Number:
        return "REAL";
    default:
        return "TEXT";
    }
}

// Builds the field list straight from a fixed-size layout array, so the plan tables keep the
// layout's field order; N is deduced from the array, so a field added to the layout becomes a
// column with no change here.
template <size_t N>
std::vector<FieldDef> planFields(const plans::PlanField (&layout)[N]) {
    std::vector<FieldDef> f;
    for (const plans::PlanField& field : layout)
        f.push_back({field.name, sqlType(field.kind)});
    return f;
}

// KOPF and KOPFTEMP share these fields, and so do POS and POSTEMP, so each pair of tables has
// identical columns.
std::vector<FieldDef> kopfFields() { return planFields(plans::layout::kKopf); }
std::vector<FieldDef> posFields() { return planFields(plans::layout::kPos); }

} // namespace

// The list is built once, on the first call, and returned by reference. Each table's field order
// is the column order that insertSql's placeholders and the writer's value lists must follow, and
// the list order is the order in which the writer creates the tables.
const std::vector<TableDef>& catalogTables() {
    static const std::vector<TableDef> tables = {
        {"ALIST",
         {{"ARTNR", "TEXT"},  {"ARTNRNEU", "TEXT"}, {"KAT", "TEXT"},       {"SORTFELD", "INTEGER"},
          {"T1", "TEXT"},     {"T1E", "TEXT"},      {"T2", "TEXT"},        {"T2E", "TEXT"},
          {"BREITE", "REAL"}, {"TIEFE", "REAL"},    {"HOEHE", "REAL"},     {"ABSTANDBODEN", "REAL"},
          {"MAP", "TEXT"},    {"SHAPE", "TEXT"},    {"TYP", "TEXT"},       {"ANSCHLAG", "INTEGER"},
          {"UHL", "TEXT"},    {"UHR", "TEXT"},      {"UHM", "TEXT"},       {"KRANZ", "TEXT"},
          {"LB", "TEXT"},     {"PHINWEIS", "TEXT"}, {"PHINWEISE", "TEXT"}, {"THUMBIDENT", "TEXT"},
          {"KZ", "TEXT"}},
         "PRIMARY KEY (ARTNR)"},
        {"PLIST",
         {{"ARTNR", "TEXT"},
          {"POS", "INTEGER"},
          {"CHILD", "TEXT"},
          {"MAT", "TEXT"},
          {"EIGENMAT", "TEXT"},
          {"SH", "TEXT"},
          {"SV", "TEXT"},
          {"X", "REAL"},
          {"Y", "REAL"},
          {"Z", "REAL"},
          {"ROT", "REAL"},
          {"TURN", "REAL"}},
         "PRIMARY KEY (ARTNR, POS)"},
        {"MESH", {{"IDENT", "TEXT"}, {"3DS", "BLOB"}}, "PRIMARY KEY (IDENT)"},
        {"TEXTURE", {{"IDENT", "TEXT"}, {"JPG", "BLOB"}}, "PRIMARY KEY (IDENT)"},
        {"THUMB", {{"IDENT", "TEXT"}, {"THUMB", "BLOB"}}, "PRIMARY KEY (IDENT)"},
        {"FRONT",
         {{"ARTNR", "TEXT"},        {"ARTNRNEU", "TEXT"}, {"KAT", "TEXT"},      {"SORTFELD", "INTEGER"},
          {"T1", "TEXT"},           {"T1E", "TEXT"},      {"T2", "TEXT"},       {"T2E", "TEXT"},
          {"THUMBIDENT", "TEXT"},   {"KZ", "TEXT"},       {"FRONTART", "TEXT"}, {"GLAS", "TEXT"},
          {"STRECKART", "INTEGER"}, {"AKZENT", "TEXT"},   {"APL", "TEXT"},      {"BODEN", "TEXT"},
          {"GRIFF", "TEXT"},        {"KORPUS", "TEXT"},   {"LH", "TEXT"},       {"NISCHE", "TEXT"},
          {"NORDIC", "TEXT"},       {"PULT", "TEXT"},     {"REGAL", "TEXT"},    {"SOCKEL", "TEXT"},
          {"WAND", "TEXT"}},
         "PRIMARY KEY (ARTNR)"},
        {"FRONTART",
         {{"IDENT", "TEXT"},
          {"SCALE2", "REAL"},
          {"SCALE3", "REAL"},
          {"SCALE5", "REAL"},
          {"SCALE6", "REAL"},
          {"SCALE7", "REAL"},
          {"SCALE45", "REAL"},
          {"SCALE50", "REAL"},
          {"SCALE60", "REAL"},
          {"SCALE90", "REAL"}},
         "PRIMARY KEY (IDENT)"},
        {"GRIFF",
         {{"ARTNR", "TEXT"},
          {"KAT", "TEXT"},
          {"ARTNRNEU", "TEXT"},
          {"T1", "TEXT"},
          {"T1E", "TEXT"},
          {"T2", "TEXT"},
          {"T2E", "TEXT"},
          {"THUMBIDENT", "TEXT"},
          {"KZ", "TEXT"},
          {"MAT", "TEXT"},
          {"EIGENMAT", "TEXT"}},
         "PRIMARY KEY (ARTNR)"},
        {"KOPF", kopfFields(), ""},
        {"POS", posFields(), ""},
        {"KOPFTEMP", kopfFields(), ""},
        {"POSTEMP", posFields(), ""},
    };
    return tables;
}

// Linear search by name. An unknown name throws RecipeError instead of returning a default, so a
// misspelled table name in the writer stops the build.
const TableDef& tableDef(const std::string& name) {
    for (const TableDef& t : catalogTables())
        if (name == t.name)
            return t;
    throw RecipeError("no table " + name);
}

// Example: MESH gives CREATE TABLE "MESH" ("IDENT" TEXT, "3DS" BLOB, PRIMARY KEY (IDENT)).
std::string createTableSql(const TableDef& t) {
    std::string sql = std::string("CREATE TABLE \"") + t.name + "\" (";
    for (size_t i = 0; i < t.fields.size(); ++i) {
        if (i)
            sql += ", ";
        sql += std::string("\"") + t.fields[i].name + "\" " + t.fields[i].type;
    }
    // The plan tables pass an empty key, so no clause and no trailing comma is appended; a null
    // key is skipped the same way.
    if (t.key && *t.key)
        sql += std::string(", ") + t.key;
    return sql + ")";
}

// The statement names no columns, so the bound values must cover the full field list in schema
// order. Example: MESH gives INSERT INTO "MESH" VALUES (?, ?).
std::string insertSql(const TableDef& t) {
    std::string sql = std::string("INSERT INTO \"") + t.name + "\" VALUES (";
    for (size_t i = 0; i < t.fields.size(); ++i)
        sql += i ? ", ?" : "?";
    return sql + ")";
}

} // namespace catalog_builder
