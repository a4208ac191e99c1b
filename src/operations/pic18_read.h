// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a PIC18 part into the memory image: le18F for the Read command, the areas beside
// program memory on their own, and the "Command1" button that reads program memory alone.

#include <cstddef>
#include <cstdint>

#include "operations/session.h"
#include "session/context.h"

namespace vexor::operations {

// Reads words 0..LastProgramAddress into ProgramWords (low byte at the even address) with
// progress on Barra, then the ID locations, the configuration bytes and the data EEPROM
// (Pic18ReadAreas), then switches the programming voltage and the supply off. The device is
// powered up in programming mode by the caller, who refreshes the program list afterwards.
// A part that does not answer reads as FFFFh words.
void le18F(Session& session);

// With the device powered: the ID locations and configuration bytes by table reads (the
// configuration is then known), and the data EEPROM's LastDataAddress + 1 bytes through
// EEADR/EEDATA and TABLAT.
void Pic18ReadAreas(Session& session);

// The data EEPROM bytes the image and the operations cover: LastDataAddress + 1, at most the
// image's 1024; 0 for a part without data EEPROM.
std::size_t Pic18DataEepromBytes(const Session& session);

// With the device powered and EECON1 set for data space: one data EEPROM byte.
std::uint8_t Pic18ReadDataByte(Session& session, std::uint32_t address);

// With the device powered: true when words 0..last, the ID locations and the data EEPROM all
// read erased (FFFFh words, FFh bytes). Progress on Barra at every 100th address.
bool Pic18ReadsBlank(Session& session, int last);

// Powers up (Vdd, then VPP, 10 ms), reads program memory like le18F without progress, powers
// down and rebuilds the program list. Ignored while another device operation runs; refused
// with a message for a device that is not a PIC18 part.
void Command1_Click(session::Context& context);

} // namespace vexor::operations
