// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the kernel's parallel port for a base address, and the reasons told when no port
// can be opened, against a fake /proc and /dev tree.
#include "hardware/direct_io_port.h"
#include "hardware/fake_clock.h"
#include "hardware/lines.h"
#include "hardware/open_port.h"
#include "hardware/port_paths.h"
#include "hardware/ppdev_port.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace vexor::hardware {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

class FakeTree : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("vexor-ports-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "proc");
        fs::create_directories(root_ / "dev");
        options_.paths = {(root_ / "proc").string(), (root_ / "dev").string()};
        options_.allowDirectIo = false;
    }
    void TearDown() override { fs::remove_all(root_); }

    void kernelPort(const std::string& entry, const std::string& baseAddr) {
        fs::create_directories(root_ / "proc" / entry);
        if (!baseAddr.empty()) std::ofstream(root_ / "proc" / entry / "base-addr") << baseAddr;
    }
    void file(const fs::path& relative) {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << "";
    }

    fs::path root_;
    PortOptions options_;
};

TEST_F(FakeTree, ListsPortsWithAReadableBaseInNumberOrder) {
    kernelPort("parport10", "57360\t57368\n"); // a PCI Express card at E010h
    std::ofstream(root_ / "proc" / "parport10" / "modes") << "PCSPP,TRISTATE,COMPAT,EPP,ECP\n";
    kernelPort("parport1", "888\t1912\n");
    kernelPort("parport0", "632\t1656\n");
    kernelPort("parport2", "");                 // no base-addr file
    kernelPort("parport3", "junk\n");           // no number
    kernelPort("parport4", "99999999999999\n"); // does not fit
    kernelPort("parportX", "888\n");
    kernelPort("default", "888\n");
    const auto ports = ListKernelPorts(options_.paths);
    ASSERT_EQ(ports.size(), 3u);
    EXPECT_EQ(ports[0].number, 0);
    EXPECT_EQ(ports[0].base, 0x278u);
    EXPECT_EQ(ports[1].base, 0x378u);
    EXPECT_EQ(ports[1].device, (root_ / "dev" / "parport1").string());
    EXPECT_EQ(ports[1].modes, "");
    EXPECT_EQ(ports[2].number, 10);
    EXPECT_EQ(ports[2].base, 0xE010u);
    EXPECT_EQ(ports[2].modes, "PCSPP,TRISTATE,COMPAT,EPP,ECP");
}

TEST_F(FakeTree, ModesAreKeptToTheirFirstLineAndPlainCharacters) {
    kernelPort("parport0", "888\n");
    std::ofstream(root_ / "proc" / "parport0" / "modes") << "PCSPP,\x1b[2JEPP\nsecond line\n";
    const auto ports = ListKernelPorts(options_.paths);
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports[0].modes, "PCSPP,2JEPP");
}

TEST_F(FakeTree, HighAddressReachesItsKernelPort) {
    kernelPort("parport0", "53264\t53272\n");
    const auto choice = OpenPort(0xD010, options_);
    EXPECT_FALSE(choice.opened);
    // Found, but its device file is missing here: the reason names it instead of the address.
    EXPECT_THAT(choice.reason, HasSubstr("parport0"));
    EXPECT_THAT(choice.reason, Not(HasSubstr("No kernel parallel port")));
}

TEST_F(FakeTree, MissingRootsListNothing) {
    options_.paths.procRoot = (root_ / "nowhere").string();
    options_.paths.devRoot = (root_ / "nowhere").string();
    EXPECT_TRUE(ListKernelPorts(options_.paths).empty());
    EXPECT_TRUE(ListUsbPrinters(options_.paths).empty());
}

TEST_F(FakeTree, NoPortAtTheBaseListsTheBasesFound) {
    kernelPort("parport0", "632\t1656\n");
    kernelPort("parport1", "956\t-1\n");
    file("dev/usb/lp0");
    const auto choice = OpenPort(0x378, options_);
    EXPECT_FALSE(choice.opened);
    EXPECT_THAT(choice.reason, HasSubstr("No kernel parallel port at base address 378h"));
    EXPECT_THAT(choice.reason, HasSubstr("278h, 3BCh"));
    EXPECT_THAT(choice.reason, Not(HasSubstr("USB")));

    // Lines on the port that did not open: every call fails, so LastPortResult reads 0.
    ASSERT_NE(choice.port, nullptr);
    testing::FakeClock clock;
    Lines lines(*choice.port, clock);
    lines.SetData(1);
    EXPECT_EQ(lines.LastPortResult(), 0);
    EXPECT_EQ(choice.port->reason(), choice.reason);
}

