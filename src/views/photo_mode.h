// The photo look of the 3D view: every part mesh shown, the accessories
// rebuilt when the plan changed, then the passes that hide what the plan
// switched off.
#pragma once

#include <functional>

namespace core {
class Planner;
}

namespace views {

// The passes of the photo look in the order PHOTOMODUS runs them; each is
// an operation of its own subsystem (connection markers: editing; cornices,
// pelmets, plinths, worktops: accessories; fronts and handles: materials).
struct PhotoPasses {
    using Pass = std::function<void(core::Planner&)>;
    Pass HIDEUH;
    // only while flagNEUBERECHNEN is set
    Pass DELKRANZ, DELLICHTBLENDE;
    Pass GENERIEREKRANZ, GENERIERELICHTBLENDE; // only when curKRANZ != "00"
    Pass FRONTWECHSEL1, FRONTWECHSEL2;
    // after the part meshes are shown and the hinge side applied
    Pass HIDEGRIFF; // only when front 1 has construction class 6
    Pass SOCKELENTFERNEN, APLENTFERNEN, KRANZENTFERNEN, LICHTBLENDEENTFERNEN;
    Pass SOCKELHINTEN, SOCKELLINKSRECHTS, APLLINKSRECHTS, APLHINTEN;
};

PhotoPasses defaultPhotoPasses();

// PHOTOMODUS: prepares the photo look and clears flagNEUBERECHNEN.
void PHOTOMODUS(core::Planner& p, const PhotoPasses& passes = defaultPhotoPasses());

} // namespace views
