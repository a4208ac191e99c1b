// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/pic18_config_lists.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hardware/recording_port.h"
#include "session/scripted_frontend.h"
#include "support/still_clock.h"

namespace vexor::session {
namespace {

struct Pic18Panel {
    explicit Pic18Panel(const std::string& device)
        : context(std::make_unique<Context>("", frontend, std::make_unique<hardware::RecordingPort>(),
                                            std::make_unique<test::StillClock>())) {
        context->CatalogueFile = VEXOR_SOURCE_DIR "/data/device.ini";
        context->window.panelDevice.caption = device;
    }
    std::string captions() const {
        std::string out;
        for (const auto& list : Pic18ConfigListsFor(*context)) out += (out.empty() ? "" : ", ") + list.caption;
        return out;
    }
    const ComboBox* list(const std::string& caption) const {
        for (const auto& box : context->window.cmb18)
            if (box.caption == caption) return &box;
        return nullptr;
    }
    ScriptedFrontend frontend;
    std::unique_ptr<Context> context;
};

// Each part lists its own settings in the order of its configuration bytes, the clock
// dividers, the regulator and the protection bits included.
TEST(Pic18ConfigLists, EachPartListsEverySettingItHas) {
    const std::pair<const char*, const char*> cases[] = {
        {"18F452", "Oscillator, Osc. Switch Enable, Power Up Timer, Brown Out Detect, Brown Out Voltage, Watchdog "
                   "Timer, Watchdog Post, CCP2 Mux, Stack Overf. Reset, Low Voltage Prog, Background Debug, Code Prot. "
                   "Block 0, Code Prot. Block 1, Code Prot. Block 2, Code Prot. Block 3, Code Prot. Boot, Code Prot. "
                   "Data EE, Write Prot. Block 0, Write Prot. Block 1, Write Prot. Block 2, Write Prot. Block 3, "
                   "Write Prot. Config, Write Prot. Boot, Write Prot. Data EE, Table Read Block 0, Table Read "
                   "Block 1, Table Read Block 2, Table Read Block 3, Table Read Boot"},
        {"16F877", ""},
    };
    for (const auto& [device, captions] : cases) EXPECT_EQ(Pic18Panel(device).captions(), captions) << device;
    const std::string usb = Pic18Panel("18F4550").captions();
    for (const char* wanted : {"PLL Prescaler", "CPU Clock", "USB Clock", "Oscillator", "USB Regulator", "ICPORT",
                               "Extended Instr.", "Code Prot. Block 3"})
        EXPECT_NE(usb.find(wanted), std::string::npos) << wanted;
    // The 28-pin USB parts have no ICPORT; the 48 KB parts three blocks.
    EXPECT_EQ(Pic18Panel("18F2550").captions().find("ICPORT"), std::string::npos);
    EXPECT_EQ(Pic18Panel("18F4455").captions().find("Block 3"), std::string::npos);
}

// The lists show the image's configuration (a part's factory bytes while the image has none),
// and a choice writes its bits, its first value where several mean the same.
TEST(Pic18ConfigLists, ListsShowAndWriteTheConfigurationBytes) {
    Pic18Panel p("18F4550");
    ShowPic18Configuration(*p.context);
    const ComboBox* oscillator = p.list("Oscillator");
    ASSERT_NE(oscillator, nullptr);
    EXPECT_EQ(oscillator->text, "EC (CLKO on RA6)"); // factory CONFIG1H 05h
    EXPECT_EQ(p.list("PLL Prescaler")->text, "/1 (4 MHz input)");

    auto& image = p.context->MemoryImage.Pic18;
    image.Config = {0x24, 0x0F, 0x1F, 0x1F, 0x00, 0x83, 0x85, 0x00, 0x0F, 0xC0, 0x0F, 0xE0, 0x0F, 0x40};
    image.ConfigKnown = true;
    ShowPic18Configuration(*p.context);
    EXPECT_EQ(p.list("PLL Prescaler")->text, "/5 (20 MHz input)");
    EXPECT_EQ(p.list("CPU Clock")->text, "Oscillator /1 or PLL /2");
    EXPECT_EQ(p.list("USB Clock")->text, "96 MHz PLL divided by 2");
    EXPECT_EQ(p.list("Oscillator")->text, "HS with PLL"); // 1111: either value of 111x

    const auto slot = static_cast<std::size_t>(p.list("Oscillator") - p.context->window.cmb18.data());
    p.context->window.cmb18[slot].selected = 0; // XT: 000x, written as 0000
    Pic18ListChosen(*p.context, slot);
    EXPECT_EQ(image.Config[1], 0x00);
    EXPECT_EQ(p.context->window.txtFuses.caption, " Fuse=24 00 1F 1F 83 85 0F C0 0F E0 0F 40");
}

} // namespace
} // namespace vexor::session
