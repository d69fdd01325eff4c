// A system source with chosen facts; any fact can be made to fail.
#pragma once

#include "platform/sysinfo/system_source.h"

#include <QSet>

namespace shelltest {

// Each getter returns its public field, unless the getter's own name is in `failing`; then it
// throws SysInfoError.
class FakeSystem : public platform::sysinfo::SystemSource {
public:
    // Entries must match the method names exactly as passed to check, for example "cpuClockMHz".
    QSet<QString> failing; // names of the facts that throw
    QString adapter = QStringLiteral("Radeon Test 9000");
    // 268435456 is 256 × 1024 × 1024.
    std::uint64_t adapterBytes = 268435456; // 256 MB
    platform::sysinfo::ScreenMode mode{1280, 1024, 32};
    QString cpu = QStringLiteral("Test CPU 2000");
    int mhz = 2394;
    QString os = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    QString kernel = QStringLiteral("Linux 6.1.0-18-amd64");
    // 2147483648 is 2 × 1024 × 1024 × 1024, that is 2 GiB.
    std::uint64_t memory = 2147483648ull;

    QString adapterName() override { return check("adapterName", adapter); }
    std::uint64_t adapterMemoryBytes() override { return check("adapterMemoryBytes", adapterBytes); }
    platform::sysinfo::ScreenMode screenMode() override { return check("screenMode", mode); }
    QString cpuName() override { return check("cpuName", cpu); }
    int cpuClockMHz() override { return check("cpuClockMHz", mhz); }
    QString osName() override { return check("osName", os); }
    QString osVersion() override { return check("osVersion", kernel); }
    std::uint64_t physicalMemoryBytes() override { return check("physicalMemoryBytes", memory); }

private:
    // The name comparison is exact and case-sensitive. The thrown error is built from the same
    // fact name.
    template <class T> T check(const char* fact, T value) {
        if (failing.contains(QString::fromLatin1(fact)))
            throw platform::sysinfo::SysInfoError(fact);
        return value;
    }
};

} // namespace shelltest
