// Parsers for the text files the machine source reads; kept apart so that
// they can be tried on sample texts.  Each throws SysInfoError when the text
// does not hold what is asked for.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace platform::sysinfo {

// /proc/cpuinfo: the first "model name" (x86), else "Hardware", "Processor"
// or "cpu model" line.
QString cpuNameFromCpuinfo(const QByteArray& cpuinfo);
// /proc/cpuinfo: the first "cpu MHz" value, rounded.
int cpuMHzFromCpuinfo(const QByteArray& cpuinfo);
// cpufreq's cpuinfo_max_freq (kHz) as MHz.
int cpuMHzFromCpufreq(const QByteArray& maxFreqKHz);
// /proc/meminfo: MemTotal in bytes.
std::uint64_t memTotalFromMeminfo(const QByteArray& meminfo);
// /etc/os-release: PRETTY_NAME, else NAME and VERSION.
QString osNameFromOsRelease(const QByteArray& osRelease);

} // namespace platform::sysinfo
