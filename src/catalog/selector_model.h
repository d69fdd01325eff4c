// The article selector as the shell draws it: a column of cells over the
// rows of queryALIST, the window of cells that a viewport shows, thumbnails
// decoded only for the cells asked for and kept by THUMBIDENT, and the hook
// through which a click applies a colour (set by the materials code).
//
// The scroll offset (pixels from the top of the first cell) lives in the
// "selector" control's position, so filling the selector resets it.
#pragma once

#include "catalog/thumbnail_cache.h"

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace core {
class Planner;
class Ui;
} // namespace core

namespace catalog {

struct SelectorCell {
    int row = -1; // 0-based row of queryALIST
    QString ARTNR;
    QString ARTNRNEU;
    QString T1; // T1, or T1E after the switch to English
    QString T2; // T2 / T2E
    bool showT2 = true;       // dbtextT2 is hidden while fronts are shown
    QString extraDeepNote;    // "Übertiefe!" / "extra deep!" when KZ contains "Ü", else empty
    bool newBadge = false;    // KZ contains "F"
    bool framed = false;      // ARTNR equals selARTNR: red frame
    QImage thumbnail;         // the THUMB picture of THUMBIDENT; null when there is none
};

struct VisibleCell {
    int row; // 0-based row of queryALIST
    int y;   // top of the cell in viewport pixels (negative when cut at the top)
};

// ScrollBar1's range, page size and position at start.
void initSelectorControls(core::Ui& ui);

class SelectorModel {
public:
    explicit SelectorModel(core::Planner& p, size_t thumbnailCapacity = 512);

    // Rows of queryALIST (0 while it is closed).
    int rowCount() const;
    // The fields of one row; queryALIST's cursor is put back afterwards.
    // Decodes the row's thumbnail unless it is cached.
    SelectorCell cell(int row);

    int viewportHeight() const { return viewportHeight_; }
    void setViewportHeight(int pixels);

    int scrollOffset() const;
    int maxScrollOffset() const;
    void setScrollOffset(int pixels); // clamped to 0..maxScrollOffset
    void scrollBy(int pixels);
    // Scrolls as little as needed to show row completely.
    void ensureVisible(int row);

    // The cells the viewport shows, top to bottom.
    std::vector<VisibleCell> visibleCells() const;
    // Row under viewport y, or -1.
    int rowAt(int y) const;

    ThumbnailCache& thumbnails() { return thumbnails_; }

    // The material part of selectorClick (colours, fronts, handles); runs
    // with queryALIST on the clicked row after flagGEAENDERT and selARTNR
    // are set.  Unset: clicks only select.
    std::function<void(core::Planner&)> materialClick;

    core::Planner& planner() { return p_; }

private:
    core::Planner& p_;
    ThumbnailCache thumbnails_;
    int viewportHeight_;
};

} // namespace catalog
