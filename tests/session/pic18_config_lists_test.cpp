#include "session/pic18_config_lists.h"

#include <gtest/gtest.h>

#include <string>

namespace vexor::session {
namespace {

std::string Captions(std::string_view device) {
    std::string out;
    for (const auto& list : Pic18ConfigListsFor(device)) out += std::string(out.empty() ? "" : ", ") + list.caption;
    return out;
}

// Each family its settings; a setting the part lacks has no list.
TEST(Pic18ConfigLists, EachPartListsTheSettingsItImplements) {
    const std::pair<const char*, const char*> cases[] = {
        {"18F452", "Oscillator, Watchdog Timer, Watchdog Post, Power Up Timer, Brown Out Detect, Brown Out Voltage, "
                   "Low Voltage Prog, Background Debug, Osc. Switch Enable, Stack Overf. Reset, CCP2 Mux"},
        {"18F458", "Oscillator, Watchdog Timer, Watchdog Post, Power Up Timer, Brown Out Detect, Brown Out Voltage, "
                   "Low Voltage Prog, Background Debug, Osc. Switch Enable, Stack Overf. Reset"},
        {"18F1320", "Oscillator, Watchdog Timer, Watchdog Post, Power Up Timer, Brown Out Detect, Brown Out Voltage, "
                    "Low Voltage Prog, Background Debug, Int./Ext. Switchover, Stack Overf. Reset"},
        {"18F4550", "Watchdog Timer, Watchdog Post, Power Up Timer, Brown Out Detect, Brown Out Voltage, "
                    "Low Voltage Prog, Background Debug, Int./Ext. Switchover, Stack Overf. Reset, CCP2 Mux"},
        {"16F877", ""},
    };
    for (const auto& [device, captions] : cases) EXPECT_EQ(Captions(device), captions) << device;
    for (const char* device : {"18F452", "18F2220", "18F4620"})
        for (const auto& list : Pic18ConfigListsFor(device)) {
            EXPECT_LE(list.byte, 13u) << device << " " << list.caption;
            for (const auto& entry : list.entries) {
                int shift = 0;
                while (((list.mask >> shift) & 1) == 0) ++shift;
                EXPECT_EQ((entry.value << shift) & ~list.mask, 0) << device << " " << list.caption << " " << entry.text;
            }
        }
}

} // namespace
} // namespace vexor::session
