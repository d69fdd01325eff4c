// Program entry of the kitchen planner.
#include "app/program.h"

#include <QApplication>
#include <QSurfaceFormat>

int main(int argc, char** argv) {
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    // No multisampling for the window itself; each view asks for its own.
    format.setSamples(0);
    QSurfaceFormat::setDefaultFormat(format);

    QApplication application(argc, argv);
    app::Program program(QApplication::arguments().mid(1));
    if (!program.start())
        return 0;
    return QApplication::exec();
}
