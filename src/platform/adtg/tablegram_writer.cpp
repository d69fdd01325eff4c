// TableGram writer. Emits what ADO 2.8 writes when it saves a recordset it
// holds itself: the same handler options and property sets, no table
// descriptor, column descriptors with name and IsAutoIncrement, unused
// presence-map bits set, rows grouped deleted / changed / unchanged /
// inserted.
#include "platform/adtg/tablegram_writer.h"

#include "platform/adtg/adtg.h"
#include "platform/adtg/byte_writer.h"
#include "platform/adtg/cell_codec.h"
#include "platform/adtg/tablegram_format.h"

#include <array>

namespace platform::adtg {

namespace {

using namespace tablegram;

// {3FF292B6-B204-11CF-8D23-00AA005FFE58}, the recordset class of the handler options.
constexpr std::array<std::uint8_t, 16> recordsetGuid = {0xB6, 0x92, 0xF2, 0x3F, 0x04, 0xB2, 0xCF, 0x11,
                                                        0x8D, 0x23, 0x00, 0xAA, 0x00, 0x5F, 0xFE, 0x58};
// {F663ADD2-EB02-11CF-B0E3-00AA003F000F}, the result descriptor.
constexpr std::array<std::uint8_t, 16> descriptorGuid = {0xD2, 0xAD, 0x63, 0xF6, 0x02, 0xEB, 0xCF, 0x11,
                                                         0xB0, 0xE3, 0x00, 0xAA, 0x00, 0x3F, 0x00, 0x0F};
// DBPROPSET_ROWSET {C8B522BE-5CF3-11CE-ADE5-00AA0044773D}.
constexpr std::array<std::uint8_t, 16> rowsetProperties = {0xBE, 0x22, 0xB5, 0xC8, 0xF3, 0x5C, 0xCE, 0x11,
                                                           0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D};
// DBPROPSET_ADC {B68E3CC1-6DEB-11D0-8DF6-00AA005FFE58}.
constexpr std::array<std::uint8_t, 16> adcProperties = {0xC1, 0x3C, 0x8E, 0xB6, 0xEB, 0x6D, 0xD0, 0x11,
                                                        0x8D, 0xF6, 0x00, 0xAA, 0x00, 0x5F, 0xFE, 0x58};

// Longest column name that keeps a descriptor within its 16-bit size.
constexpr qsizetype maxNameLength = (0xFFFF - 29) / 2;

class TablegramWriter {
public:
    TablegramWriter(const Recordset& table, int codePage, QByteArray& out) : table_(table), codec_(codePage), out_(out) {}

    void write() {
        check();
        writePrelude();
        for (const Column& column : table_.columns)
            writeColumn(column);
        for (RowStatus group : {RowStatus::Deleted, RowStatus::Changed, RowStatus::Unchanged, RowStatus::Inserted}) {
            for (const Row& row : table_.rows) {
                if (row.status == group)
                    writeRow(row);
            }
        }
        out_.u8(DoneToken);
    }

private:
    [[noreturn]] static void refuse(const QString& why) { throw AdtgError(why.toStdString()); }

    void check() {
        if (table_.columns.size() > 0xFFFF)
            refuse(QStringLiteral("a TableGram holds at most 65535 columns, the table has %1").arg(table_.columns.size()));
        for (const Column& column : table_.columns) {
            if (column.name.size() > maxNameLength)
                refuse(QStringLiteral("column name \"%1...\" is too long").arg(column.name.left(40)));
            layouts_.push_back(cellLayout(column));
        }
        std::size_t liveRows = 0;
        for (std::size_t r = 0; r < table_.rows.size(); ++r) {
            const Row& row = table_.rows[r];
            const bool changed = row.status == RowStatus::Changed;
            if (row.values.size() != table_.columns.size() || (changed && row.original.size() != table_.columns.size()))
                refuse(QStringLiteral("row %1 does not have one value per column").arg(r + 1));
            if (row.status != RowStatus::Deleted)
                ++liveRows;
        }
        if (liveRows > 0xFFFFFFFFu)
            refuse(QStringLiteral("too many rows for a TableGram"));
        liveRows_ = static_cast<std::uint32_t>(liveRows);
        for (std::size_t i = 0; i < table_.columns.size(); ++i) {
            if (table_.columns[i].isNullable())
                nullableColumns_.push_back(i);
        }
        presenceBytes_ = (nullableColumns_.size() + 7) / 8;
        columnMapBytes_ = (table_.columns.size() + 7) / 8;
    }

