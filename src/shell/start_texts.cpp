// Start-up texts.
#include "shell/start_texts.h"

namespace shell {

// German notice shown on the start screen.
QString noticeGerman() {
    return QStringLiteral(
        "Dieser Küchenplaner ist kostenlos. Er zeigt Ihnen Ihre Wunschküche im Grundriss und "
        "dreidimensional mit Farben, Licht und Schatten.\n"
        "Alle Maße sind Zentimeter. Farben und Oberflächen können auf dem Bildschirm vom Original "
        "abweichen. Für die verbindliche Planung, Preise und Lieferzeiten wenden Sie sich bitte an "
        "Ihren MIRU-Fachhändler.");
}

// English counterpart of noticeGerman, picked when the start screen runs in English.
QString noticeEnglish() {
    return QStringLiteral(
        "This kitchen planner is free of charge. It shows your kitchen as a plan and in 3D with "
        "colours, light and shadows.\n"
        "All dimensions are centimetres. Colours and surfaces on screen may differ from the "
        "original. For a binding design, prices and delivery times please ask your MIRU dealer.");
}

// German and English in one string, so the caller needs no language choice.
QString screenTooNarrowMessage() {
    return QStringLiteral("Mindestbildschirmauflösung ist 1024x768 Pixel bei 32bit Farbtiefe!\n"
                          "Programm wird beendet.\n\n"
                          "Minimum screen resolution is 1024x768 pixels with 32bit color depth!\n"
                          "Programm will be terminated.");
}

// english picks the text; Form1FormCreate passes the command line's flag, so the message follows
// the start screen's language.
QString colourDepthMessage(bool english) {
    return english ? QStringLiteral("The colour depth must be set to 32-bit!\n"
                                    "For details have a look on our online help.")
                   : QStringLiteral("Die Farbtiefe Ihrer Grafikkarte muß auf 32-bit eingestellt werden!\n"
                                    "Hinweise dazu finden Sie in der Online-Hilfe.");
}

} // namespace shell
