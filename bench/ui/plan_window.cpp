// The real planner window with a plan of N articles on screen, for measuring
// what the user meets: the program is started as usual ("Start" is clicked
// as soon as it is offered), a 900 x 900 room is generated, N base units are
// placed in rows 85 cm apart, and the window is maximised.  Then it prints
// where things are on the screen (global pixels) for ui_probe and runs the
// event loop until the window is closed or --quit-after seconds passed.
//
//   plan_window [--articles N] [--quit-after S]     (in a folder with QPL.VCD)
#include "app/main_window.h"
#include "app/program.h"
#include "app/start_screen_window.h"
#include "app/viewer/gl_viewer.h"
#include "articles/article_assembly.h"
#include "core/planner.h"
#include "selection/selection.h"
#include "platform/scene/camera_projection.h"
#include "plans/plan_records.h"
#include "room/room_generation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QSurfaceFormat>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    int articles = 100;
    double quitAfter = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QByteArray a = argv[i];
        if (a == "--articles")
            articles = std::atoi(argv[i + 1]);
        else if (a == "--quit-after")
            quitAfter = std::atof(argv[i + 1]);
    }
    QSurfaceFormat format = app::GLViewer::surfaceFormat();
    QSurfaceFormat::setDefaultFormat(format);
    QApplication application(argc, argv);
    app::Program program({});
    QTimer starter;
    starter.setInterval(10);
    QObject::connect(&starter, &QTimer::timeout, [&] {
        app::StartScreenWindow* form = program.startScreen();
        auto* start = form ? form->findChild<QAbstractButton*>("buttonSTART") : nullptr;
        if (start && form->isVisible() && start->isEnabled()) {
            starter.stop();
            start->click();
        }
    });
    starter.start();
    if (!program.start())
        return 1;
    core::Planner& p = program.planner();
    app::MainWindow* window = program.mainWindow();
    window->showMaximized();
    for (const char* field : {"editRAUMBREITE", "editRAUMTIEFE"})
        p.ui[field].text = "900";
    room::GENERIERERAUM(p);
    // A base unit of the catalog: the first article number that begins with U.
    QString unit;
    auto& list = p.db().queryALIST;
    for (list.first(); !list.eof() && unit.isEmpty(); list.next())
        if (list.asText("ARTNR").startsWith('U'))
            unit = list.asText("ARTNR");
    for (int i = 0; i < articles; ++i) {
        articles::LADEARTIKEL(p, unit, false, 20.0f + 85 * static_cast<float>(i % 10),
                              20.0f + 85 * static_cast<float>(i / 10), 0, 0);
        plans::generatePOS(p);
    }
    selection::DEMARKIEREN(p);
    QApplication::processEvents();

    app::GLViewer* plan = window->viewer("viewerAUF");
    QTimer::singleShot(300, [&] {
        const QPoint topLeft = plan->mapToGlobal(QPoint(0, 0));
        std::printf("PLAN %d %d %d %d\n", topLeft.x(), topLeft.y(), plan->width(), plan->height());
        const platform::scene::ViewSize view{plan->width(), plan->height()};
        const auto at = [&](float x, float d) {
            const glm::vec3 w = platform::scene::worldToWindow(*p.camAUF, view, {x, 0, d});
            return plan->mapToGlobal(QPoint(static_cast<int>(w.x), view.height - 1 - static_cast<int>(w.y)));
        };
        const QPoint article = at(20 + 85 * 4 + 30, 20 + 85 * 4 + 28);
        std::printf("ARTICLE %d %d\n", article.x(), article.y());
        // Where a drag of that article shows in the view's own picture: a
        // band through the article's middle from its left edge to 100 px
        // beyond its right edge (the drag moves it 80 px to the right).  It
        // lies inside the room, away from the wall-distance bars (along the
        // view's left side and outside the room's front edge), which are
        // windows of their own and show a step before the view does.
        const int left = at(20 + 85 * 4, 0).x(), right = at(20 + 85 * 4 + 60, 0).x();
        std::printf("DRAG %d %d %d %d\n", std::min(left, right) - 4, article.y() - 4,
                    std::abs(right - left) + 108, 9);
        const QPoint floor = at(5, 5);
        std::printf("FLOOR %d %d\n", floor.x(), floor.y());
        auto* search = window->findChild<QLineEdit*>("editMATCHCODE");
        const QPoint s = search->mapToGlobal(QPoint(0, 0));
        std::printf("SEARCH %d %d %d %d\n", s.x(), s.y(), search->width(), search->height());
        for (const char* button : {"buttonPLANEN", "button3D"})
            if (auto* b = window->findChild<QWidget*>(button)) {
                const QPoint c = b->mapToGlobal(b->rect().center());
                std::printf("%s %d %d\n", button, c.x(), c.y());
            }
        std::printf("READY\n");
        std::fflush(stdout);
    });
    if (quitAfter > 0)
        QTimer::singleShot(static_cast<int>(quitAfter * 1000), [&] {
            p.flagGEAENDERT = false;
            window->close();
        });
    const int rc = QApplication::exec();
    return rc;
}