    void guid(const std::array<std::uint8_t, 16>& id) { out_.bytes(reinterpret_cast<const char*>(id.data()), 16); }
    void intProperty(std::uint32_t id, std::uint32_t value) {
        out_.u32(id);
        out_.u16(4);
        out_.u32(value);
    }
    void boolProperty(std::uint32_t id, bool value) {
        out_.u32(id);
        out_.u16(2);
        out_.u16(value ? 0xFFFF : 0x0000);
    }
    void emptyStringProperty(std::uint32_t id) {
        out_.u32(id);
        out_.u16(0);
    }

    void writePrelude() {
        // Header.
        out_.u8(HeaderToken);
        out_.u8(HeaderSize);
        out_.bytes(Signature, 3);
        out_.zeros(4);  // version 0.0, little-endian, non-Unicode STR cells

        // Handler options: class id, update type 1, three empty URLs/names, async option 0.
        out_.u8(HandlerOptionsToken);
        out_.u16(25);
        guid(recordsetGuid);
        out_.u8(1);
        out_.zeros(6);
        out_.u16(0);

        // Result descriptor with the ADC property set.
        std::uint16_t visible = 0;
        for (const Column& column : table_.columns)
            visible += column.visible ? 1 : 0;
        out_.u8(ResultDescriptorToken);
        out_.u16(103);
        guid(descriptorGuid);
        out_.zeros(3);  // result info, snapshot cursor, not normalised
        out_.u16(visible);
        out_.u16(static_cast<std::uint16_t>(table_.columns.size()));
        out_.zeros(6);  // computed columns, tables, order-by columns
        out_.u32(liveRows_);
        out_.u16(1);
        guid(adcProperties);
        out_.u16(7);
        intProperty(0x0B, 1);  // auto recalc
        intProperty(0x13, 1);  // update resync
        for (std::uint32_t id : {0x0Du, 0x0Eu, 0x0Fu, 0x10u, 0x12u})
            emptyStringProperty(id);  // unique table/schema/catalog, resync command, reshape name

        // Recordset context: rowset and ADC property sets.
        out_.u8(RecordsetContextToken);
        out_.u16(124);
        out_.u16(2);
        guid(rowsetProperties);
        out_.u16(4);
        boolProperty(0x7F, true);  // IRowsetChange
        boolProperty(0x86, true);  // IRowsetUpdate
        intProperty(0x22, 0);      // command timeout
        intProperty(0x49, 0);      // maximum rows
        guid(adcProperties);
        out_.u16(5);
        intProperty(0x04, 15);  // batch size
        intProperty(0x05, 2);   // update criteria
        intProperty(0x03, 15);  // background fetch size
        intProperty(0x07, 50);  // initial fetch size
        intProperty(0x08, 3);   // background thread priority
    }

    void writeColumn(const Column& column) {
        out_.u8(ColumnDescriptorToken);
        out_.u16(static_cast<std::uint16_t>(29 + 2 * column.name.size()));
        out_.u8(static_cast<std::uint8_t>(presence::FriendlyName >> 16));
        out_.u8(static_cast<std::uint8_t>(presence::AutoIncrement >> 8));
        out_.u8(0);
        out_.u16(++ordinal_);
        out_.u16(static_cast<std::uint16_t>(column.name.size()));
        out_.utf16(column.name);
        out_.u16(static_cast<std::uint16_t>(column.type));
        out_.u32(column.maxLength);
        out_.u32(column.precision);
        out_.u32(static_cast<std::uint32_t>(column.scale));
        out_.u32(column.flags);
        out_.u16(column.autoIncrement ? 0xFFFF : 0x0000);
        out_.u16(column.visible ? 0xFFFF : 0x0000);
    }

