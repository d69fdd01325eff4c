// The "Hilfe" menu and the hidden command box: local help, dealer search and
// contact through the desktop's default program, the mouse and keyboard
// command texts, the version, and befehl_1 (all textures off).
#pragma once

#include <QString>

namespace core {
class Planner;
}

namespace shell {

struct Shell;

// Folder of the help pages: "help" beside the program file.
QString helpFolder();

void CustomItem4Click(Shell& s);         // "Hilfe": help/index.html
void HaendlersucheClick(Shell& s);       // "Händlersuche"
void ProblemeAnregungenClick(Shell& s);  // "Kontakt"
void MausKommandos2Click(core::Planner& p);
void TastaturKommandos2Click(core::Planner& p);
void ber2Click(core::Planner& p);        // "Über..."

QString mouseCommandsText(const core::Planner& p);
QString keyboardCommandsText(const core::Planner& p);

// Ctrl+Alt+M: asks for a command; "1" runs befehl_1, anything else nothing.
void BefehlEingeben(core::Planner& p);
// Every material of matlibGLOBAL without its texture, for the rest of the run.
void befehl_1(core::Planner& p);

} // namespace shell
