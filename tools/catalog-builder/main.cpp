// catalog-builder: builds the demo catalog QPL.VCD from the recipe, or
// checks a catalog file.
//   catalog-builder RECIPE_DIR OUT_FILE [--threads N]
//   catalog-builder --check FILE [--recipe RECIPE_DIR] [--fast]
//   catalog-builder --export-pictures FILE DIR   (textures and thumbnails as .jpg)
#include "catalog_build.h"
#include "catalog_check.h"
#include "catalog_digest.h"
#include "catalog_writer.h"

#include "platform/db/catalog_password.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"

#include <QFile>

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

using namespace catalog_builder;

namespace {

// Returns 2, which callers pass out as the exit status for bad arguments, apart from 1 for check
// problems or errors.
int usage() {
    std::fprintf(stderr, "usage: catalog-builder RECIPE_DIR OUT_FILE [--threads N]\n"
                         "       catalog-builder --check FILE [--recipe RECIPE_DIR] [--fast]\n"
                         "       catalog-builder --export-pictures FILE DIR\n");
    return 2;
}

int check(int argc, char** argv) {
    if (argc < 3)
        return usage();
    QString file = QString::fromLocal8Bit(argv[2]);
    // Default recipe directory compiled into the tool; --recipe replaces it.
    std::string recipe = CATALOG_RECIPE_DIR;
    bool fast = false;
    // Any other argument, or --recipe without a value, ends in usage.
    for (int i = 3; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--recipe") && i + 1 < argc)
            recipe = argv[++i];
        else if (!std::strcmp(argv[i], "--fast"))
            fast = true;
        else
            return usage();
    }
    QString password = platform::db::defaultCatalogPassword();
    // The recipe's trees folder goes to the check; the last argument is true unless --fast is
    // given.
    CheckReport r = checkCatalog(file, password, (std::filesystem::path(recipe) / "trees").string(), !fast);
    for (const auto& [what, n] : r.counts)
        std::printf("%-16s %lld\n", what.c_str(), n);
    // The digest is read from the file in a separate pass after the check.
    std::printf("content digest   %s\n", catalogDigest(file, password).toLatin1().constData());
    for (const std::string& p : r.problems)
        std::printf("PROBLEM: %s\n", p.c_str());
    std::printf("%zu problem(s)\n", r.problems.size());
    // Exit 0 only when the check found no problems.
    return r.problems.empty() ? 0 : 1;
}

// Writes every texture and thumbnail as a JPEG file, for looking at them.
int exportPictures(int argc, char** argv) {
    if (argc != 4)
        return usage();
    platform::db::Connection db(QString::fromLocal8Bit(argv[2]), platform::db::defaultCatalogPassword(),
                                platform::db::OpenMode::ReadOnly);
    std::filesystem::path dir(argv[3]);
    std::filesystem::create_directories(dir / "texture");
    std::filesystem::create_directories(dir / "thumb");
    int n = 0;
    // The first column names the sub-folder, so a texture IDENT lands at DIR/texture/IDENT.jpg and
    // a thumbnail at DIR/thumb/IDENT.jpg; the blobs are written unchanged.
    for (const char* sql :
         {"SELECT 'texture', IDENT, JPG FROM TEXTURE", "SELECT 'thumb', IDENT, THUMB FROM THUMB"}) {
        platform::db::Statement st(db, sql);
        while (st.step()) {
            std::filesystem::path file = dir / st.columnValue(0).toString().toStdString() /
                                         (st.columnValue(1).toString().toStdString() + ".jpg");
            QFile f(QString::fromStdString(file.string()));
            // Throws; main catches it, prints the message and exits 1.
            if (!f.open(QIODevice::WriteOnly))
                throw std::runtime_error("cannot write " + file.string());
            f.write(st.columnValue(2).toByteArray());
            ++n;
        }
    }
    std::printf("%d pictures written to %s\n", n, argv[3]);
    return 0;
}

int build(int argc, char** argv) {
    if (argc < 3)
        return usage();
    BuildOptions options;
    for (int i = 3; i < argc; ++i) {
        // atoi yields 0 for a non-number; max clamps the count to at least one thread.
        if (!std::strcmp(argv[i], "--threads") && i + 1 < argc)
            options.threads = std::max(1, std::atoi(argv[++i]));
        else
            return usage();
    }
    auto start = std::chrono::steady_clock::now();
    // Prefixes each message with the seconds since start; the flush keeps lines timely when output
    // is piped.
    options.progress = [&](const std::string& s) {
        double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("[%5.1fs] %s\n", t, s.c_str());
        std::fflush(stdout);
    };
    BuiltCatalog built = buildCatalog(argv[1], options);
    QString out = QString::fromLocal8Bit(argv[2]);
    writeCatalogFile(built, out, platform::db::defaultCatalogPassword());
    // The final line reports the size of the written file.
    options.progress("written " + out.toStdString() + " (" +
                     std::to_string(std::filesystem::file_size(out.toStdString())) + " bytes)");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // painting text needs a GUI application, but no display
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees only the program name, so it parses none of the tool's options; argc is passed as a
    // variable because Qt keeps a reference to it, which must outlive app.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    try {
        if (argc >= 2 && !std::strcmp(argv[1], "--check"))
            return check(argc, argv);
        if (argc >= 2 && !std::strcmp(argv[1], "--export-pictures"))
            return exportPictures(argc, argv);
        // Everything else, including no arguments, goes to build, which shows usage when
        // RECIPE_DIR or OUT_FILE is missing.
        return build(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "catalog-builder: %s\n", e.what());
        return 1;
    }
}
