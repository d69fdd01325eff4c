// The room panel's controls.
#include "room/room_panel.h"

#include "room/room_numbers.h"

namespace room {

namespace {

// Counts from `from` up to `to` inclusive: 180 to 900 by 15 gives 49 entries, and 210 to 350 by 5
// gives 29.
QStringList steps(int from, int to, int step) {
    QStringList items;
    for (int v = from; v <= to; v += step)
        items << QString::number(v);
    return items;
}

void caption(core::Planner& p, const char* control, const QString& text) {
    auto& c = p.ui[control];
    c.text = text;
    c.touch();
}

void list(core::Planner& p, const char* control, const QStringList& items, float value) {
    auto& c = p.ui[control];
    c.items = items;
    c.pageSize = kRoomListRows;
    c.text = dimensionText(value, p.curSPRACHE == "D");
    // Formatted like writeBack in room generation, so a stored size on a step selects its entry;
    // any other size leaves itemIndex at -1.
    c.itemIndex = static_cast<int>(items.indexOf(c.text));
    c.touch();
}

} // namespace

void setupRoomPanel(core::Planner& p) {
    auto& panel = p.ui["panelRAUM"];
    panel.visible = false;
    panel.touch();
    caption(p, "labelRAUMMASSE", p.text("Raummaße", "Room dimensions"));
    caption(p, "labelBREITE", p.text("Breite", "Width"));
    caption(p, "labelTIEFE", p.text("Tiefe", "Depth"));
    caption(p, "labelHOEHE", p.text("Höhe", "Height"));
    // The range captions are the same in both languages and match kMinWidth, kMaxWidth, kMinHeight
    // and kMaxHeight.
    caption(p, "Label7", "(180-900cm)");
    caption(p, "Label8", "(180-900cm)");
    caption(p, "Label14", "(210-350cm)");
    caption(p, "buttonGENERIERERAUM", p.text("Generiere Raum", "Generate room"));
    const QStringList widths = steps(180, 900, 15);
    list(p, "editRAUMBREITE", widths, p.raumBREITE);
    list(p, "editRAUMTIEFE", widths, p.raumTIEFE);
    list(p, "editRAUMHOEHE", steps(210, 350, 5), p.raumHOEHE);
}

} // namespace room
