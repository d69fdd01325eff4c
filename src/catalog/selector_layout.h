// Geometry and colours of one selector cell, for whoever draws it.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>

namespace catalog::selector_layout {

inline constexpr int kCellWidth = 199;
inline constexpr int kCellHeight = 99;
inline constexpr int kVisibleCells = 7;
inline const QColor kBackground{233, 233, 234};
inline const QColor kText{0, 0, 0};
inline const QColor kFrame{255, 0, 0};
inline const QColor kExtraDeep{255, 0, 0};

// Inside a cell (pixels from its top left corner).
inline constexpr QRect kIdent{4, 2, 68, 12};       // dbtextIDENT: ARTNRNEU, clear of T1
inline constexpr QPoint kThumbnail{5, 15};         // thumbnail, then the "new" badge over it
inline constexpr QRect kT1{75, 2, 111, 39};        // dbtextT1, word-wrapped
inline constexpr QRect kT2{75, 40, 122, 55};       // dbtextT2, read-only, vertical scroll bar
inline constexpr QPoint kExtraDeepNote{5, 75};     // red, clear background

// ScrollBar1 beside the selector.
inline constexpr int kScrollMin = 0;
inline constexpr int kScrollMax = 100;
inline constexpr int kScrollPage = 10;

} // namespace catalog::selector_layout
