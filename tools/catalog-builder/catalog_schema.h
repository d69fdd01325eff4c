// The tables of the catalog file: the catalog tables and the four plan
// tables, their fields in the order the planner relies on.
#pragma once

#include <string>
#include <vector>

namespace catalog_builder {

struct FieldDef {
    const char* name;
    const char* type; // SQLite type: TEXT, REAL, INTEGER, BLOB
};

struct TableDef {
    const char* name;
    std::vector<FieldDef> fields;
    const char* key; // primary key clause, may be empty
};

const std::vector<TableDef>& catalogTables(); // ALIST ... GRIFF, KOPF, POS, KOPFTEMP, POSTEMP
const TableDef& tableDef(const std::string& name);

// CREATE TABLE text of one table; names are quoted ("3DS" starts with a digit).
std::string createTableSql(const TableDef& table);
// INSERT text with one "?" per field, in field order.
std::string insertSql(const TableDef& table);

} // namespace catalog_builder
