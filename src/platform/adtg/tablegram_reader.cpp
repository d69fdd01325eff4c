// TableGram reader: header, handler options, result descriptor, column
// descriptors, then row operations up to the end token. Every size field is
// checked against the data; elements are skipped by their size field.
#include "platform/adtg/tablegram_reader.h"

#include "platform/adtg/byte_reader.h"
#include "platform/adtg/cell_codec.h"
#include "platform/adtg/tablegram_format.h"

#include <algorithm>
#include <map>

namespace platform::adtg {

namespace {

using namespace tablegram;

// Bits count from the most significant bit of each byte: index 10 reads byte 1 with mask 0x80 >> 2
// = 0x20.
bool bitSet(const char* map, std::size_t index) {
    return (static_cast<std::uint8_t>(map[index / 8]) & (0x80u >> (index % 8))) != 0;
}

// Reads one TableGram into table_; read() moves the result out, so each reader serves a single
// call.
class TablegramReader {
public:
    TablegramReader(QByteArrayView data, int codePage)
        : in_(data.data(), static_cast<std::size_t>(data.size())), codec_(codePage),
          // A cell costs at least one bit of a presence map; more cells than
          // that can only come from a hostile file.
          cellBudget_(8 * static_cast<std::size_t>(data.size()) + 4096) {}

    // The order is required: prepareRows needs the columns from readMetadata and the STR format
    // flag from readHeader, and readRows needs the layouts and maps that prepareRows computes.
    Recordset read() {
        readHeader();
        skipHandlerOptions();
        readResultDescriptor();
        readMetadata();
        prepareRows();
        readRows();
        return std::move(table_);
    }

private:
    // Forwards to ByteReader::failAt, which does not return, so the code after a failed check
    // never runs.
    [[noreturn]] void failAt(std::size_t offset, const QString& what) const { ByteReader::failAt(offset, what); }

    // The byte is consumed even on a mismatch; the error reports the offset where the token was
    // expected.
    void expectToken(std::uint8_t token, const char* what) {
        const std::size_t at = in_.offset();
        const std::uint8_t found = in_.u8();
        if (found != token)
            failAt(at, QStringLiteral("expected %1 (token 0x%2), found 0x%3")
                           .arg(QLatin1String(what))
                           .arg(token, 2, 16, QLatin1Char('0'))
                           .arg(found, 2, 16, QLatin1Char('0')));
    }

    // Five bytes are checked before the chained reads, and && stops at the first mismatch. The
    // size byte 7 counts the signature (3), version (2), byte-order flag (1) and STR format flag
    // (1) that follow it.
    void readHeader() {
        const bool signature = in_.remaining() >= 5 && in_.u8() == HeaderToken && in_.u8() == HeaderSize &&
                               in_.u8() == Signature[0] && in_.u8() == Signature[1] && in_.u8() == Signature[2];
        if (!signature)
            throw AdtgError("not an ADTG file (no TableGram signature)");
        in_.skip(2);  // version; Windows writes 0.0
        if (in_.u8() != 0)
            throw AdtgError("big-endian TableGrams are not supported");
        unicodeStrCells_ = in_.u8() != 0;
    }

    // Its content is not used; the u16 size alone positions the reader after it.
    void skipHandlerOptions() {
        expectToken(HandlerOptionsToken, "handler options");
        in_.skip(in_.u16());
    }

    // At least 33 bytes are required. Reads go through body, limited to size bytes: 21 bytes are
    // skipped, then the column count sits at offsets 21–22 and the computed-column count at 23–24.
    void readResultDescriptor() {
        expectToken(ResultDescriptorToken, "result descriptor");
        const std::size_t at = in_.offset();
        const std::uint16_t size = in_.u16();
        if (size < ResultDescriptorFixedSize)
            failAt(at, QStringLiteral("result descriptor of %1 bytes is too short").arg(size));
        ByteReader body = in_.sub(size);
        body.skip(16 + 3);  // GUID, result info, cursor model, normalisation
        body.skip(2);       // visible columns
        totalColumns_ = body.u16();
        if (body.u16() != 0)
            failAt(at, QStringLiteral("computed columns are not supported"));
        // Table count, order-by count and row count are hints; the elements
        // and rows themselves are read until the end token.
    }

