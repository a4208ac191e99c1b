// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file vexor2.ini in the program folder: four lines, CR LF.
//
//   1  port key ("LPT1", "LPT2" or "LPT ") followed by CustomPort in upper-case hexadecimal,
//      at most its last four digits (LPT1378, LPT13BC, LPT 3BC)
//   2  OperatingMode ("PROD" or "PROT")
//   3  DeviceName
//   4  LastFolder
//
// Line 1 always carries CustomPort, not the address of the selected port. Every writer
// rewrites the whole file; a write that fails shows a message (once, until a write succeeds)
// and the program goes on.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/context.h"

namespace vexor::session {

enum class PortKey { Lpt1, Lpt2, Custom };

inline constexpr std::uint32_t Lpt1Base = 0x378;
inline constexpr std::uint32_t Lpt2Base = 0x278;

// "LPT1", "LPT2" or "LPT ".
std::string_view PortKeyText(PortKey key);
// The key of a port address: 378h LPT1, 278h LPT2, anything else the typed-in address.
PortKey PortKeyFor(std::uint32_t portBase);
// Upper-case hexadecimal without leading zeros, at most the last four digits ("3BC", "0").
std::string LastFourHex(std::uint32_t value);
// The key followed by the last four hexadecimal digits of customPort.
std::string PortLine(PortKey key, std::uint32_t customPort);

// The value of "&h" followed by text: blanks skipped, hexadecimal digits read up to the first
// other character; 0 when the text does not start with a digit. Saturates at 0xFFFFFFFF.
std::uint32_t HexValue(std::string_view text);

// The fields of a settings file as read: one per line, each read as comma-delimited text
// (leading and trailing blanks dropped, a comma ends the field, surrounding double quotes
// removed). Lines end at CR LF, LF or CR. A missing line is absent.
std::vector<std::string> ReadSettingsFields(std::string_view contents);

// Writes the given lines; on failure shows the reason once (title "Vexor 2 error").
bool WriteSettingsLines(Context& context, const std::vector<std::string>& lines);

// The four-line writer: port line with the key given (or, when none, derived from PortBase),
// the mode given (or OperatingMode), DeviceName and LastFolder.
bool WriteSettings(Context& context, std::optional<PortKey> key = std::nullopt,
                   std::optional<std::string_view> mode = std::nullopt);
// The writer of the Open command: the mode as the menu check marks show it ("PROT" when
// mnuProt is checked, "PROD" when mnuProd is).
bool WriteSettingsModeFromMenu(Context& context);
// The three-line writer of device selection: port line, OperatingMode, DeviceName.
bool WriteSettingsWithoutFolder(Context& context);

} // namespace vexor::session
