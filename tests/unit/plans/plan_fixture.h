// Test helper: the demo catalog QPL.VCD of the build tree, copied once per
// test program into a temporary folder (saving writes into its KOPF table,
// placing into POS), and a planner opened on it as the set-up opens it.
#pragma once

#include "designed_ui.h"
#include "core/planner.h"
#include "core/ui_port.h"

#include <QString>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

namespace plantest {

// The copied catalog file.
QString catalogPath();
// A further copy of the demo catalog in folder, for a second planner that
// runs beside the first (each opens its catalog exclusively).
QString catalogCopy(const QString& folder);

// Opens p's catalog connection with its standing queries and plan tables,
// empties POS, and puts the controls the plan commands read into their
// start state (room panel, step lists, viewers, options).  The plan view
// lies at (0, 40) in panel3D and is 450 x 450 pixels: 1 pixel per
// centimetre with the plan camera of the default room.  With readOnly the
// catalog is only read and the plan tables are in-memory copies, as for a
// catalog the user cannot write.
void openPlanner(core::Planner& p, bool readOnly = false);
// The same on another catalog file.
void openPlanner(core::Planner& p, const QString& catalogFile, bool readOnly = false);

// LADEARTIKEL at room point (x, d) with the given turn and height, then
// generatePOS and updatePOS, as placing from the selector does.
platform::scene::FreeForm* place(core::Planner& p, const QString& ARTNR, float x, float d, float turn = 0,
                                 float z = 0);

// Centre of an article's shape in room coordinates (x, d).
glm::vec2 centreOf(const platform::scene::SceneObject* article);

// Values of the article's catalog row (through queryARTIKELINFO).
QVariant catalogValue(core::Planner& p, const QString& ARTNR, const QString& field);

class PlannerTest : public ::testing::Test {
  protected:
    PlannerTest() { openPlanner(p); }
    testsupport::DesignedUi ui;
    core::Planner p{ui};
};

} // namespace plantest
