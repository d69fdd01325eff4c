// Parsing /proc and /etc text files.
#include "platform/sysinfo/proc_parsers.h"

#include "platform/sysinfo/system_source.h"

#include <QList>

#include <cmath>

namespace platform::sysinfo {

namespace {

// The value of the first "key : value" line whose key (trimmed) equals key.
QByteArray colonValue(const QByteArray& text, const QByteArray& key) {
    // The key is compared after trimming, so "cpu MHz\t\t: 2400.000" matches "cpu MHz". The first
    // match wins, and with no match the result is empty.
    for (const QByteArray& line : text.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        if (line.left(colon).trimmed() == key)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// The value of KEY=value in an os-release file, quotes removed.
QString shellValue(const QByteArray& text, const QByteArray& key) {
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        // The key must start the trimmed line, so looking for NAME does not match a PRETTY_NAME
        // line.
        if (!line.startsWith(key + '='))
            continue;
        QByteArray value = line.mid(key.size() + 1).trimmed();
        // Quotes are removed only when both ends hold the same mark: "\"Foo OS\"" becomes Foo OS,
        // and a value with an unmatched quote is kept whole.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        value.replace("\\\"", "\"");
        return QString::fromUtf8(value);
    }
    return {};
}

} // namespace

QString cpuNameFromCpuinfo(const QByteArray& cpuinfo) {
    // The keys are tried in this order and the first with a non-empty value wins; simplified()
    // collapses runs of whitespace.
    for (const char* key : {"model name", "Hardware", "Processor", "cpu model"}) {
        const QByteArray value = colonValue(cpuinfo, key);
        if (!value.isEmpty())
            return QString::fromUtf8(value).simplified();
    }
    throw SysInfoError("no processor name in cpuinfo");
}

int cpuMHzFromCpuinfo(const QByteArray& cpuinfo) {
    bool ok = false;
    const double mhz = colonValue(cpuinfo, "cpu MHz").toDouble(&ok);
    // !(mhz > 0) also rejects NaN, which mhz <= 0 would let through.
    if (!ok || !(mhz > 0))
        throw SysInfoError("no clock in cpuinfo");
    return static_cast<int>(std::lround(mhz));
}

int cpuMHzFromCpufreq(const QByteArray& maxFreqKHz) {
    bool ok = false;
    const qint64 khz = maxFreqKHz.trimmed().toLongLong(&ok);
    if (!ok || khz <= 0)
        throw SysInfoError("no clock in cpufreq");
    // Rounds to the nearest MHz: 2400500 kHz gives 2401 and 2399400 kHz gives 2399.
    return static_cast<int>((khz + 500) / 1000);
}

std::uint64_t memTotalFromMeminfo(const QByteArray& meminfo) {
    // "MemTotal:  16303412 kB" splits into "16303412" and "kB", and the kB unit multiplies by
    // 1024. A missing unit means bytes, and any other unit throws.
    const QList<QByteArray> parts = colonValue(meminfo, "MemTotal").simplified().split(' ');
    bool ok = false;
    const qulonglong value = parts.value(0).toULongLong(&ok);
    if (!ok || value == 0)
        throw SysInfoError("no MemTotal in meminfo");
    const QByteArray unit = parts.value(1).toLower();
    if (unit == "kb")
        return std::uint64_t(value) * 1024u;
    if (unit.isEmpty())
        return value;
    throw SysInfoError("unknown MemTotal unit");
}

QString osNameFromOsRelease(const QByteArray& osRelease) {
    // PRETTY_NAME wins; otherwise NAME is used, with VERSION appended after a space when it is
    // present.
    const QString pretty = shellValue(osRelease, "PRETTY_NAME");
    if (!pretty.isEmpty())
        return pretty;
    const QString name = shellValue(osRelease, "NAME");
    if (name.isEmpty())
        throw SysInfoError("no name in os-release");
    const QString version = shellValue(osRelease, "VERSION");
    return version.isEmpty() ? name : name + ' ' + version;
}

} // namespace platform::sysinfo
