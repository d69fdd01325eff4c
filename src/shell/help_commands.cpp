// Help menu commands.
#include "shell/help_commands.h"

#include "core/planner.h"
#include "shell/form_design.h"
#include "shell/shell.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace shell {

// Built from the program file's folder, not the working directory, so the pages are found wherever
// the planner was started from. Every local page, and every fallback of addressOr, lies below this
// folder.
QString helpFolder() { return QCoreApplication::applicationDirPath() + QStringLiteral("/help"); }

namespace {

// A configured web address, or the local help page that stands in for it.
QString addressOr(const QString& configured, const QString& localPage) {
    // An empty setting means no address was configured. With the program in /opt/kp/bin and an
    // empty dealerSearchUrl, the result is /opt/kp/bin/help/haendlersuche.html. A configured
    // address is returned unchanged and is not checked.
    return configured.isEmpty() ? helpFolder() + '/' + localPage : configured;
}

// Opens a help page or address with the desktop's program.  Where nothing
// can open it (no browser launcher), a local page is shown in the program's
// own page window; for a web address the user is told why nothing opened.
void openPage(core::Planner& p, const QString& fileOrUrl, const QString& title) {
    // When the desktop takes the page, nothing else happens; every path below runs only after a
    // failed hand-off.
    if (p.ui.openExternal(fileOrUrl))
        return;
    // Anything without a scheme separator is a file path, and a "file:" address counts as local
    // too. So C:/kp/help/en.html is local, while an https address is not and can only end in the
    // browser message.
    const bool local = !fileOrUrl.contains(QLatin1String("://")) || fileOrUrl.startsWith(QLatin1String("file:"));
    // A local page that exists still has a fallback in the program's own page window. A local page
    // that does not exist is reported as not found rather than opened.
    if (local && QFileInfo::exists(fileOrUrl)) {
        p.ui.showPage(title, fileOrUrl);
        return;
    }
    // The address itself is put into the text with arg, so the user sees exactly what could not be
    // reached.
    p.ui.message(local ? p.text(QStringLiteral("Die Seite %1 wurde nicht gefunden.").arg(fileOrUrl),
                                QStringLiteral("The page %1 was not found.").arg(fileOrUrl))
                       : p.text(QStringLiteral("%1 konnte nicht geöffnet werden: auf diesem Rechner ist kein "
                                               "Web-Browser eingerichtet.")
                                    .arg(fileOrUrl),
                                QStringLiteral("%1 could not be opened: no web browser is set up on this computer.")
                                    .arg(fileOrUrl)));
}

} // namespace

void CustomItem4Click(Shell& s) {
    // Only the exact code "D" selects the German index page; "E" or any other value gets en.html.
    const bool german = s.p.curSPRACHE == QLatin1String("D");
    openPage(s.p, helpFolder() + (german ? QStringLiteral("/index.html") : QStringLiteral("/en.html")),
             s.p.text(QStringLiteral("Hilfe"), QStringLiteral("Help")));
}

// The dealer search has one address for both languages; only the window title follows the
// language.
void HaendlersucheClick(Shell& s) {
    openPage(s.p, addressOr(s.settings.dealerSearchUrl, QStringLiteral("haendlersuche.html")),
             s.p.text(QStringLiteral("Händlersuche"), QStringLiteral("Dealer search")));
}

void ProblemeAnregungenClick(Shell& s) {
    const bool german = s.p.curSPRACHE == QLatin1String("D");
    // Each language has its own configured address and its own local fallback. An empty English
    // setting therefore falls back to contact.html even when the German one is set.
    openPage(s.p,
             german ? addressOr(s.settings.contactUrlGerman, QStringLiteral("kontakt.html"))
                    : addressOr(s.settings.contactUrlEnglish, QStringLiteral("contact.html")),
             s.p.text(QStringLiteral("Kontakt"), QStringLiteral("Contact")));
}

