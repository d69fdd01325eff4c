// selectorClick: fronts go to FRONT or FRONT2 (by the front the chosen
// category belongs to), colours to their library material, handles to
// curGRIFF.  The selector's scroll bar follows the clicked row.
#include "materials/selector_click.h"

#include "catalog/catalog_access.h"
#include "catalog/selector_queries.h"
#include "selection/selection.h"
#include "materials/material_slots.h"
#include "materials/report_lines.h"
#include "materials/view_notice.h"

namespace materials {

namespace {

struct ClickedRow {
    QString ARTNR, KAT, T1, T1E;
};

// flagFRONT1 decides whether the picture and the four kept fields go to front 1 (FRONT) or front 2
// (FRONT2). FRONTART, GLAS and STRECKART come from the same clicked row q. The mesh and class
// changes happen later, in the photo look that result.photoMode requests.
void applyFront(core::Planner& p, const ClickedRow& row, const platform::db::RowSet& q, SelectorClickResult& result) {
    notice3D(p, p.text("Berechne Front...", "calculating front..."));
    setReportLine(p, "frFRONT", p.text("Front: " + row.T1, "Front: " + row.T1E));
    bool found = false;
    const platform::scene::Picture picture = catalog::loadTexture(p, row.ARTNR, &found);
    if (!found)
        p.ui.message("Textur nicht gefunden");
    const QString FRONTART = q.asText("FRONTART"), GLAS = q.asText("GLAS");
    const int STRECKART = static_cast<int>(q.asInt("STRECKART"));
    if (p.flagFRONT1) {
        p.matlibGLOBAL.find("FRONT")->texture.setImage(picture);
        p.curFRONT = row.ARTNR;
        p.curFRONTART = FRONTART;
        p.curSTRECKART = STRECKART;
        p.curFRONTGLAS = GLAS;
    } else {
        p.matlibGLOBAL.find("FRONT2")->texture.setImage(picture);
        p.curFRONT2 = row.ARTNR;
        p.curFRONTART2 = FRONTART;
        p.curSTRECKART2 = STRECKART;
        p.curFRONTGLAS2 = GLAS;
    }
    p.flagNEUBERECHNEN = true;
    selection::DEMARKIEREN(p);
    result.photoMode = true;
}

void applyHandle(core::Planner& p, const ClickedRow& row, SelectorClickResult& result) {
    notice3D(p, p.text("Berechne Griff...", "calculating handle..."));
    p.curGRIFF = row.ARTNR;
    setReportLine(p, "frGRIFF", p.text("Griff: Nr." + row.ARTNR, "Handle: No." + row.ARTNR));
    result.handleExchange = true;
    p.Timer1Enabled = true;
}

} // namespace

bool isHandleKat(const QString& KAT) { return catalog::isHandleCategory(KAT); }

SelectorClickResult selectorClick(core::Planner& p) {
    SelectorClickResult result;
    auto& q = p.db().queryALIST;
    // A closed or empty query returns both flags false. Nothing is marked as changed and the
    // scroll bar stays where it is.
    if (!q.isOpen() || q.isEmpty())
        return result;
    const ClickedRow row{q.asText("ARTNR"), q.asText("KAT"), q.asText("T1"), q.asText("T1E")};

    // These are set before the branch, so even a click whose KAT matches no front, handle or slot
    // marks the plan as changed and records selARTNR.
    p.flagGEAENDERT = true;
    p.selARTNR = row.ARTNR;

    // A hidden dbtextT2 means the list shows fronts. That test comes before the handle test, so
    // every row in a front list is treated as a front.
    const bool showsFronts = !p.ui["dbtextT2"].visible;
    if (showsFronts) {
        applyFront(p, row, q, result);
    } else if (isHandleKat(row.KAT)) {
        applyHandle(p, row, result);
    } else if (const MaterialSlot* slot = slotForKat(row.KAT)) {
        // Only the wall slot shows its own progress notice; other slots apply silently.
        if (row.KAT == "KATWAND")
            notice3D(p, p.text("Berechne Wandfarbe...", "calculating wall colour..."));
        applySlot(p, *slot, row.ARTNR, row.T1, row.T1E);
    }

    auto& scroll = p.ui["ScrollBar1"];
    // recNo counts from 1 and the scroll position from 0: the fifth row sets the position to 4.
    scroll.position = q.recNo() - 1;
    scroll.touch();
    return result;
}

} // namespace materials
