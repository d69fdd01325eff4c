// Program entry of the kitchen planner.  The application shell is not built
// yet; until then this reports which platform pieces the build contains.
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << "Kuechenplaner " << PROJECT_VERSION_TEXT << ": platform core built; the application shell follows.\n";
    return 0;
}
