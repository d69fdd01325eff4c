// render-demo: renders the demo kitchen off-screen and writes it as a PNG.
//   render-demo [output.png] [width height]
// Needs an X display with OpenGL, e.g.
//   xvfb-run -a -s "-screen 0 1280x1024x24" render-demo kitchen.png
#include "demo_scene.h"

#include "platform/render/offscreen_renderer.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    const QString output = args.size() > 1 ? args.at(1) : QStringLiteral("render-demo.png");
    QSize size(1024, 730);
    if (args.size() > 3)
        size = QSize(args.at(2).toInt(), args.at(3).toInt());
    if (size.isEmpty()) {
        err << "usage: render-demo [output.png] [width height]\n";
        return 2;
    }
    platform::render::OffscreenRenderer renderer;
    if (!renderer.isValid()) {
        err << "no usable OpenGL: " << renderer.errorString() << "\n";
        return 1;
    }
    renderdemo::DemoScene scene;
    const QImage picture = renderer.render(scene.view(), size);
    if (picture.isNull() || !picture.save(output)) {
        err << "cannot write " << output << "\n";
        return 1;
    }
    const auto& stats = renderer.renderer().lastFrame();
    QTextStream(stdout) << output << ": " << size.width() << "x" << size.height() << ", " << stats.drawCalls
                        << " draws, " << stats.shadowLights << " shadow lights, " << renderer.samples()
                        << " samples\n";
    return 0;
}
