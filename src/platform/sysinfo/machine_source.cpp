// This machine's facts, read from the kernel's files, the screen and a
// short-lived OpenGL context.
#include "platform/sysinfo/proc_parsers.h"
#include "platform/sysinfo/system_source.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QScreen>
#include <QSysInfo>

namespace platform::sysinfo {

namespace {

// Throws SysInfoError if the file cannot be opened; used for files whose absence means the fact
// cannot be read.
QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw SysInfoError("cannot read " + path.toStdString());
    return f.readAll();
}

// Returns an empty array if the file cannot be opened, so that the caller can fall back to another
// source.
QByteArray readFileOrEmpty(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// DRM cards under /sys (card0, card1, ...; connectors like card0-HDMI-A-1 left out).
QStringList drmCards() {
    // Each entry is the card's device directory, where the driver, vendor, device and memory files
    // are read. Names containing '-' are connectors and are left out.
    QStringList cards;
    const QDir dir(QStringLiteral("/sys/class/drm"));
    for (const QString& name : dir.entryList({QStringLiteral("card*")}, QDir::Dirs | QDir::System | QDir::NoDotAndDotDot))
        if (!name.contains('-'))
            cards << dir.filePath(name) + QStringLiteral("/device");
    return cards;
}

// Queries of the video memory that drivers offer besides core OpenGL.
constexpr unsigned kGpuMemoryInfoDedicatedVidmemNVX = 0x9047; // kB
constexpr int kGlxRendererVideoMemoryMESA = 0x8187;           // MB
using QueryRendererIntegerMESA = int (*)(int attribute, unsigned int* value);

} // namespace

// Probes at most once. probed is set before any early return, so a failed probe is not repeated
// and later calls get the same, possibly empty, facts. The context and surface exist only during
// this call.
const MachineSource::GlFacts& MachineSource::gl() {
    if (gl_.probed)
        return gl_;
    gl_.probed = true;
    // Without the openGl option or a running QGuiApplication, no context is made and renderer and
    // memory stay empty.
    if (!openGl_ || !QGuiApplication::instance())
        return gl_;
    QOpenGLContext context;
    if (!context.create())
        return gl_;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    // The surface must be valid and the context current before any glGet call can answer.
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return gl_;
    QOpenGLFunctions* f = context.functions();
    const auto text = [f](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(f->glGetString(name));
        return s ? QString::fromLatin1(s) : QString();
    };
    gl_.renderer = text(GL_RENDERER);
    const QString version = text(GL_VERSION);
    // This query answers in kB: 524288 kB becomes 536870912 bytes.
    if (context.hasExtension("GL_NVX_gpu_memory_info")) {
        GLint kb = 0;
        f->glGetIntegerv(kGpuMemoryInfoDedicatedVidmemNVX, &kb);
        if (kb > 0)
            gl_.memoryBytes = std::uint64_t(kb) * 1024u;
    }
    // Tried only if NVX gave nothing, the version string names Mesa and the platform is xcb, where
    // the GLX entry point exists.
    if (gl_.memoryBytes == 0 && version.contains(QLatin1String("Mesa")) &&
        QGuiApplication::platformName() == QLatin1String("xcb")) {
        // Mesa's GLX answers for the context that is current (ours).
        auto query = reinterpret_cast<QueryRendererIntegerMESA>(
            context.getProcAddress("glXQueryCurrentRendererIntegerMESA"));
        unsigned int mb = 0;
        // A nonzero return means success. The answer is in MB, so 256 becomes 268435456 bytes.
        if (query && query(kGlxRendererVideoMemoryMESA, &mb) && mb > 0)
            gl_.memoryBytes = std::uint64_t(mb) * 1024u * 1024u;
    }
    // The context is released before it and the surface are destroyed on return.
    context.doneCurrent();
    return gl_;
}

// gl() is called up to twice here but probes only once. Without a renderer string, the first DRM
// card with a driver link or a vendor id is used.
QString MachineSource::adapterName() {
    if (!gl().renderer.isEmpty())
        return gl().renderer;
    // Without OpenGL: the kernel driver and the PCI ids of the first card.
    for (const QString& device : drmCards()) {
        // The last part of the driver link's target is the driver name. The vendor and device
        // files hold ids with a two-character prefix that mid(2) drops: driver "…/drv", vendor
        // "0xabcd" and device "0x1234" give "drv [abcd:1234]".
        const QString driver = QFileInfo(device + QStringLiteral("/driver")).symLinkTarget();
        const QString vendor = QString::fromLatin1(readFileOrEmpty(device + QStringLiteral("/vendor")).trimmed());
        const QString id = QString::fromLatin1(readFileOrEmpty(device + QStringLiteral("/device")).trimmed());
        // Cards with neither a driver nor a vendor are skipped, and only when no card is left does
        // the method throw.
        if (driver.isEmpty() && vendor.isEmpty())
            continue;
        QString name = QFileInfo(driver).fileName();
        if (!vendor.isEmpty())
            name += QStringLiteral(" [%1:%2]").arg(vendor.mid(2), id.mid(2));
        return name.trimmed();
    }
    throw SysInfoError("no graphics adapter found");
}

// The VRAM size from /sys comes first, on cards whose driver provides that file. Then the OpenGL
// probe is tried, and if neither gives a size the method throws.
std::uint64_t MachineSource::adapterMemoryBytes() {
    for (const QString& device : drmCards()) {
        bool ok = false;
        const qulonglong bytes = readFileOrEmpty(device + QStringLiteral("/mem_info_vram_total")).trimmed().toULongLong(&ok);
        if (ok && bytes > 0)
            return bytes;
    }
    if (gl().memoryBytes > 0)
        return gl().memoryBytes;
    throw SysInfoError("graphics memory unknown");
}

ScreenMode MachineSource::screenMode() {
    const QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        throw SysInfoError("no screen");
    // The size is in physical pixels: a 1280×720 logical screen at ratio 2 gives 2560×1440.
    const QSize size = screen->size() * screen->devicePixelRatio();
    return {size.width(), size.height(), screen->depth()};
}

QString MachineSource::cpuName() { return cpuNameFromCpuinfo(readFile(QStringLiteral("/proc/cpuinfo"))); }

int MachineSource::cpuClockMHz() {
    // The maximum clock in kHz from cpufreq comes first. /proc/cpuinfo's "cpu MHz" is read only if
    // that file is missing or empty.
    const QByteArray maxFreq = readFileOrEmpty(QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
    if (!maxFreq.isEmpty())
        return cpuMHzFromCpufreq(maxFreq);
    return cpuMHzFromCpuinfo(readFile(QStringLiteral("/proc/cpuinfo")));
}

QString MachineSource::osName() {
    // /etc is tried first and /usr/lib second; readFile throws if neither can be read.
    QByteArray text = readFileOrEmpty(QStringLiteral("/etc/os-release"));
    if (text.isEmpty())
        text = readFile(QStringLiteral("/usr/lib/os-release"));
    return osNameFromOsRelease(text);
}

QString MachineSource::osVersion() {
    const QString kernel = QSysInfo::kernelType();
    const QString release = QSysInfo::kernelVersion();
    if (release.isEmpty())
        throw SysInfoError("no kernel version");
    // The kernel type "linux" becomes "Linux"; any other type passes through unchanged, followed
    // by a space and the release.
    return (kernel == QLatin1String("linux") ? QStringLiteral("Linux") : kernel) + ' ' + release;
}

std::uint64_t MachineSource::physicalMemoryBytes() {
    return memTotalFromMeminfo(readFile(QStringLiteral("/proc/meminfo")));
}

} // namespace platform::sysinfo
