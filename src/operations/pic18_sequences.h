// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PIC18 sequences the device operations are built from: core instructions, the table
// pointer, a table read of one byte or one word, the programming hold after a start-programming
// table write, and the waits that must last at least the programming document's times.

#include <cstdint>

#include "hardware/lines.h"

namespace vexor::operations {

// Instruction encodings used as core-instruction operands.
inline constexpr std::uint16_t Pic18Movlw = 0x0E00;        // MOVLW k: 0E00h + k
inline constexpr std::uint16_t Pic18MovwfTblptrU = 0x6EF8; // MOVWF TBLPTRU
inline constexpr std::uint16_t Pic18MovwfTblptrH = 0x6EF7; // MOVWF TBLPTRH
inline constexpr std::uint16_t Pic18MovwfTblptrL = 0x6EF6; // MOVWF TBLPTRL
inline constexpr std::uint16_t Pic18MovwfTablat = 0x6EF5;  // MOVWF TABLAT
inline constexpr std::uint16_t Pic18MovwfEecon2 = 0x6EA7;  // MOVWF EECON2
inline constexpr std::uint16_t Pic18MovwfEedata = 0x6EA8;  // MOVWF EEDATA
inline constexpr std::uint16_t Pic18MovwfEeadr = 0x6EA9;   // MOVWF EEADR
inline constexpr std::uint16_t Pic18MovwfEeadrh = 0x6EAA;  // MOVWF EEADRH (parts with more than 256 data bytes)
inline constexpr std::uint16_t Pic18MovfEecon1 = 0x50A6;   // MOVF EECON1, W
inline constexpr std::uint16_t Pic18MovfEedata = 0x50A8;   // MOVF EEDATA, W
inline constexpr std::uint16_t Pic18BsfEepgd = 0x8EA6;     // BSF EECON1, EEPGD
inline constexpr std::uint16_t Pic18BcfEepgd = 0x9EA6;     // BCF EECON1, EEPGD
inline constexpr std::uint16_t Pic18BsfCfgs = 0x8CA6;      // BSF EECON1, CFGS
inline constexpr std::uint16_t Pic18BcfCfgs = 0x9CA6;      // BCF EECON1, CFGS
inline constexpr std::uint16_t Pic18BsfWren = 0x84A6;      // BSF EECON1, WREN
inline constexpr std::uint16_t Pic18BcfWren = 0x94A6;      // BCF EECON1, WREN
inline constexpr std::uint16_t Pic18BsfWr = 0x82A6;        // BSF EECON1, WR
inline constexpr std::uint16_t Pic18BsfFree = 0x88A6;      // BSF EECON1, FREE
inline constexpr std::uint16_t Pic18BsfRd = 0x80A6;        // BSF EECON1, RD
inline constexpr std::uint16_t Pic18Nop = 0x0000;

// EECON1's WR bit: set while a data EEPROM write runs.
inline constexpr std::uint8_t Pic18Eecon1Wr = 0x02;

// The erased value of a PIC18 program word.
inline constexpr std::uint16_t Pic18BlankWord = 0xFFFF;

// Command 0000 and the instruction as its operand.
void Pic18Instruction(hardware::Lines& lines, std::uint16_t instruction);
// MOVLW and MOVWF for TBLPTRU, TBLPTRH and TBLPTRL in that order: six instructions.
void Pic18SetTablePointer(hardware::Lines& lines, std::uint32_t address);
// Table read with post-increment: command 1001, eight zero operand bits, DATA released, then
// the byte the device shifts out, least significant bit first, each bit sampled with CLOCK high.
std::uint8_t Pic18ReadTableByte(hardware::Lines& lines);
// Two table reads: the word at the table pointer, low byte first.
std::uint16_t Pic18ReadTableWord(hardware::Lines& lines);
// MOVLW/MOVWF of a data EEPROM address into EEADR, and into EEADRH too when the part has
// more than 256 data bytes (wide).
void Pic18SetDataAddress(hardware::Lines& lines, std::uint32_t address, bool wide);

// Command 0010: TABLAT shifted out, as a table read's byte.
std::uint8_t Pic18ShiftOutTablat(hardware::Lines& lines);

// The table pointer as this session last set it: a move sends only the MOVLW/MOVWF pairs of
// the bytes that differ (all three the first time and after Forget).
class Pic18TablePointer {
public:
    void Set(hardware::Lines& lines, std::uint32_t address);
    // The device moved the pointer on by itself (post-increment writes and reads).
    void Advanced(std::uint32_t bytes) { address_ += bytes; }
    void Forget() { known_ = false; }

private:
    std::uint32_t address_ = 0;
    bool known_ = false;
};

// The NOP after a start-programming table write: CLOCK held high on its fourth clock for the
// programming time (P9, holdMs), then low for the high-voltage discharge (P10, dischargeUs)
// before the zero operand is clocked in. A clock inside the discharge time is lost.
void Pic18ProgrammingNop(hardware::Lines& lines, float holdMs, double dischargeUs);

// The EECON2 unlock (55h, then AAh) and BSF EECON1, WR: starts a self-timed write or erase.
void Pic18UnlockAndStart(hardware::Lines& lines);

// A wait of at least ms milliseconds. Delay(ms) below 20 ms counts round(ms x 10) - 1
// calibrated units of 1/12 ms each, so Delay(1) lasts 0.75 ms and Delay(6) 4.9 ms: shorter
// than the programming time (P9, 1 ms) and the bulk erase time (P11, 5 ms) the PIC18
// programming document requires. This busy-waits the calibrated clock reads of the full time.
void Pic18Wait(hardware::Lines& lines, float ms);

} // namespace vexor::operations