// Returned as text rather than shown, so the same wording can be used outside the menu command.
// p.text picks the German or the English block as a whole.
QString mouseCommandsText(const core::Planner& p) {
    return p.text(
        QStringLiteral("Im Planungs-Modus:\n\n"
                       "- bei gedrückter linker/rechter Maustaste: Objekte bewegen\n"
                       "- drehen der Radtaste (Mausrad): ein- und auszoomen\n"
                       "- bei gedrückter Radtaste: Planungs-Ausschnitt verschieben\n\n\n"
                       "Im 3D-Modus:\n\n"
                       "- bei gedrückter linker Maustaste: vorwärts/rückwärts bewegen, nach links/rechts drehen\n"
                       "- bei gedrückter rechter Maustaste: nach oben/unten drehen, nach links/rechts drehen\n"
                       "- bei gedrückter Radtaste: nach oben/unten bewegen, nach links/rechts bewegen\n"
                       "- drehen der Radtaste (Mausrad): Weitwinkel- und TeleObjektiv"),
        QStringLiteral("Planning mode:\n\n"
                       "- left/right mouse button down: move objects\n"
                       "- turning the mouse wheel: zoom in and out\n"
                       "- mouse wheel down: move planning section\n\n\n"
                       "3D mode:\n\n"
                       "- left mouse button down: move back and forth, turn to the left and right\n"
                       "- right mouse button down: look upwards/downwards, look rightwards/leftwards\n"
                       "- mouse wheel down: lift up/down, slide rightwards/leftwards\n"
                       "- turning the mouse wheel: wide angle/telephoto"));
}

// Both language blocks list the same keys in the same order, so a key added to one block has to go
// into the other as well.
QString keyboardCommandsText(const core::Planner& p) {
    return p.text(QStringLiteral("Im Planungs-Modus:\n\n"
                                 "Taste [R]: Objekt gegen Uhrzeigersinn drehen\n"
                                 "Taste [T]: Objekt im Uhrzeigersinn drehen\n"
                                 "Taste [Entf]: Objekt löschen\n"
                                 "Taste [W]: Rotation bei Wandberührung an-/abschalten\n"
                                 "Taste [A]: Objekt ausblenden\n"
                                 "Taste [E]: alle Objekte wieder einblenden\n"
                                 "Taste [H]: Hängeschränke aus-/einblenden\n\n\n"
                                 "Im 3D-Modus: \n\n"
                                 "Taste [F5]: passendes Umfeld zur Front\n"
                                 "Taste [F9]: Schattenberechnung ein-/ausschalten\n"
                                 "Taste [F12]: Lichtfenster ein-/ausblenden\n"
                                 "Taste [Entf]: Objekt löschen\n"
                                 "Taste [R]: Objekt gegen Uhrzeigersinn drehen\n"
                                 "Taste [T]: Objekt im Uhrzeigersinn drehen\n"
                                 "Taste [A]: Objekt ausblenden\n"
                                 "Taste [E]: alle Objekte wieder einblenden\n"
                                 "Taste [1,2,3]: zwischen Kamera 1,2 und 3 wechseln"),
                  QStringLiteral("Planning mode:\n\n"
                                 "Key [R]: rotate object counter clockwise\n"
                                 "Key [T]: rotate object clockwise\n"
                                 "Key [Del]: delete object\n"
                                 "Key [W]: activate/deactivate wall rotation\n"
                                 "Key [A]: hide object\n"
                                 "Key [E]: unhide all objects\n"
                                 "Key [H]: hide/unhide wall units\n\n\n"
                                 "3D mode:\n\n"
                                 "Key [F5]: fit surrounding for front\n"
                                 "Key [F9]: enable/disable shadow casting\n"
                                 "Key [F12]: open/close lighting window\n"
                                 "Key [Del]: delete object\n"
                                 "Key [R]: rotate object counter clockwise\n"
                                 "Key [T]: rotate object clockwise\n"
                                 "Key [A]: hide object\n"
                                 "Key [E]: unhide all objects\n"
                                 "Key [1,2,3]: select camera 1,2,3"));
}

void MausKommandos2Click(core::Planner& p) { p.ui.message(mouseCommandsText(p)); }

void TastaturKommandos2Click(core::Planner& p) { p.ui.message(keyboardCommandsText(p)); }

// The version text is appended in both languages, so only the lead wording differs.
void ber2Click(core::Planner& p) {
    p.ui.message(p.text(QStringLiteral("MIRU Küchenplaner Version ") + kVersionText,
                        QStringLiteral("MIRU Kitchen Planner version ") + kVersionText));
}

void BefehlEingeben(core::Planner& p) {
    // The answer is compared exactly. No answer, an empty one, or "1" with a space around it runs
    // nothing.
    const std::optional<QString> answer = p.ui.input(QStringLiteral("Befehl eingeben"), QStringLiteral("Befehl"), {});
    if (answer && *answer == QLatin1String("1"))
        befehl_1(p);
}

// Walks matlibGLOBAL by index and switches off the texture flag of each material; nothing here
// turns the flags back on.
void befehl_1(core::Planner& p) {
    for (int i = 0; i < p.matlibGLOBAL.count(); ++i)
        p.matlibGLOBAL.at(i).texture.enabled = false;
}

} // namespace shell
