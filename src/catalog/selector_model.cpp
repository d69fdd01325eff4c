// Cells, viewport window and scrolling of the article selector.
#include "catalog/selector_model.h"

#include "catalog/selector_layout.h"
#include "core/planner.h"

#include <algorithm>

namespace catalog {

namespace layout = selector_layout;

namespace {

// A field the rowset lacks gives empty text instead of failing.
QString textOf(const platform::db::RowSet& q, const QString& field) {
    return q.hasField(field) ? q.asText(field) : QString();
}

// Puts the cursor back where it stood when the guard was made.
class CursorGuard {
public:
    // The record number is taken at construction, and the destructor moves back only when the
    // cursor has changed.
    explicit CursorGuard(platform::db::RowSet& q) : q_(q), recNo_(q.recNo()) {}
    ~CursorGuard() {
        if (q_.recNo() != recNo_)
            q_.moveTo(recNo_);
    }
    // Copying is disabled so each guard restores the cursor just once.
    CursorGuard(const CursorGuard&) = delete;
    CursorGuard& operator=(const CursorGuard&) = delete;

private:
    platform::db::RowSet& q_;
    int recNo_;
};

} // namespace

// The selector's position is its scroll offset, so this also scrolls back to the top.
void initSelectorControls(core::Ui& ui) {
    auto& bar = ui["ScrollBar1"];
    bar.minimum = layout::kScrollMin;
    bar.maximum = layout::kScrollMax;
    bar.pageSize = layout::kScrollPage;
    bar.position = 0;
    bar.touch();
    auto& selector = ui["selector"];
    selector.color = layout::kBackground;
    selector.position = 0;
    selector.touch();
}

// The default viewport shows seven full cells: 7 × 99 = 693 pixels.
SelectorModel::SelectorModel(core::Planner& p, size_t thumbnailCapacity)
    : p_(p), thumbnails_(thumbnailCapacity), viewportHeight_(layout::kVisibleCells * layout::kCellHeight) {}

int SelectorModel::rowCount() const {
    // Without a catalog there are no rows, so cells, visible cells and hit tests all come back
    // empty.
    if (!p_.catalog)
        return 0;
    const auto& q = p_.db().queryALIST;
    return q.isOpen() ? q.recordCount() : 0;
}

SelectorCell SelectorModel::cell(int row) {
    SelectorCell c;
    // A row out of range gives the default cell with row -1.
    if (row < 0 || row >= rowCount())
        return c;
    auto& q = p_.db().queryALIST;
    {
        // The guard's scope closes after the thumbnail lookup, so queryALIST is back on its old
        // row before the control check below.
        CursorGuard guard(q);
        // moveTo takes a 1-based record number.
        q.moveTo(row + 1);
        const bool english = p_.curSPRACHE == "E"; // the text columns are bound to T1E/T2E then
        c.row = row;
        c.ARTNR = textOf(q, "ARTNR");
        c.ARTNRNEU = textOf(q, "ARTNRNEU");
        c.T1 = textOf(q, english ? "T1E" : "T1");
        c.T2 = textOf(q, english ? "T2E" : "T2");
        const QString kz = textOf(q, "KZ");
        if (kz.contains(QStringLiteral("Ü")))
            c.extraDeepNote = p_.text(QStringLiteral("Übertiefe!"), QStringLiteral("extra deep!"));
        c.newBadge = kz.contains('F');
        // An empty ARTNR is never framed, even when selARTNR is empty as well.
        c.framed = !c.ARTNR.isEmpty() && c.ARTNR == p_.selARTNR;
        const QString thumbIdent = textOf(q, "THUMBIDENT");
        c.thumbnail = thumbnails_.picture(p_.db().queryTHUMB, thumbIdent);
    }
    const auto* t2 = p_.ui.controls.find("dbtextT2");
    // A missing dbtextT2 control counts as visible.
    c.showT2 = !t2 || t2->visible;
    return c;
}

void SelectorModel::setViewportHeight(int pixels) {
    viewportHeight_ = std::max(0, pixels);
    // Passing the stored offset back through the setter clamps it to the new height.
    setScrollOffset(scrollOffset());
}

int SelectorModel::scrollOffset() const {
    const auto* selector = p_.ui.controls.find("selector");
    // After rows shrink, the stored position can lie past the range. It is clamped on reading but
    // not written back.
    return std::clamp(selector ? selector->position : 0, 0, maxScrollOffset());
}

int SelectorModel::maxScrollOffset() const {
    // For 20 rows: 20 × 99 = 1980, minus 693 gives 1287. A selector that fits in the viewport
    // gives 0.
    return std::max(0, rowCount() * layout::kCellHeight - viewportHeight_);
}

void SelectorModel::setScrollOffset(int pixels) {
    auto& selector = p_.ui["selector"];
    const int clamped = std::clamp(pixels, 0, maxScrollOffset());
    // The control is touched only when the offset really changes.
    if (selector.position != clamped) {
        selector.position = clamped;
        selector.touch();
    }
}

void SelectorModel::scrollBy(int pixels) { setScrollOffset(scrollOffset() + pixels); }

void SelectorModel::ensureVisible(int row) {
    if (row < 0 || row >= rowCount())
        return;
    const int top = row * layout::kCellHeight;
    const int bottom = top + layout::kCellHeight;
    const int offset = scrollOffset();
    // For row 10, top is 990 and bottom is 1089. At offset 0 with a viewport of 693, the bottom is
    // hidden, so the offset becomes 396.
    if (top < offset)
        setScrollOffset(top);
    else if (bottom > offset + viewportHeight_)
        setScrollOffset(bottom - viewportHeight_);
}

std::vector<VisibleCell> SelectorModel::visibleCells() const {
    std::vector<VisibleCell> cells;
    const int count = rowCount();
    if (count == 0 || viewportHeight_ == 0)
        return cells;
    const int offset = scrollOffset();
    // At offset 150 with 693 pixels, the first row is 1 and the last is 842 / 99 = 8. Row 1 is
    // drawn at y -51, cut at the top.
    const int first = offset / layout::kCellHeight;
    const int last = std::min(count - 1, (offset + viewportHeight_ - 1) / layout::kCellHeight);
    for (int row = first; row <= last; ++row)
        cells.push_back({row, row * layout::kCellHeight - offset});
    return cells;
}

int SelectorModel::rowAt(int y) const {
    if (y < 0 || y >= viewportHeight_)
        return -1;
    // At offset 150, y 0 gives row 150 / 99 = 1. Points past the last row give -1.
    const int row = (scrollOffset() + y) / layout::kCellHeight;
    return row < rowCount() ? row : -1;
}

} // namespace catalog
