// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small catalogue of imaginary parts for the device-selection tests, and an application
// started on it with the device given in the settings file.

#include <string>

#include "app/device_selection.h"
#include "app_fixture.h"

namespace vexor::app::test {

struct LineFields {
    const char* kind; // "PIC" or "EEP"
    const char* name;
    const char* last; // columns 17-20
    const char* data; // 25-28
    int core;         // 33-36
    int family;       // 41-44
    int pins;         // 57-58
    int osc;          // 65-66
    int wrt;          // 70-71
    const char* vdd;  // columns 74-81 ("3.0  5.5"), or the page size for an EEPROM ("64")
};

inline std::string Put(std::string line, std::size_t column, const std::string& text) {
    line.replace(column - 1, text.size(), text);
    return line;
}

inline std::string RightAligned(int value, std::size_t width) {
    std::string s = std::to_string(value);
    return std::string(width - s.size(), ' ') + s;
}

// A device line in the catalogue's fixed columns.
inline std::string DeviceLine(const LineFields& f) {
    std::string line(73, ' ');
    line = Put(line, 1, std::string(f.kind) + f.name);
    line = Put(line, 17, f.last);
    line = Put(line, 25, f.data);
    line = Put(line, 33, RightAligned(f.core, 4));
    line = Put(line, 41, RightAligned(f.family, 4));
    line = Put(line, 50, "0");
    line = Put(line, 57, RightAligned(f.pins, 2));
    line = Put(line, 65, RightAligned(f.osc, 2));
    line = Put(line, 70, RightAligned(f.wrt, 2));
    return line + f.vdd;
}

// Configuration lines come first so that no device line's second word ends a family search.
inline std::string SelectionCatalogue() {
    std::string text = "; imaginary parts for tests\r\n"
                       // 18 pins, OscCalMode 10: like a 16F628A
                       "CFG 10 CP0 - - - - CPD LVP BODEN MCLRE FOSC2 /PWRTE WDTE FOSC1 FOSC0 \r\n"
                       // two-bit write protection and a debug bit: like a 16F877A
                       "CFG 12 CP0 - BKB WRT1 WRT0 CPD LVP BODEN - - /PWRTE WDTE FOSC1 FOSC0 \r\n"
                       // one WRT bit, brown-out voltage, two code-protection bits
                       "CFG 11 CP1 CP0 BKB WRT CPD LVP BORV1 BORV0 BODEN CP1 /PWRTE WDTE FOSC1 FOSC0 \r\n"
                       "CFG 21 - - - - - - - - MCLRE CP0 /PWRTE WDTE FOSC1 FOSC0 \r\n"
                       "OSC1 LP\r\nOSC1 XT\r\nOSC1 HS\r\nOSC1 RC\r\n"
                       ";\r\n"
                       "OSC10LP\r\nOSC10XT\r\nOSC10HS\r\nOSC10EC\r\nOSC10INTRC IO\r\nOSC10INTRC CLKOUT\r\n"
                       "OSC10EXTRC IO\r\nOSC10EXTRC CLKOUT\r\n"
                       "OSC4 HS\r\nOSC4 RC\r\n"
                       "WRT1 0000-1FFF\r\nWRT1 0000-00FF\r\nWRT1 0000-0FFF\r\nWRT1 OFF\r\n";
    const LineFields lines[] = {
        {"PIC", "16X28", "07FF", "007F", 1, 10, 18, 10, 0, "3.0  5.5"},
        {"PIC", "16F879", "1FFF", "00FF", 9, 12, 40, 1, 1, "4.0  5.5"},
        {"PIC", "16X76", "1FFF", "0000", 6, 11, 28, 0, 0, "2.0  5.5"},
        {"PIC", "16X75", "03FF", "0000", 8, 21, 14, 1, 0, "2.0  5.5"},
        {"PIC", "12X08", "01FF", "0000", 4, 0, 8, 4, 0, "2.5  5.5"},
        {"PIC", "14000", "0FFF", "0000", 2, 0, 28, 0, 0, "2.7  6.0"},
        {"PIC", "18F99", "3FFF", "00FF", 7, 0, 40, 0, 0, "4.2  5.5"},
        {"PIC", "16X99", "03FF", "0000", 0, 10, 20, 10, 0, "2.0  5.5"},
        {"EEP", "24X512", "FFFF", "0000", 5, 0, 8, 0, 0, "64"},
    };
    for (const LineFields& f : lines) text += DeviceLine(f) + "\r\n";
    return text;
}

inline void WriteSettingsDevice(const TempFolder& folder, const std::string& device) {
    folder.write("vexor2.ini", "LPT1378\r\nPROT\r\n" + device + "\r\nX\r\n");
}

// Started and activated on the test catalogue with `device` in the settings file.
struct SelectionRun {
    explicit SelectionRun(const std::string& device, bool withCatalogue = true) {
        if (withCatalogue)
            folder.write("device.ini", SelectionCatalogue());
        else
            std::filesystem::remove(folder.file("device.ini"));
        WriteSettingsDevice(folder, device);
        run = std::make_unique<AppRun>(folder);
        run->app->Form_Load();
        run->app->Form_Activate();
    }
    session::Context& c() { return run->context(); }
    session::WindowModel& w() { return run->window(); }
    std::vector<session::ShownMessage>& messages() { return run->frontend.messages; }

    // Opens the list, clicks the entry of `device`.
    void select(const std::string& device) {
        panelDevice_Click(c());
        auto& list = w().MList3;
        for (std::size_t i = 0; i < list.items.size(); ++i)
            if (TrimBlanks(list.items[i]) == device) list.selected = static_cast<int>(i);
        MList3_Click(c());
    }

    TempFolder folder;
    std::unique_ptr<AppRun> run;
};

} // namespace vexor::app::test
