// adtg-dump: prints an ADTG file as one JSON object (see json_dump.h).
// Usage: adtg-dump [--code-page N] FILE. On a broken file it prints one
// line to stderr and exits with status 1; wrong usage exits with 2.
#include "json_dump.h"

#include "platform/adtg/adtg.h"

#include <QString>

#include <cstdio>
#include <exception>
#include <new>

namespace {

int fail(const QString& message) {
    QString line = message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    std::fprintf(stderr, "adtg-dump: %s\n", line.toUtf8().constData());
    return 1;
}

int usage() {
    std::fprintf(stderr, "usage: adtg-dump [--code-page N] FILE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int codePage = platform::adtg::defaultCodePage;
    QString path;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--code-page") && i + 1 < argc) {
            bool ok = false;
            codePage = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
            if (!ok)
                return usage();
        } else if (path.isEmpty() && !arg.startsWith(QLatin1String("--"))) {
            path = arg;
        } else {
            return usage();
        }
    }
    if (path.isEmpty())
        return usage();
    try {
        const QByteArray json = recordsetToJson(platform::adtg::loadFile(path, codePage));
        if (std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout) != static_cast<std::size_t>(json.size()) ||
            std::fflush(stdout) != 0)
            return fail(QStringLiteral("cannot write the output"));
        return 0;
    } catch (const std::bad_alloc&) {
        return fail(QStringLiteral("%1: out of memory").arg(path));
    } catch (const std::exception& error) {
        return fail(QString::fromUtf8(error.what()));
    }
}
