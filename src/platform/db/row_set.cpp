// RowSet: fetching, navigation, locate and typed field reads.
#include "platform/db/row_set.h"

#include "platform/db/db_error.h"
#include "platform/db/statement.h"
#include "platform/db/value_text.h"

namespace platform::db {

namespace {

// Only integer and floating Qt types count; bool, strings and dates are not numbers here and go to
// the text comparison in matches().
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isNullValue(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

bool matches(const QVariant& cellValue, const QVariant& wanted, LocateOptions options) {
    const Qt::CaseSensitivity cs =
        options.testFlag(LocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Prefix mode compares text forms whatever the types, so a number cell is matched by the start
    // of its text; a null cell never matches a prefix.
    if (options.testFlag(LocateOption::Prefix)) {
        if (isNullValue(cellValue))
            return false;
        return valueAsText(cellValue).startsWith(valueAsText(wanted), cs);
    }
    // In exact mode a null on either side gives true only when both are null.
    if (isNullValue(wanted) || isNullValue(cellValue))
        return isNullValue(wanted) && isNullValue(cellValue);
    if (isNumber(wanted) && isNumber(cellValue)) {
        // Integer comparison is kept unless either side is Double or Float, so two large integers
        // are not rounded through double; 3 against 3.0 compares as 3.0 == 3.0.
        const bool bothIntegral =
            wanted.typeId() != QMetaType::Double && wanted.typeId() != QMetaType::Float &&
            cellValue.typeId() != QMetaType::Double && cellValue.typeId() != QMetaType::Float;
        return bothIntegral ? wanted.toLongLong() == cellValue.toLongLong()
                            : wanted.toDouble() == cellValue.toDouble();
    }
    // Two blobs compare byte by byte; a blob against any other type falls to the text comparison
    // below.
    if (wanted.typeId() == QMetaType::QByteArray && cellValue.typeId() == QMetaType::QByteArray)
        return wanted.toByteArray() == cellValue.toByteArray();
    // Remaining mixes, such as text against a number, compare by their text forms under the chosen
    // case rule.
    return valueAsText(cellValue).compare(valueAsText(wanted), cs) == 0;
}

// Expression columns have no declared type: judge by the first value present.
FieldKind kindFromValues(const std::vector<std::vector<QVariant>>& rows, int column) {
    // Stops at the first non-null cell; a column that is null in every row, or a result without
    // rows, is taken as Text.
    for (const auto& row : rows) {
        const QVariant& v = row[static_cast<size_t>(column)];
        if (isNullValue(v))
            continue;
        switch (v.typeId()) {
        case QMetaType::LongLong:
            return FieldKind::Integer;
        case QMetaType::Double:
            return FieldKind::Number;
        case QMetaType::QByteArray:
            return FieldKind::Blob;
        default:
            return FieldKind::Text;
        }
    }
    return FieldKind::Text;
}

} // namespace

void RowSet::load(Statement& described, Statement& statement, bool hiddenRowId) {
    clear();
    // With hiddenRowId result column 0 is the rowid, so field index i reads result column i + 1.
    const int first = hiddenRowId ? 1 : 0;
    const int count = described.columnCount();
    for (int c = first; c < count; ++c) {
        ColumnInfo info;
        info.name = described.columnName(c);
        info.declaredType = described.columnDeclaredType(c);
        info.kind = fieldKindFromDeclaredType(info.declaredType);
        const int index = static_cast<int>(columns_.size());
        columns_.push_back(info);
        // With duplicate names (joins) the first column wins.
        if (!fieldByLowerName_.contains(info.name.toLower()))
            fieldByLowerName_.insert(info.name.toLower(), index);
    }
    // keepsColumn() is asked once per column, not per cell; a column left out stores an invalid
    // QVariant in every row.
    std::vector<bool> kept;
    for (const ColumnInfo& info : columns_)
        kept.push_back(keepsColumn(info));
    while (statement.step()) {
        if (hiddenRowId)
            rowIds_.push_back(statement.columnValue(0).toLongLong());
        Row row;
        row.reserve(static_cast<size_t>(count - first));
        for (int c = first; c < count; ++c)
            row.push_back(kept[static_cast<size_t>(c - first)] ? statement.columnValue(c) : QVariant());
        rows_.push_back(std::move(row));
    }
    // Must follow the fetch loop: columns without a declared type, such as expressions, get their
    // kind from the fetched values.
    for (int c = 0; c < fieldCount(); ++c) {
        if (columns_[static_cast<size_t>(c)].declaredType.isEmpty())
            columns_[static_cast<size_t>(c)].kind = kindFromValues(rows_, c);
    }
    open_ = true;
    // An empty result leaves no current row with eof and bof both true, as clear() does.
    current_ = rows_.empty() ? -1 : 0;
    eof_ = rows_.empty();
    bof_ = rows_.empty();
}

void RowSet::clear() {
    open_ = false;
    columns_.clear();
    fieldByLowerName_.clear();
    rows_.clear();
    rowIds_.clear();
    current_ = -1;
    eof_ = true;
    bof_ = true;
}

void RowSet::requireOpen() const {
    if (!open_)
        throw DbError(DbError::Kind::Other, QStringLiteral("The cursor is closed"));
}

int RowSet::fieldIndex(const QString& name) const {
    // Lookup by lower-cased name makes field names case-insensitive; with duplicates load()
    // recorded the first column.
    return fieldByLowerName_.value(name.toLower(), -1);
}

int RowSet::requireField(const QString& name) const {
    requireOpen();
    const int index = fieldIndex(name);
    if (index < 0)
        throw DbError(DbError::Kind::Other, QStringLiteral("Field not found: %1").arg(name));
    return index;
}

const ColumnInfo& RowSet::column(const QString& name) const {
    return columns_[static_cast<size_t>(requireField(name))];
}

int RowSet::recordCount() const {
    requireOpen();
    return static_cast<int>(rows_.size());
}

int RowSet::recNo() const {
    requireOpen();
    // current_ of -1 on an empty result gives 0.
    return current_ + 1;
}

bool RowSet::moveTo(int recNo) {
    requireOpen();
    // An out-of-range number returns before beforeMove(), so pending edits are not posted.
    if (recNo < 1 || recNo > static_cast<int>(rows_.size()))
        return false;
    // beforeMove() runs while current_ still names the old row, so an override posts edits to the
    // row being left.
    beforeMove();
    current_ = recNo - 1;
    eof_ = false;
    bof_ = false;
    return true;
}

void RowSet::first() {
    requireOpen();
    beforeMove();
    current_ = rows_.empty() ? -1 : 0;
    eof_ = bof_ = rows_.empty();
}

void RowSet::last() {
    requireOpen();
    beforeMove();
    // On an empty result size() - 1 yields -1, the no-row value.
    current_ = static_cast<int>(rows_.size()) - 1;
    eof_ = bof_ = rows_.empty();
}

void RowSet::next() {
    requireOpen();
    beforeMove();
    // On the last row, or with no rows (-1 + 1 is not below 0), only eof is set and the cursor
    // stays where it is.
    if (current_ + 1 < static_cast<int>(rows_.size())) {
        ++current_;
        bof_ = false;
    } else {
        eof_ = true;
    }
}

void RowSet::prior() {
    requireOpen();
    beforeMove();
    // On the first row, or with no rows, only bof is set and the cursor stays.
    if (current_ > 0) {
        --current_;
        eof_ = false;
    } else {
        bof_ = true;
    }
}

bool RowSet::eof() const {
    requireOpen();
    return eof_;
}

bool RowSet::bof() const {
    requireOpen();
    return bof_;
}

bool RowSet::locate(const QString& field, const QVariant& value, LocateOptions options) {
    // requireField() throws for a closed cursor or an unknown field before any move; beforeMove()
    // then runs even when nothing matches.
    const int column = requireField(field);
    beforeMove();
    // Text cells against a text: compared in place, without a conversion
    // per row (mesh and texture look-ups run over thousands of rows).
    const bool textSearch = !isNullValue(value) && (options.testFlag(LocateOption::Prefix) || !isNumber(value)) &&
                            value.typeId() != QMetaType::QByteArray;
    const QString wanted = textSearch ? valueAsText(value) : QString();
    const Qt::CaseSensitivity cs =
        options.testFlag(LocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (size_t r = 0; r < rows_.size(); ++r) {
        const QVariant& cellValue = rows_[r][static_cast<size_t>(column)];
        bool found = false;
        if (textSearch && cellValue.typeId() == QMetaType::QString && !isNullValue(cellValue)) {
            // Reads the QString held in the variant in place instead of converting each cell.
            const QString& text = *static_cast<const QString*>(cellValue.constData());
            found = options.testFlag(LocateOption::Prefix) ? text.startsWith(wanted, cs)
                                                           : text.compare(wanted, cs) == 0;
        } else {
            found = matches(cellValue, value, options);
        }
        if (found) {
            current_ = static_cast<int>(r);
            eof_ = false;
            bof_ = false;
            return true;
        }
    }
    // Without a match current_, eof_ and bof_ keep their previous values.
    return false;
}

// Not virtual, so Query::cell() can read the key column as load() stored it without calling
// itself.
QVariant RowSet::storedCell(int column) const {
    if (current_ < 0)
        return QVariant();
    return rows_[static_cast<size_t>(current_)][static_cast<size_t>(column)];
}

QVariant RowSet::cell(int column) const {
    if (current_ < 0)
        return QVariant();
    return rows_[static_cast<size_t>(current_)][static_cast<size_t>(column)];
}

QVariant RowSet::value(const QString& field) const {
    // Goes through the virtual cell(), so overrides (Table edits, blobs fetched per row) are what
    // value() and every as* reader return.
    return cell(requireField(field));
}

QString RowSet::asText(const QString& field) const {
    return valueAsText(value(field));
}

qint64 RowSet::asInt(const QString& field) const {
    return valueAsInt(value(field));
}

double RowSet::asDouble(const QString& field) const {
    return valueAsDouble(value(field));
}

bool RowSet::asBool(const QString& field) const {
    return valueAsBool(value(field));
}

QByteArray RowSet::asBlob(const QString& field) const {
    const QVariant v = value(field);
    // A null field gives an empty array; a non-blob value is returned as the UTF-8 of its text
    // form.
    if (isNullValue(v))
        return QByteArray();
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return valueAsText(v).toUtf8();
}

bool RowSet::isNull(const QString& field) const {
    return isNullValue(value(field));
}

} // namespace platform::db
