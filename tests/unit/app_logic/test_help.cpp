// Help menu commands: the local help and the web addresses, the command
// texts, the version, and the hidden command box.
#include "designed_ui.h"
#include "core/planner.h"
#include "shell/form_design.h"
#include "shell/help_commands.h"
#include "shell/shell.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace shell;

namespace {

// Members are built in the order they are declared: ui exists before the planner takes it, and the
// planner exists before the shell. The language code is set last, after the main form design has
// loaded.
struct Window {
    explicit Window(const char* language = "D") : p(ui), s(p, Operations{}) {
        loadMainFmDesign(ui);
        p.curSPRACHE = QString::fromLatin1(language);
    }
    testsupport::DesignedUi ui;
    core::Planner p;
    Shell s;
};

} // namespace

TEST(Help, LocalHelpAndTheAddressesOpenWithTheDesktop) {
    Window german;
    CustomItem4Click(german.s);
    HaendlersucheClick(german.s);
    ProblemeAnregungenClick(german.s);
    // Each click opens exactly one target, in click order. No contact address is configured in
    // this window, so the German contact command opens the local kontakt.html.
    ASSERT_EQ(german.ui.opened.size(), 3u);
    EXPECT_EQ(german.ui.opened[0], helpFolder() + "/index.html");
    EXPECT_EQ(german.ui.opened[1], helpFolder() + "/haendlersuche.html");
    EXPECT_EQ(german.ui.opened[2], helpFolder() + "/kontakt.html");

    // In English a configured contact address wins over the local page, and the German address is
    // ignored. The help command picks en.html instead of index.html.
    Window english("E");
    english.s.settings.contactUrlEnglish = "https://example.org/contact";
    english.s.settings.contactUrlGerman = "https://example.org/kontakt";
    ProblemeAnregungenClick(english.s);
    EXPECT_EQ(english.ui.opened.back(), "https://example.org/contact");
    CustomItem4Click(english.s);
    EXPECT_EQ(english.ui.opened.back(), helpFolder() + "/en.html") << "the English help page";
    // No message in the English window means every open above went through without a complaint.
    EXPECT_TRUE(english.ui.messages.empty());
}