    [[noreturn]] void nullInNonNullable(const Column& column) const {
        refuse(QStringLiteral("column \"%1\" is not nullable but a row holds NULL").arg(column.name));
    }

    // 07 row: presence map over the nullable columns, then the values.
    void writePresentRow(const std::vector<Value>& values) {
        out_.u8(RowToken);
        for (std::size_t byte = 0; byte < presenceBytes_; ++byte) {
            std::uint8_t map = 0xFF;  // bits past the last nullable column stay set, as ADO writes them
            for (std::size_t bit = 0; bit < 8; ++bit) {
                const std::size_t k = 8 * byte + bit;
                if (k < nullableColumns_.size() && isNull(values[nullableColumns_[k]]))
                    map = static_cast<std::uint8_t>(map & ~(0x80u >> bit));
            }
            out_.u8(map);
        }
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (isNull(values[i])) {
                if (!table_.columns[i].isNullable())
                    nullInNonNullable(table_.columns[i]);
                continue;
            }
            encodeCell(out_, table_.columns[i], layouts_[i], values[i], codec_);
        }
    }

    // 0A/0D row: UpdateMap and ForceNullMap over all columns, then the
    // supplied values. A change lists the columns whose value differs from
    // the original; an insert supplies every non-NULL value and forces the
    // NULL ones.
    void writeUpdate(std::uint8_t token, const std::vector<Value>& values, const std::vector<Value>* original) {
        out_.u8(token);
        std::vector<std::uint8_t> update(columnMapBytes_, 0);
        std::vector<std::uint8_t> forceNull(columnMapBytes_, 0);
        const auto mask = [](std::size_t i) { return static_cast<std::uint8_t>(0x80u >> (i % 8)); };
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (original && values[i] == (*original)[i])
                continue;
            if (isNull(values[i])) {
                if (!table_.columns[i].isNullable())
                    nullInNonNullable(table_.columns[i]);
                forceNull[i / 8] |= mask(i);
            } else {
                update[i / 8] |= mask(i);
            }
        }
        out_.bytes(reinterpret_cast<const char*>(update.data()), static_cast<qsizetype>(update.size()));
        out_.bytes(reinterpret_cast<const char*>(forceNull.data()), static_cast<qsizetype>(forceNull.size()));
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (update[i / 8] & mask(i))
                encodeCell(out_, table_.columns[i], layouts_[i], values[i], codec_);
        }
    }

    void writeRow(const Row& row) {
        switch (row.status) {
        case RowStatus::Unchanged: writePresentRow(row.values); break;
        case RowStatus::Deleted:
            writePresentRow(row.values);
            out_.u8(DeleteToken);
            break;
        case RowStatus::Changed:
            writePresentRow(row.original);
            writeUpdate(ChangeToken, row.values, &row.original);
            break;
        case RowStatus::Inserted: writeUpdate(InsertToken, row.values, nullptr); break;
        }
    }

    const Recordset& table_;
    TextCodec codec_;
    ByteWriter out_;
    std::vector<CellLayout> layouts_;
    std::uint32_t liveRows_ = 0;
    std::uint16_t ordinal_ = 0;
    std::vector<std::size_t> nullableColumns_;
    std::size_t presenceBytes_ = 0;
    std::size_t columnMapBytes_ = 0;
};

}  // namespace

QByteArray writeTablegram(const Recordset& table, int codePage) {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(400 + 64 * table.columns.size() + (4 + 8 * table.columns.size()) * table.rows.size()));
    TablegramWriter(table, codePage, out).write();
    return out;
}

}  // namespace platform::adtg
