// Facts about this machine for the start screen's system report: graphics
// adapter, screen mode, processor, operating system, physical memory.
// Every fact is read on its own and throws SysInfoError when it cannot be
// had, so a caller can skip what is missing and go on with the rest.
#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

namespace platform::sysinfo {

class SysInfoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScreenMode {
    int width = 0;
    int height = 0;
    int colourDepth = 0; // bits per pixel
};

class SystemSource {
public:
    virtual ~SystemSource() = default;
    virtual QString adapterName() = 0;
    virtual std::uint64_t adapterMemoryBytes() = 0;
    virtual ScreenMode screenMode() = 0;
    virtual QString cpuName() = 0;
    virtual int cpuClockMHz() = 0;
    virtual QString osName() = 0;
    virtual QString osVersion() = 0; // kernel and release
    virtual std::uint64_t physicalMemoryBytes() = 0;
};

// This machine: /proc, /sys, /etc/os-release, uname, the primary screen and
// an OpenGL context made for the purpose (needs a QGuiApplication).  Without
// openGl no context is made (loading the driver takes a noticeable moment):
// the adapter is then known only from /sys.
class MachineSource : public SystemSource {
public:
    explicit MachineSource(bool openGl = true) : openGl_(openGl) {}

    QString adapterName() override;
    std::uint64_t adapterMemoryBytes() override;
    ScreenMode screenMode() override;
    QString cpuName() override;
    int cpuClockMHz() override;
    QString osName() override;
    QString osVersion() override;
    std::uint64_t physicalMemoryBytes() override;

private:
    struct GlFacts {
        bool probed = false;
        QString renderer;
        std::uint64_t memoryBytes = 0;
    };
    const GlFacts& gl();
    bool openGl_;
    GlFacts gl_;
};

} // namespace platform::sysinfo