// Without a browser launcher a local page opens in the program's own page
// window; a web address or a missing page says why nothing opened.
TEST(Help, WithoutABrowserLocalPagesShowInTheProgramsOwnWindow) {
    // The help folder is created with four local pages. contact.html is removed so that the
    // English contact case finds no page and has to answer with a message that starts "The page ".
    QDir().mkpath(helpFolder());
    for (const char* page : {"index.html", "en.html", "haendlersuche.html", "kontakt.html"}) {
        QFile file(helpFolder() + '/' + page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><body><h1>Hilfe</h1></body></html>");
    }
    QFile::remove(helpFolder() + "/contact.html");
    const struct {
        const char* language;
        void (*command)(Shell&);
        const char* url;     // configured address, or empty for the local page
        const char* page;    // local page shown in the window, or empty
        const char* message; // beginning of the message, or empty
    } cases[] = {
        {"D", CustomItem4Click, "", "index.html", ""},
        {"E", CustomItem4Click, "", "en.html", ""},
        {"D", HaendlersucheClick, "", "haendlersuche.html", ""},
        {"D", HaendlersucheClick, "https://example.org/haendler", "", "https://example.org/haendler konnte nicht"},
        {"D", ProblemeAnregungenClick, "", "kontakt.html", ""},
        {"E", ProblemeAnregungenClick, "", "", "The page "},
    };
    // Each case gets a fresh window, so pages and messages from earlier cases never add up.
    for (const auto& c : cases) {
        Window w(c.language);
        // Turning desktop opens off stands for a machine without a browser launcher.
        w.ui.externalOpens = false;
        // Only the dealer search reads this address. An empty string leaves it on its local page,
        // while a set address cannot open and gets a German message that starts with the address
        // itself.
        w.s.settings.dealerSearchUrl = QString::fromLatin1(c.url);
        c.command(w.s);
        // An empty page string chooses the message branch instead of the page branch.
        if (*c.page) {
            ASSERT_EQ(w.ui.pages.size(), 1u) << c.page;
            EXPECT_EQ(w.ui.pages[0].second, helpFolder() + '/' + c.page);
            // Each shown page is a pair: its second part is the file path, and its first part must
            // not be empty.
            EXPECT_FALSE(w.ui.pages[0].first.isEmpty());
            EXPECT_TRUE(w.ui.messages.empty());
        } else {
            EXPECT_TRUE(w.ui.pages.empty());
            ASSERT_EQ(w.ui.messages.size(), 1u) << c.message;
            EXPECT_TRUE(w.ui.messages[0].startsWith(QString::fromUtf8(c.message))) << w.ui.messages[0].toStdString();
        }
    }
    // The pages written above are removed with the whole folder, so later tests start without
    // them.
    QDir(helpFolder()).removeRecursively();
}

// These three commands take the planner, not the shell. Each adds one message: the mouse text is
// matched as a prefix, the key line as one whole line of the keyboard text, and the about text
// exactly.
TEST(Help, CommandTextsAndVersionInTheCurrentLanguage) {
    const struct {
        const char* language;
        const char* mouseStart;
        const char* keyLine;
        const char* about;
    } cases[] = {
        {"D", "Im Planungs-Modus:\n\n- bei gedrückter", "Taste [1,2,3]: zwischen Kamera 1,2 und 3 wechseln",
         "MIRU Küchenplaner Version 0.98a"},
        {"E", "Planning mode:\n\n- left/right mouse button down: move objects\n", "Key [F9]: enable/disable shadow casting",
         "MIRU Kitchen Planner version 0.98a"},
    };
    for (const auto& c : cases) {
        Window w(c.language);
        MausKommandos2Click(w.p);
        TastaturKommandos2Click(w.p);
        ber2Click(w.p);
        ASSERT_EQ(w.ui.messages.size(), 3u);
        EXPECT_TRUE(w.ui.messages[0].startsWith(QString::fromUtf8(c.mouseStart))) << c.language;
        EXPECT_TRUE(w.ui.messages[1].split('\n').contains(QString::fromUtf8(c.keyLine))) << c.language;
        EXPECT_EQ(w.ui.messages[2], QString::fromUtf8(c.about));
    }
}

// Every library material first gets a 4 x 4 image, so each one has a texture that can be counted
// as enabled or not.
TEST(Help, CommandBoxRunsOnlyCommandOne) {
    Window w;
    for (int i = 0; i < w.p.matlibGLOBAL.count(); ++i)
        w.p.matlibGLOBAL.at(i).texture.setImage(QImage(4, 4, QImage::Format_RGB888));
    const auto texturesOn = [&] {
        int on = 0;
        for (int i = 0; i < w.p.matlibGLOBAL.count(); ++i)
            on += w.p.matlibGLOBAL.at(i).texture.enabled ? 1 : 0;
        return on;
    };
    // The scripted answers are "2", then a cancelled box, then "1". The first two leave every
    // texture enabled, and only "1" leaves none enabled.
    w.ui.inputs = {QString("2"), std::nullopt, QString("1")};
    BefehlEingeben(w.p);
    BefehlEingeben(w.p);
    EXPECT_EQ(texturesOn(), w.p.matlibGLOBAL.count());
    BefehlEingeben(w.p);
    EXPECT_EQ(texturesOn(), 0);
    // Each of the three calls asked one question, the cancelled one included. Only the first
    // question's title and prompt are checked.
    ASSERT_EQ(w.ui.questions.size(), 3u);
    EXPECT_EQ(w.ui.questions[0], std::make_pair(QString("Befehl"), QString("Befehl eingeben")));
}
