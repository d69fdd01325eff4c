// Table and column names that go into SQL text: validated and quoted.
#pragma once

#include <QString>

namespace platform::db {

// True for 1..128 characters from [A-Za-z0-9_]; catalog names such as
// "3DS" or "KOPFTEMP" pass, anything with quotes, blanks or dots does not.
bool isPlainIdentifier(const QString& name);

// Wraps a name in double quotes, doubling embedded quotes. Use for names
// that come from the database's own schema.
QString quoteIdentifier(const QString& name);

// isPlainIdentifier() check plus quoting; throws DbError (Other) otherwise.
// Use for names handed in by callers.
QString checkedIdentifier(const QString& name);

} // namespace platform::db