    // Context and table descriptors are skipped by their size. Column descriptors go into a map
    // keyed by ordinal, so they come out sorted and a duplicate is refused. The loop stops at the
    // first other token without consuming it, leaving it for readRows.
    void readMetadata() {
        std::map<std::uint16_t, Column> byOrdinal;
        std::size_t descriptors = 0;
        for (;;) {
            const std::size_t at = in_.offset();
            const std::uint8_t token = in_.peek();
            if (token == RecordsetContextToken || token == TableDescriptorToken) {
                in_.skip(1);
                in_.skip(in_.u16());
            } else if (token == ColumnDescriptorToken) {
                in_.skip(1);
                ByteReader element = in_.sub(in_.u16());
                std::uint16_t ordinal = 0;
                Column column = readColumn(element, ordinal);
                ++descriptors;
                if (!byOrdinal.emplace(ordinal, std::move(column)).second)
                    failAt(at, QStringLiteral("column ordinal %1 appears twice").arg(ordinal));
            } else if (token == ResultDescriptorToken) {
                failAt(at, QStringLiteral("hierarchical recordsets are not supported (second result descriptor)"));
            } else {
                break;
            }
        }
        if (descriptors != totalColumns_)
            failAt(in_.offset(), QStringLiteral("the result descriptor announces %1 columns, the file describes %2")
                                     .arg(totalColumns_)
                                     .arg(descriptors));
        // The count matches and duplicates are gone, so this rejects only gaps or a start other
        // than 1: ordinals 1, 3, 4 fail at 3, where 2 was expected.
        std::uint16_t expected = 1;
        for (auto& [ordinal, column] : byOrdinal) {
            if (ordinal != expected++)
                failAt(in_.offset(), QStringLiteral("column ordinals are not numbered 1 to %1").arg(descriptors));
            table_.columns.push_back(std::move(column));
        }
    }

    // The presence field is 24 bits, big-endian: bytes 80 00 00 give FriendlyName only. Optional
    // fields are read in a fixed order and only when their bit is set. The base column name
    // becomes the name only when no friendly name is present.
    Column readColumn(ByteReader& e, std::uint16_t& ordinal) {
        const std::size_t at = e.offset();
        std::uint32_t bits = e.u8();
        bits = (bits << 8) | e.u8();
        bits = (bits << 8) | e.u8();
        if (bits & presence::ReservedLayout)
            failAt(at, QStringLiteral("unknown column descriptor fields (presence bits 0x%1)").arg(bits, 6, 16, QLatin1Char('0')));
        if (bits & presence::CalculationInfo)
            failAt(at, QStringLiteral("computed columns are not supported"));
        Column column;
        ordinal = e.u16();
        if (bits & presence::FriendlyName)
            column.name = e.utf16String();
        if (bits & presence::BaseTableOrdinal)
            e.skip(2);
        if (bits & presence::BaseColumnOrdinal)
            e.skip(2);
        if (bits & presence::BaseColumnName) {
            QString baseName = e.utf16String();
            if (!(bits & presence::FriendlyName))
                column.name = std::move(baseName);
        }
        const std::uint16_t type = e.u16();
        column.type = static_cast<DataType>(type);
        column.maxLength = e.u32();
        column.precision = e.u32();
        column.scale = e.i32();
        column.flags = e.u32();
        // Checked after flags is read, since a chapter may be marked by the type code or by the
        // Chapter flag.
        if (type == ChapterType || (column.flags & ColumnFlag::Chapter))
            failAt(at, QStringLiteral("hierarchical recordsets are not supported (chapter column \"%1\")").arg(column.name));
        // Catalog and schema names are read only to move past them.
        if (bits & presence::BaseCatalogName)
            e.utf16String();
        if (bits & presence::BaseSchemaName)
            e.utf16String();
        if (bits & presence::CollatingSequence)
            e.skip(4);
        if (bits & presence::ComputeMode)
            e.skip(4);
        if (bits & presence::DateTimePrecision)
            e.skip(4);
        if (bits & presence::DefaultValue)
            e.skip(16);
        if (bits & presence::AutoIncrement)
            column.autoIncrement = e.u16() != 0;
        // IsVisible closes the element of a flat, non-computed column.
        if (e.remaining() < 2)
            e.fail(QStringLiteral("column descriptor of \"%1\" ends before IsVisible").arg(column.name));
        // Everything between the known fields and the last two bytes is skipped, so IsVisible is
        // always taken from the element's final u16.
        e.skip(e.remaining() - 2);
        column.visible = e.u16() != 0;
        return column;
    }

    // Nullable columns get presence bits in column order. For columns [I4 not null, WSTR nullable,
    // R8 nullable], bitOfColumn_ is [-1, 0, 1], presenceBytes_ is 1 and columnMapBytes_ is 1.
    // cellLayout throws for unsupported types here, before any row is read.
    void prepareRows() {
        bitOfColumn_.assign(table_.columns.size(), -1);
        std::size_t nullable = 0;
        for (std::size_t i = 0; i < table_.columns.size(); ++i) {
            const Column& column = table_.columns[i];
            layouts_.push_back(cellLayout(column));
            if (column.isNullable())
                bitOfColumn_[i] = static_cast<int>(nullable++);
            if (column.type == DataType::Str && unicodeStrCells_)
                throw AdtgError("TableGrams with Unicode-format STR cells are not supported");
        }
        // Rounded up to whole bytes: 9 nullable columns need 2 presence bytes.
        presenceBytes_ = (nullable + 7) / 8;
        columnMapBytes_ = (table_.columns.size() + 7) / 8;
    }

