// Which handler runs for which control and event.
#pragma once

namespace core {
class Planner;
}
namespace shell {
struct Shell;
}

namespace app {

class QtUi;
class MainWindow;

void registerHandlers(QtUi& ui, core::Planner& p, shell::Shell& s, MainWindow& window);

} // namespace app
