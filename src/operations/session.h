// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every 12/14-bit device operation needs at hand: the context, the lines, the selected
// device's name and family, the transfer options and the event pacer. Built once at the start
// of a command; the device does not change while the command runs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/enhanced_programming.h"
#include "catalogue/part_programming.h"
#include "hardware/lines.h"
#include "operations/event_pacer.h"
#include "protocols/icsp.h"
#include "session/context.h"

namespace vexor::operations {

struct Session {
    explicit Session(session::Context& context);

    session::Context& context;
    hardware::Lines& lines;
    std::string name;      // the device panel's caption
    std::int16_t core = 0; // CoreType
    protocols::IcspOptions icsp;
    EventPacer pacer;
    // The part's row of the programming table; a part without a row gets the defaults.
    catalogue::PartProgramming part;
    // The enhanced mid-range parts (CoreType 13, or a part of the enhanced programming table):
    // their row, or the default values for a CoreType 13 part without one. Such a part enters
    // programming mode by its key sequence and never gets VPP.
    std::optional<catalogue::EnhancedPart> enhanced;
    // Program memory read blank in this operation (after Auto Erase or on its own): program-only
    // cycles are enough for it. The ID words were not checked and keep their own cycles.
    bool erasedWhole = false;
    // The data EEPROM was erased in this operation: only its bytes other than FFh need a cycle.
    bool dataErased = false;
    // The bandgap bits 12-13 of a ConfigFamily 21 part as they read before this operation
    // erased it: the configuration word is written back with them.
    std::optional<std::int32_t> savedBandGap;
    // The CLOCK rises counted (hardware::Lines::ClockRises) when the part was last entered, or
    // when a step said it left the counter where the entry put it (KeepEntry). While nothing
    // has been clocked since, a step that needs the counter where an entry puts it may use it
    // without a power cycle (see EnterAt, operations/power_up.h); any command moves the mark.
    std::optional<std::uint64_t> entryAtClock;
    // Factory calibration words the Program's erase read and left to its program pass to write
    // back into the erased part: the word at the last program address, and on the 12-bit parts
    // its backup after the ID words. The pass empties each as it writes it; a Program that ends
    // before that writes them back on its way out (WritePendingCalibration).
    struct CalibrationBack {
        std::optional<std::uint16_t> word;
        std::optional<std::uint16_t> backup;
    };
    CalibrationBack calibrationBack;
    // The Program read back everything it wrote, at every level of its mode.
    bool verified = false;
    // The configuration word was written already in this Program (on the 12-bit parts at the
    // start of the programming session): whether it read back.
    std::optional<bool> fusesWritten;
    // Where the last compare procedure found the device differing from the image (a program
    // word, 2000h + k for ID word k, 2100h + i for data byte i, 2007h or 2008h for a
    // configuration word; the byte address on PIC18 parts); empty when it found none.
    std::optional<std::uint32_t> differingAt;
    // The part was found code-protected and told so in this command (once is enough).
    bool codeProtectionTold = false;

    // The first five characters of the name equal prefix (a shorter prefix: the name starts with it).
    bool starts(std::string_view prefix) const;
    bool is14000() const { return name == "14000"; }
    bool production() const;
    bool vppFirst() const { return part.entry == catalogue::EntryOrder::VppFirst; }
    // The low-voltage key entry: MCLR held at 0 V, no VPP output ever switched on.
    bool keyEntry() const { return enhanced.has_value(); }
    // A second configuration word at 2008h (16F88X), written and compared with the first.
    // The 16F87/88 and 16F88X: a second configuration word at 2008h.
    bool secondConfigWord() const { return part.configWords > 1; }
    const catalogue::DeviceRecord& device() const { return context.DeviceRecord; }
    image::MemoryImage& image() const { return context.MemoryImage; }
    session::WindowModel& window() const { return context.window; }
};

// The erasable families 1, 6, 8, 9, 10, 11, 12 and 14.
bool IsErasable(std::int16_t core);

// OscCalMode 2, 3, 5, 7 and 8: the part keeps its factory calibration word at the last address.
bool CalibrationAtLastAddress(std::int16_t oscCalMode);

// Where the part keeps its factory calibration word in program memory: the last program
// address, or on the 12-bit parts whose flash data memory follows program memory the word before
// it (3FFh on the 12F519); nullopt for a part that keeps none there.
std::optional<std::uint32_t> CalibrationWordAddress(const catalogue::DeviceRecord& device,
                                                    const catalogue::PartProgramming& part);
std::optional<std::uint32_t> CalibrationWordAddress(const Session& session);

// x rounded to the nearest integer, halves to even.
long RoundHalfEven(double x);
// Progress step of a loop over 0..last: last / 20 rounded, at least 1.
int ProgressStep(int last);

// Upper-case hexadecimal without leading zeros followed by "h" (0x2003 -> "2003h").
std::string HexAddress(std::uint32_t address);

} // namespace vexor::operations
