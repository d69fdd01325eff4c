// System report lines.
#include "shell/system_report.h"

#include <cmath>
#include <functional>

namespace shell {

using platform::sysinfo::SysInfoError;

namespace {

// Fifteen significant digits in 'g' form print whole megabyte counts without an exponent and keep
// fractions like 95.367431640625 whole.
QString decimal(double value) { return QString::number(value, 'g', 15); }

// Appends lines one by one; the first fact that fails ends the block.
void block(QStringList& out, const std::function<void(QStringList&)>& lines) {
    // Lines go into a local list that is appended after the catch, so the lines gathered before a
    // failing fact, the heading among them, are kept. The block then has no closing empty line.
    QStringList collected;
    try {
        lines(collected);
    } catch (const SysInfoError&) {
    }
    out << collected;
}

} // namespace

QString memoryLine(std::uint64_t physicalBytes) {
    // For example, 1073741824 bytes gives 1024 + 1 = 1025, printed "1025MB". nearbyint follows the
    // current rounding mode, which is round half to even by default.
    const double mb = static_cast<double>(physicalBytes) / 1024.0 / 1024.0 + 1.0;
    return decimal(std::nearbyint(mb)) + QStringLiteral("MB");
}

QString adapterMemoryLine(std::uint64_t adapterBytes) {
    // Not rounded: 134217728 bytes gives "128MB RAMDAC", and 100000000 bytes gives
    // "95.367431640625MB RAMDAC".
    return decimal(static_cast<double>(adapterBytes) / 1024.0 / 1024.0) + QStringLiteral("MB RAMDAC");
}

QStringList systemReportLines(platform::sysinfo::SystemSource& source) {
    QStringList out;
    block(out, [&](QStringList& l) {
        l << QStringLiteral("Grafikkarte/Graphics Card:");
        l << source.adapterName();
        l << adapterMemoryLine(source.adapterMemoryBytes());
        // The screen mode is read once and feeds all three numbers of the line.
        const platform::sysinfo::ScreenMode mode = source.screenMode();
        l << QStringLiteral("%1x%2, %3Bit").arg(mode.width).arg(mode.height).arg(mode.colourDepth);
        l << QString();
    });
    block(out, [&](QStringList& l) {
        l << QStringLiteral("CPU:");
        l << source.cpuName();
        l << QString::number(source.cpuClockMHz()) + QStringLiteral("MHz");
        l << QString();
    });
    block(out, [&](QStringList& l) {
        l << QStringLiteral("Betriebssystem/Operating System:");
        l << source.osName();
        l << source.osVersion();
        l << QString();
    });
    block(out, [&](QStringList& l) {
        l << QStringLiteral("RAM:");
        l << memoryLine(source.physicalMemoryBytes());
        l << QString();
    });
    return out;
}

// Exactly 1024 passes.
bool screenWideEnough(int widthPixels) { return widthPixels >= 1024; }

// Exactly 24 passes.
bool colourDepthEnough(int bitsPerPixel) { return bitsPerPixel >= 24; }

} // namespace shell

