// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The erase the Program command runs before it writes an erasable 12- or 14-bit part. The
// parts' programming commands do not erase what they write over (on several parts no
// programming command erases at all): "The device must be Bulk Erased before starting a series
// of programming only cycles" (DS41196G 2.4.4); "The row or word to be programmed must first be
// erased" (DS39603C 2.4.2.7, DS39607B 3.4.2.7). A used part written without an erase holds the
// AND of both programs. So every Program erases the part first, whatever the blank-test and
// Auto Erase ticks, and then writes program memory with the program-only cycles where the part
// has them.
//
// The whole part is erased as the Erase command erases it (calibration words kept) when the run
// writes its data EEPROM too. The 12-bit parts are erased by their bulk erase from the ID
// region, which keeps nothing: their calibration words are read first and written back by the
// program pass (operations/baseline_erase.h), or on the Program's way out when it ends before
// (WritePendingCalibration). Otherwise only program memory, the ID words and
// the configuration word are erased, with the counter in configuration memory, and the data
// EEPROM keeps its content:
//   16F8X, 16F62X, 16F87X: Bulk Erase Program 001001, run by Begin Programming where the part
//     starts it so (DS30262E 2.3.1.9, DS30034D 3.1, DS39025F), TERA;
//   16F62XA: Bulk Erase Program 001001, TERA (DS41196G 3.1);
//   12F629/675, 16F630/676: Bulk Erase Program 001001, TERA (DS41191D 2.3.1.9), and Bulk Erase
//     Data 001011 (2.3.1.10) when the run writes the data EEPROM; the calibration word at the
//     last address and the bandgap bits read first (2.3.1.9 notes 1 and 2), the bits written
//     back right after the erase, the word by the program pass (or on the Program's way out
//     when it ends before, WritePendingCalibration);
//   16F818/819, 16F87/88, 16F87XA: Bulk Erase Program 001001 (DS39603C 2.5.1.1, DS39607B
//     3.5.1.1, DS39589B 2.5.1.1);
//   16F73/74/76/77: Chip Erase 001001, which takes configuration and program memory (DS30324B
//     2.3.1.6);
//   12F683, 16F684/688, 16F91X, 16F88X: Bulk Erase Program 001001 with the calibration words
//     kept (DS41204G 3.1.4, DS41244E, DS41287C);
//   12F609/615, 16F610/616 and their HV versions, 16F716: Bulk Erase Program 001001 after Load
//     Configuration, which leaves the calibration word at 2008h (DS41284C 4.1.3, DS40245B
//     2.3.3.7).
// A part whose configuration reads code protection on, where its document refuses that bulk
// erase (DS30262E 2.3.1.9 note, DS30034D 3.3, DS39589B 2.5.2, DS39603C 2.5.2), is erased as a
// whole by the Erase command's sequence, data EEPROM included, as the document says.

#include <cstdint>

#include "operations/calibration_loss.h"
#include "operations/session.h"

namespace vexor::operations {

// True when the 14-bit part is erased by the Erase command's erase: the run writes its data
// EEPROM (the 12F629/675 family aside, whose erase below takes its data EEPROM too).
bool ErasesWholePart(const Session& session);

// The 12F629/675 family: the calibration word at the last address, read before the erase with
// the address counter at counterAt (0 after an entry) into Session::calibrationBack when it
// holds a value. Leaves the counter at the last address.
void ReadCalibrationWord(Session& session, std::uint32_t counterAt);

struct ProgramMemoryErase {
    enum class Kind {
        Erased,          // program memory, IDs and configuration word erased, the data EEPROM kept
        Protected,       // code protection refuses the bulk erase: nothing was erased
        CalibrationLost, // a calibration word did not read back after it was written back
    };
    Kind kind = Kind::Erased;
    CalibrationLosses lost; // CalibrationLost: the words not kept, with what they held
};

// With the device powered in programming mode, the counter anywhere (the 12F629/675 family's
// calibration word read before): the erase of program memory that keeps the data EEPROM (see
// above). The device is then entered again: it is left powered, its counter at 0, whatever
// the outcome.
ProgramMemoryErase EraseProgramMemory(Session& session);

// The calibration words an erase left to the program pass and the pass has not written yet
// (Session::calibrationBack), written back from a new entry, so that a Program that ends
// early (a word that does not take, a configuration word that does not, a Stop) keeps them;
// a Stop waits for them. Nothing when none is left. Returns the words that did not read back,
// with the value each should hold; the part is left powered.
CalibrationLosses WritePendingCalibration(Session& session);

} // namespace vexor::operations
