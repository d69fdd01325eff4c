// The start screen's system report: its four blocks, failing facts, the
// memory formula, the display checks and the parsers of the machine files.
#include "fake_system.h"
#include "platform/sysinfo/proc_parsers.h"
#include "shell/system_report.h"

#include <gtest/gtest.h>

using namespace shell;
using shelltest::FakeSystem;
using platform::sysinfo::SysInfoError;

TEST(SystemReport, FourBlocksInOrder) {
    FakeSystem machine;
    // Every block ends with an empty line. The fake machine's 2 GiB is 2048 MB, and one megabyte
    // is added to give 2049MB.
    const QStringList expected = {"Grafikkarte/Graphics Card:", "Radeon Test 9000", "256MB RAMDAC", "1280x1024, 32Bit", "",
                                  "CPU:", "Test CPU 2000", "2394MHz", "",
                                  "Betriebssystem/Operating System:", "Debian GNU/Linux 12 (bookworm)",
                                  "Linux 6.1.0-18-amd64", "",
                                  "RAM:", "2049MB", ""};
    EXPECT_EQ(systemReportLines(machine), expected);
}

// A failing fact cuts its block off at that line, and the block's closing empty line goes too. The
// next block starts right after it, and the other blocks stay whole.
TEST(SystemReport, AFailingFactEndsOnlyItsBlock) {
    const struct {
        const char* failing;
        QStringList expected;
    } cases[] = {
        {"adapterMemoryBytes",
         {"Grafikkarte/Graphics Card:", "Radeon Test 9000", "CPU:", "Test CPU 2000", "2394MHz", "",
          "Betriebssystem/Operating System:", "Debian GNU/Linux 12 (bookworm)", "Linux 6.1.0-18-amd64", "", "RAM:",
          "2049MB", ""}},
        {"cpuName",
         {"Grafikkarte/Graphics Card:", "Radeon Test 9000", "256MB RAMDAC", "1280x1024, 32Bit", "", "CPU:",
          "Betriebssystem/Operating System:", "Debian GNU/Linux 12 (bookworm)", "Linux 6.1.0-18-amd64", "", "RAM:",
          "2049MB", ""}},
        {"physicalMemoryBytes",
         {"Grafikkarte/Graphics Card:", "Radeon Test 9000", "256MB RAMDAC", "1280x1024, 32Bit", "", "CPU:",
          "Test CPU 2000", "2394MHz", "", "Betriebssystem/Operating System:", "Debian GNU/Linux 12 (bookworm)",
          "Linux 6.1.0-18-amd64", "", "RAM:"}},
    };
    for (const auto& c : cases) {
        FakeSystem machine;
        machine.failing.insert(QString::fromLatin1(c.failing));
        EXPECT_EQ(systemReportLines(machine), c.expected) << c.failing;
    }
}

// The line is bytes / 1048576 + 1, rounded half to even. 2147483648 gives 2048 + 1 = 2049, and
// 4894304 gives about 4.67 + 1 = 5.67, so 6.
TEST(SystemReport, MemoryAddsOneMegabyteAndRoundsHalfToEven) {
    const struct {
        std::uint64_t bytes;
        const char* line;
    } cases[] = {
        {2147483648ull, "2049MB"},
        {1572864ull, "2MB"},   // 1.5 + 1 = 2.5 -> 2
        {524288ull, "2MB"},    // 0.5 + 1 = 1.5 -> 2
        {3670016ull, "4MB"},   // 3.5 + 1 = 4.5 -> 4
        {4194304ull + 700000ull, "6MB"},  // 4.67 + 1 -> 6
        {0ull, "1MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(memoryLine(c.bytes), QString::fromLatin1(c.line)) << c.bytes;
    // The adapter line adds no extra megabyte and keeps one decimal: 134217728 + 524288 bytes is
    // 128.5 MB.
    EXPECT_EQ(adapterMemoryLine(134217728ull + 524288ull), "128.5MB RAMDAC");
}

// Both limits include their edge: a width of exactly 1024 and a depth of exactly 24 pass.
TEST(SystemReport, ScreenWidthAndColourDepthLimits) {
    EXPECT_FALSE(screenWideEnough(1023));
    EXPECT_TRUE(screenWideEnough(1024));
    EXPECT_TRUE(screenWideEnough(1920));
    EXPECT_FALSE(colourDepthEnough(16));
    EXPECT_TRUE(colourDepthEnough(24));
    EXPECT_TRUE(colourDepthEnough(32));
}

TEST(MachineFiles, ParsersFindTheirFacts) {
    using namespace platform::sysinfo;
    const QByteArray x86 = "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Xeon(R)  CPU @ 2.20GHz\n"
                           "cpu MHz\t\t: 2199.998\n\nprocessor\t: 1\nmodel name\t: other\ncpu MHz\t\t: 1000.0\n";
    // The first processor's model name is taken, and the double space inside it is collapsed to
    // one.
    EXPECT_EQ(cpuNameFromCpuinfo(x86), "Intel(R) Xeon(R) CPU @ 2.20GHz");
    // 2199.998 MHz rounds to 2200.
    EXPECT_EQ(cpuMHzFromCpuinfo(x86), 2200);
    // Without a model name the Hardware line serves as the CPU name.
    EXPECT_EQ(cpuNameFromCpuinfo("processor : 0\nBogoMIPS : 48.00\nHardware : BCM2835\n"), "BCM2835");
    // The frequency file counts in kHz, so 3600000 divided by 1000 gives 3600.
    EXPECT_EQ(cpuMHzFromCpufreq("3600000\n"), 3600);
    // MemTotal is in kB: 2097152 x 1024 = 2147483648 bytes.
    EXPECT_EQ(memTotalFromMeminfo("MemTotal:        2097152 kB\nMemFree:  1 kB\n"), 2147483648ull);
    EXPECT_EQ(osNameFromOsRelease("NAME=\"Debian GNU/Linux\"\nVERSION=\"12 (bookworm)\"\n"
                                  "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
              "Debian GNU/Linux 12 (bookworm)");
    // Without PRETTY_NAME the name is NAME followed by VERSION, with single quotes stripped as
    // well.
    EXPECT_EQ(osNameFromOsRelease("NAME=Alpine\nVERSION='3.19'\n"), "Alpine 3.19");

    // Each of these throws SysInfoError: a missing name, a frequency that is not a number, an
    // empty frequency file, a missing MemTotal, a unit other than kB, and an os-release with no
    // name at all.
    EXPECT_THROW(cpuNameFromCpuinfo("processor : 0\n"), SysInfoError);
    EXPECT_THROW(cpuMHzFromCpuinfo("cpu MHz : fast\n"), SysInfoError);
    EXPECT_THROW(cpuMHzFromCpufreq(""), SysInfoError);
    EXPECT_THROW(memTotalFromMeminfo("MemFree: 12 kB\n"), SysInfoError);
    EXPECT_THROW(memTotalFromMeminfo("MemTotal: 12 GB\n"), SysInfoError);
    EXPECT_THROW(osNameFromOsRelease("ID=debian\n"), SysInfoError);
}
