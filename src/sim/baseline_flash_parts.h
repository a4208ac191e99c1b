// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 12-bit (baseline) flash PICs the simulator knows, from their programming documents:
// DS41227E (12F508/509), DS41226F (16F505), DS41257B (12F510), DS41258B (16F506), DS41207D
// (16F54) and DS41208C (16F57), each value's section given with the rows
// (baseline_flash_parts.cpp), and the later families' documents (hv_baseline_parts.cpp). The
// table is the simulator's own and independent of the device catalogue.

#include <cstdint>
#include <span>
#include <string_view>

#include "sim/chip.h"

namespace vexor::sim {

struct BaselineFlashPart {
    std::string_view name;     // as the catalogue spells it, e.g. "12F508"
    std::string_view document; // the programming document with its revision, e.g. "DS41227E"
    unsigned pins = 8;
    VppRoute route = VppRoute::Vpp1;
    std::uint16_t programWords = 0;
    // In programming mode the address counter runs 0 .. configCounter and wraps: program
    // memory, then the four user IDs, the backup OSCCAL word and reserved words, and the
    // configuration word (logical address 0FFFh) at its top value, where it starts on entry.
    std::uint16_t configCounter = 0;
    bool osccal = false;          // factory MOVLW at the last program word and its backup after the IDs
    std::uint8_t latches = 1;     // words written by one programming cycle (a power of two)
    std::uint32_t progUs = 0;     // TPROG: Begin to End Programming, minimum
    std::uint32_t disUs = 0;      // TDIS: after End Programming, before the next command
    std::uint32_t eraseUs = 0;    // TERA: bulk erase, self-timed
    std::uint32_t holdNs = 0;     // TPPDP: VPP before VDD, minimum
    std::uint32_t delayNs = 0;    // TDLY: between a command and its data or the next command
    double vihh = 0.0;            // MCLR level that enters programming mode, minimum
    double vppMax = 0.0;          // the document's VIHH maximum
    double minVdd = 0.0;          // below it a powered part does not answer
    double programVddMin = 0.0;   // VDDPROG (and VDDERA, the same range, where the row gives no bulk
    double programVddMax = 0.0;   // erase range of its own): a cycle started outside it leaves the cells as they were
    std::uint16_t cpBit = 0;      // configuration bit that protects program memory when 0
    std::uint16_t foscMask = 0;   // oscillator selection bits
    std::uint16_t intOsc[2] = {}; // their values that select the internal oscillator
    std::uint16_t mclreBit = 0;   // configuration bit that, when 0, ties MCLR to VDD (0: none)
    // The document asks VPP before VDD: entered supply first with the internal oscillator and
    // MCLR off, the part runs its own program and never answers.
    bool vppFirst = false;

    // Rows of the later families (10F2xx, 12F519, 16F526, 16F59) also use the fields below; the
    // defaults keep the behaviour of the rows above.
    unsigned mclrPin = 0;              // MCLR/VPP's pin in the package (0: not recorded)
    bool icspOnly = false;             // reached through the ICSP connector only (no socket pinout fits)
    std::uint16_t configMask = 0x0FFF; // implemented configuration bits; the others read 1
    // Code protection covers program memory from cpFirst on; with cpSparesLast the last word
    // (the OSCCAL MOVLW) stays readable.
    std::uint16_t cpFirst = 0;
    bool cpSparesLast = false;
    // Flash data memory (dataWords words right after program memory, before the user IDs) and the
    // configuration bit that protects it when 0.
    std::uint16_t dataWords = 0;
    std::uint16_t cpdBit = 0;
    std::uint8_t backupWords = 1; // backup OSCCAL locations after the user IDs (parts with OSCCAL)
    // Bulk erase from the flash data memory erases it alone (when it is not protected); from the
    // user-ID area it erases the IDs and the backup OSCCAL only; from program memory or the
    // configuration word it erases those two and the data memory when it is protected.
    bool dataFlashErase = false;
    // Bulk erase's own supply range (0: the program range); outside it a bulk erase erases nothing.
    double eraseVddMin = 0.0, eraseVddMax = 0.0;
    bool msbsReadHigh = false; // Read Data drives the two bits above the 12 as 1
};

std::span<const BaselineFlashPart> baselineFlashParts();
// The part of that name (case-insensitive, an optional "PIC" prefix), or nullptr.
const BaselineFlashPart* findBaselineFlashPart(std::string_view name);

} // namespace vexor::sim
