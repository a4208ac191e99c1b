// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The erase sequences of the PIC18 programming documents, written from the documents' tables
// and sent through the line-level driver of pic18_test_driver.h: the bulk erase options (one
// erase control register, or two), the row erase through EECON1 (clock-timed or self-timed
// after the EECON2 unlock), the multi-panel row erase by "start programming" with FREE set,
// and the data EEPROM byte write.

#include <cstdint>

#include "pic18_test_driver.h"

namespace vexor::sim::test {

namespace pic18 {
constexpr std::uint64_t kMs = 1'000'000;
constexpr std::uint64_t P9 = kMs;      // clock high for a programming or clock-timed erase cycle
constexpr std::uint64_t P10 = 100'000; // clock low after it (the longest the documents give)
constexpr std::uint64_t P11 = 5 * kMs; // self-timed erase or data EEPROM write
constexpr std::uint16_t BsfEepgd = 0x8EA6, BcfEepgd = 0x9EA6, BsfCfgs = 0x8CA6, BcfCfgs = 0x9CA6, BsfWren = 0x84A6,
                        BcfWren = 0x94A6, BsfFree = 0x88A6, BsfWr = 0x82A6, Nop = 0x0000;
constexpr std::uint8_t TableWrite = 0b1100, TableWritePostInc = 0b1101, TableWriteProgram = 0b1111;
} // namespace pic18

class Pic18EraseHost {
public:
    explicit Pic18EraseHost(Pic18Driver& d) : d_(d) {}

    // A bulk erase: the key to 3C0004h (single register), or its high byte to 3C0005h and its low
    // byte to 3C0004h, each repeated in both halves of the payload as the documents write them;
    // then the NOP whose fourth clock starts the erase, a NOP with the data line low, and the wait.
    void bulkErase(std::uint16_t key, bool twoRegisters, std::uint64_t waitNs = pic18::P11 + pic18::P10) {
        if (twoRegisters) {
            const auto high = static_cast<std::uint16_t>(key >> 8);
            d_.setTblptr(0x3C0005);
            d_.send(pic18::TableWrite, static_cast<std::uint16_t>(high << 8 | high));
            const auto low = static_cast<std::uint16_t>(key & 0xFF);
            d_.setTblptr(0x3C0004);
            d_.send(pic18::TableWrite, static_cast<std::uint16_t>(low << 8 | low));
        } else {
            d_.setTblptr(0x3C0004);
            d_.send(pic18::TableWrite, key);
        }
        d_.core(pic18::Nop);
        d_.core(pic18::Nop);
        d_.wait(waitNs);
    }

    // Row erase, clock-timed: EEPGD, CFGS clear, WREN, the pointer, FREE, WR, then the NOP whose
    // fourth clock is held high for holdNs and low for dischargeNs (P10).
    void rowEraseClocked(std::uint32_t address, std::uint64_t holdNs = pic18::P9, bool wren = true,
                         std::uint64_t dischargeNs = pic18::P10) {
        selectCode();
        if (wren) d_.core(pic18::BsfWren);
        d_.setTblptr(address);
        d_.core(pic18::BsfFree);
        d_.core(pic18::BsfWr);
        d_.programmingNop(holdNs, dischargeNs);
    }

    // Row erase, self-timed: the pointer, WREN, FREE, 55h and AAh to EECON2, WR, a NOP, the wait
    // of P11 + P10, WREN cleared.
    void rowEraseSelfTimed(std::uint32_t address, bool unlock = true, std::uint64_t waitNs = pic18::P11 + pic18::P10) {
        selectCode();
        d_.setTblptr(address);
        d_.core(pic18::BsfWren);
        d_.core(pic18::BsfFree);
        if (unlock) {
            d_.core(0x0E55); // MOVLW 55h
            d_.core(0x6EA7); // MOVWF EECON2
            d_.core(0x0EAA); // MOVLW AAh
            d_.core(0x6EA7); // MOVWF EECON2
        }
        d_.core(pic18::BsfWr);
        d_.core(pic18::Nop);
        d_.wait(waitNs);
        d_.core(pic18::BcfWren);
    }

    // The panel mode of the multi-panel parts: 40h (every panel at once) or 00h to 3C0006h.
    void panelMode(bool multiPanel) {
        d_.core(pic18::BsfEepgd);
        d_.core(pic18::BsfCfgs);
        d_.setTblptr(0x3C0006);
        d_.send(pic18::TableWrite, multiPanel ? 0x0040 : 0x0000);
    }

    // The row at offset in every panel: multi-panel mode, FREE, then per row a "start
    // programming" with dummy bytes and the NOP held high for P9. wren is the instruction sent
    // to set WREN.
    void multiPanelRowErase(std::uint32_t offset, unsigned rows = 1, std::uint16_t wren = pic18::BsfWren) {
        d_.core(pic18::BsfEepgd);
        d_.core(pic18::BsfCfgs);
        d_.core(wren);
        panelMode(true);
        selectCode();
        d_.core(pic18::BsfFree);
        for (unsigned i = 0; i < rows; ++i) {
            d_.setTblptr(offset + i * 64);
            d_.send(pic18::TableWriteProgram, 0xFFFF);
            d_.programmingNop(pic18::P9, pic18::P10);
        }
    }

    // One write-buffer block of 8 bytes (the same word four times), programmed with P9.
    void writeBlock(std::uint32_t address, std::uint16_t word) {
        selectCode();
        d_.core(pic18::BsfWren);
        d_.setTblptr(address);
        for (unsigned i = 0; i < 3; ++i) d_.send(pic18::TableWritePostInc, word);
        d_.send(pic18::TableWriteProgram, word);
        d_.programmingNop(pic18::P9, pic18::P10);
    }

    // Data EEPROM byte write: EEPGD and CFGS clear, address, data, WREN, the unlock, WR, the wait.
    void writeEeprom(std::uint16_t address, std::uint8_t value) {
        d_.core(pic18::BcfEepgd);
        d_.core(pic18::BcfCfgs);
        d_.core(static_cast<std::uint16_t>(0x0E00 | (address & 0xFF)));
        d_.core(0x6EA9); // MOVWF EEADR
        d_.core(static_cast<std::uint16_t>(0x0E00 | (address >> 8)));
        d_.core(0x6EAA); // MOVWF EEADRH
        d_.core(static_cast<std::uint16_t>(0x0E00 | value));
        d_.core(0x6EA8); // MOVWF EEDATA
        d_.core(pic18::BsfWren);
        d_.core(0x0E55);
        d_.core(0x6EA7);
        d_.core(0x0EAA);
        d_.core(0x6EA7);
        d_.core(pic18::BsfWr);
        d_.core(pic18::Nop);
        d_.wait(pic18::P11 + pic18::P10);
        d_.core(pic18::BcfWren);
    }

    std::uint8_t readByte(std::uint32_t address) {
        d_.setTblptr(address);
        return d_.tableReadPostInc();
    }

private:
    void selectCode() {
        d_.core(pic18::BsfEepgd);
        d_.core(pic18::BcfCfgs);
    }

    Pic18Driver& d_;
};

} // namespace vexor::sim::test