TEST_F(FakeTree, OnlyAUsbPrinterAdapterIsNamed) {
    file("dev/usb/lp0");
    const auto choice = OpenPort(0x378, options_);
    EXPECT_FALSE(choice.opened);
    EXPECT_THAT(choice.reason, HasSubstr("USB printer adapter"));
    EXPECT_THAT(choice.reason, HasSubstr("usb/lp0"));
    EXPECT_THAT(choice.reason, HasSubstr("cannot drive single lines"));
}

TEST_F(FakeTree, NothingAtAllSaysSo) {
    const auto choice = OpenPort(0x378, options_);
    EXPECT_FALSE(choice.opened);
    EXPECT_THAT(choice.reason, HasSubstr("no parallel port found"));
}

TEST_F(FakeTree, KernelPortWithoutItsDeviceFileAsksForPpdev) {
    kernelPort("parport0", "888\t1912\n");
    const auto choice = OpenPort(0x378, options_);
    EXPECT_FALSE(choice.opened);
    EXPECT_THAT(choice.reason, HasSubstr("parport0"));
    EXPECT_THAT(choice.reason, HasSubstr("ppdev"));
}

TEST_F(FakeTree, DeviceThatIsNotAParallelPortCannotBeClaimed) {
    kernelPort("parport0", "888\t1912\n");
    file("dev/parport0"); // a plain file: opens, but refuses the claim
    const auto choice = OpenPort(0x378, options_);
    EXPECT_FALSE(choice.opened);
    EXPECT_THAT(choice.reason, HasSubstr("claim"));
}

TEST_F(FakeTree, DeviceWithoutPermissionAsksToJoinTheLpGroup) {
    if (::geteuid() == 0) GTEST_SKIP() << "root opens the file whatever its mode";
    kernelPort("parport0", "888\t1912\n");
    file("dev/parport0");
    fs::permissions(root_ / "dev" / "parport0", fs::perms::none);
    const auto choice = OpenPort(0x378, options_);
    EXPECT_FALSE(choice.opened);
    EXPECT_THAT(choice.reason, HasSubstr("lp group"));
}

TEST(PpdevOpenFailure, TellsWhatToDo) {
    EXPECT_THAT(PpdevOpenFailure("/dev/parport0", 0x378, EACCES), HasSubstr("lp group"));
    EXPECT_THAT(PpdevOpenFailure("/dev/parport0", 0x378, EACCES), HasSubstr("378h"));
    EXPECT_THAT(PpdevOpenFailure("/dev/parport0", 0x378, ENOENT), HasSubstr("ppdev"));
    EXPECT_THAT(PpdevOpenFailure("/dev/parport0", 0x378, EBUSY), HasSubstr("in use"));
}

TEST(OpenPort, RefusesAddressesOutsideTheIoSpace) {
    PortOptions options;
    options.allowDirectIo = false;
    for (const std::uint32_t base : {0u, 0x10000u}) {
        const auto choice = OpenPort(base, options);
        EXPECT_FALSE(choice.opened);
        EXPECT_THAT(choice.reason, HasSubstr("from 1 to FFFFh"));
    }
}

TEST(PortsClosed, RefuseEveryAccess) {
    PpdevPort ppdev("/nonexistent/parport0", 0x378);
    std::uint8_t value = 0;
    EXPECT_FALSE(ppdev.write(0x378, 1));
    EXPECT_FALSE(ppdev.read(0x379, value));
    EXPECT_TRUE(ppdev.close());

    DirectIoPort direct(0x378);
    EXPECT_FALSE(direct.write(0x378, 1));
    EXPECT_FALSE(direct.read(0x379, value));
    // Addresses of the system board's own controllers are never opened.
    DirectIoPort low(0x20);
    EXPECT_FALSE(low.open());
    EXPECT_THAT(low.reason(), HasSubstr("20h"));
}

TEST(HexAddress, UpperCaseWithH) {
    EXPECT_EQ(HexAddress(0x3bc), "3BCh");
    EXPECT_EQ(HexAddress(0), "0h");
}

} // namespace
} // namespace vexor::hardware