    // Rows of a table without columns are refused, so every row costs cells.
    void chargeCells(std::size_t at) {
        // Each row operation costs one cell per column; a changed row is charged twice, once for
        // its original values and once for its update.
        const std::size_t cells = table_.columns.size();
        if (cells > cellBudget_)
            failAt(at, QStringLiteral("implausibly many cells for the size of the data"));
        cellBudget_ -= cells;
    }

    // Only nullable columns have a presence bit. A non-nullable column always has a cell; a
    // nullable one with a clear bit stays default-constructed (NULL) and has no bytes in the row.
    std::vector<Value> readPresentValues() {
        const char* map = in_.bytes(presenceBytes_);
        std::vector<Value> values(table_.columns.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int bit = bitOfColumn_[i];
            if (bit < 0 || bitSet(map, static_cast<std::size_t>(bit)))
                values[i] = decodeCell(in_, table_.columns[i], layouts_[i], codec_);
        }
        return values;
    }

    // UpdateMap + ForceNullMap over all columns, then the supplied values.
    void applyUpdate(std::vector<Value>& values) {
        // Both maps cover every column and both are read before any cell. A force-null bit takes
        // precedence over an update bit, and cells follow only for updated columns, in column
        // order.
        const char* update = in_.bytes(columnMapBytes_);
        const char* forceNull = in_.bytes(columnMapBytes_);
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (bitSet(forceNull, i))
                values[i] = std::monostate{};
            else if (bitSet(update, i))
                values[i] = decodeCell(in_, table_.columns[i], layouts_[i], codec_);
        }
    }

    // A change or delete token is consumed only as the follower of a row token. An insert starts
    // from all NULL values and applies its update. DoneToken must be the last byte of the data.
    void readRows() {
        for (;;) {
            const std::size_t at = in_.offset();
            const std::uint8_t token = in_.u8();
            if (token == DoneToken) {
                if (!in_.atEnd())
                    failAt(in_.offset(), QStringLiteral("%1 bytes after the end token").arg(in_.remaining()));
                return;
            }
            if (table_.columns.empty() && (token == RowToken || token == InsertToken))
                failAt(at, QStringLiteral("row in a table without columns"));
            if (token == RowToken) {
                chargeCells(at);
                Row row;
                row.values = readPresentValues();
                // The atEnd check keeps peek in range; a row at the very end of the data then
                // fails on the next token read.
                if (!in_.atEnd() && in_.peek() == ChangeToken) {
                    in_.skip(1);
                    chargeCells(at);
                    row.status = RowStatus::Changed;
                    // Copied before applyUpdate, so original keeps the values from before the
                    // change.
                    row.original = row.values;
                    applyUpdate(row.values);
                } else if (!in_.atEnd() && in_.peek() == DeleteToken) {
                    in_.skip(1);
                    row.status = RowStatus::Deleted;
                }
                table_.rows.push_back(std::move(row));
            } else if (token == InsertToken) {
                chargeCells(at);
                Row row;
                row.status = RowStatus::Inserted;
                row.values.resize(table_.columns.size());
                applyUpdate(row.values);
                table_.rows.push_back(std::move(row));
            } else if (token == ChangeToken || token == DeleteToken) {
                failAt(at, QStringLiteral("change or delete token 0x%1 without a row before it").arg(token, 2, 16, QLatin1Char('0')));
            } else if ((token & ChildRowTokenBit) && (token & 0x7F) <= InsertToken) {
                failAt(at, QStringLiteral("hierarchical recordsets are not supported (child row token 0x%1)").arg(token, 2, 16, QLatin1Char('0')));
            } else {
                failAt(at, QStringLiteral("unknown token 0x%1").arg(token, 2, 16, QLatin1Char('0')));
            }
        }
    }

    ByteReader in_;
    TextCodec codec_;
    // Remaining cells allowed; chargeCells decreases it per row operation.
    std::size_t cellBudget_;
    // Set from the header's last byte; a TableGram with this set and any STR column is refused in
    // prepareRows.
    bool unicodeStrCells_ = false;
    // Column count announced by the result descriptor, compared with the descriptors actually
    // found.
    std::size_t totalColumns_ = 0;
    Recordset table_;
    // One layout per column, indexed like table_.columns.
    std::vector<CellLayout> layouts_;
    std::vector<int> bitOfColumn_;  // presence-map bit of each nullable column, -1 otherwise
    // Size of the presence map before each row token's cells.
    std::size_t presenceBytes_ = 0;
    // Size of each of the two column maps that precede an update's cells.
    std::size_t columnMapBytes_ = 0;
};

}  // namespace

// Each call builds a fresh reader; every format error surfaces as a thrown exception and no
// partial recordset is returned.
Recordset readTablegram(QByteArrayView data, int codePage) {
    return TablegramReader(data, codePage).read();
}

}  // namespace platform::adtg
