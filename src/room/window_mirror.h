// Window texture mirroring: the pictures of window and passage parts are
// mirrored left-right as the 3D camera moves about the room, so that they
// are never seen the wrong way round.
#pragma once

#include "core/planner.h"

namespace room {

// For the 3D camera sector (turn angle of Blickfang) and an article's turn
// in the plan: 1 when its window pictures must be mirrored, 0 when they
// must be as loaded, -1 when they stay as they are.
int requiredMirrorState(float cameraTurn, float articleTurn);

// FENSTERMIRROR: brings every FENSTER / DURCHGANG part of the articles in
// freeformSELFILUM into the state its camera sector requires; a part's tag
// says whether its picture is mirrored now.
void FENSTERMIRROR(core::Planner& p);

} // namespace room
