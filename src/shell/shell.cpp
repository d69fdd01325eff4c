// The operations the shell calls, as far as this build has them.
#include "shell/shell.h"

#include "catalog/category_trees.h"
#include "catalog/selector_queries.h"
#include "materials/start_textures.h"
#include "plans/plan_commands.h"
#include "plans/opening/plan_open.h"
#include "room/room_generation.h"
#include "views/lights.h"
#include "views/plan_mode.h"

namespace shell {

// Each entry forwards the Planner, or its ui, to one subsystem function. reportLanguage stays an
// empty std::function, and calling it without a check throws std::bad_function_call.
Operations defaultOperations() {
    Operations o;
    o.loadTrees = [](core::Planner& p) { catalog::loadTrees(p.ui); };
    o.openPlan = [](core::Planner& p, const QString& file) { return plans::openPlan(p, file); };
    o.collapseTrees = [](core::Planner& p) { catalog::collapseTrees(p.ui); };
    o.useEnglishTrees = [](core::Planner& p) { catalog::useEnglishTrees(p.ui); };
    o.HOLEARTIKELTHUMBS = [](core::Planner& p, const QString& key) { catalog::HOLEARTIKELTHUMBS(p, key); };
    o.loadStartTextures = [](core::Planner& p) { materials::loadStartTextures(p); };
    o.buttonPLANENClick = [](core::Planner& p) { views::buttonPLANENClick(p); };
    o.GENERIERERAUM = [](core::Planner& p) { room::GENERIERERAUM(p); };
    o.Speichern1Click = [](core::Planner& p) { return plans::Speichern1Click(p); };
    o.schattenein = [](core::Planner& p) { views::schattenein(p); };
    // Still to come from its subsystem: the report's English texts (output).
    return o;
}

// p is a reference, so the Planner must outlive the Shell. The settings are read once, when the
// Shell is built.
Shell::Shell(core::Planner& planner, Operations operations)
    : p(planner), ops(std::move(operations)), settings(core::loadSettings()) {}

} // namespace shell
