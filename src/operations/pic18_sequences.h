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
inline constexpr std::uint16_t Pic18BsfEepgd = 0x8EA6;     // BSF EECON1, EEPGD
inline constexpr std::uint16_t Pic18BcfCfgs = 0x9CA6;      // BCF EECON1, CFGS
inline constexpr std::uint16_t Pic18Nop = 0x0000;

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
// The NOP after a start-programming table write: CLOCK held high on its fourth clock for the
// programming time (1 ms), then the zero operand.
void Pic18ProgrammingNop(hardware::Lines& lines);

// A wait of at least ms milliseconds. Delay(ms) below 20 ms counts round(ms x 10) - 1
// calibrated units of 1/12 ms each, so Delay(1) lasts 0.75 ms and Delay(6) 4.9 ms: shorter
// than the programming time (P9, 1 ms) and the bulk erase time (P11, 5 ms) the PIC18
// programming document requires. This counts whole units up to the full time, and one
// more for the rounding of the calibrated unit.
void Pic18Wait(hardware::Lines& lines, float ms);

} // namespace vexor::operations
