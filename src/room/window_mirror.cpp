// FENSTERMIRROR.  Angles are compared exactly: articles stand at quarter
// turns, and any other turn leaves their windows alone.
#include "room/window_mirror.h"

#include "catalog/catalog_access.h"

#include <cmath>

namespace room {

namespace {

// Both signs are accepted, since a half turn may be stored as 180 or -180.
bool isHalfTurn(float r) { return r == 180.0f || r == -180.0f; }

} // namespace

// Gives the mirror state the windows need (1 or 0) for the two turns listed in T's quarter, and -1
// (leave alone) for every other pair, e.g. T 30 with R -90, or T at exactly 180 or -180, which
// lies in no quarter.
int requiredMirrorState(float T, float R) {
    if (-45 < T && T < 45) {
        if (R == 0)
            return 1;
        if (R == 90)
            return 0;
    } else if (-135 < T && T <= -45) {
        if (R == -90)
            return 1;
        if (R == 0)
            return 0;
    } else if (135 <= std::abs(T) && std::abs(T) < 180) {
        if (isHalfTurn(R))
            return 1;
        if (R == -90)
            return 0;
    } else if (45 <= T && T < 135) {
        if (R == 90)
            return 1;
        if (isHalfTurn(R))
            return 0;
    }
    return -1;
}

void FENSTERMIRROR(core::Planner& p) {
    const float T = p.Blickfang->turnAngle();
    for (int i = 0; i < p.freeformSELFILUM->count(); ++i) {
        auto* article = p.freeformSELFILUM->child(i);
        if (!article->name.contains("ARTIKEL"))
            continue;
        const int wanted = requiredMirrorState(T, article->rollAngle());
        if (wanted < 0)
            continue;
        for (int j = 0; j < article->count(); ++j) {
            auto* part = article->child(j);
            if (!part->name.contains("FENSTER") && !part->name.contains("DURCHGANG"))
                continue;
            // The tag holds the part's current state, so a part already in the wanted state is
            // skipped, and repeated calls do not flip its texture back.
            if (part->tag == wanted)
                continue;
            auto& texture = part->material().own().texture;
            // A part without an image still gets the new tag, so it counts as done.
            if (!texture.image.isNull()) {
                QImage picture = texture.image;
                catalog::bitmapMirror(picture);
                texture.setImage(picture);
            }
            part->tag = wanted;
        }
    }
}

} // namespace room
