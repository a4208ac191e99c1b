// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the status line says at the end of a device command besides the Program command's
// "Operation OK" and the configuration write's "Fuse OK" / "Fuse error". Every command clears
// the line when it starts, so an old result never stands beside a new run.

#include <cstdint>
#include <string>

namespace vexor::operations {

inline constexpr const char* VerifyOkStatus = "Verify OK";
inline constexpr const char* VerifyFailedStatus = "Verify failed";
inline constexpr const char* BlankStatus = "Blank";
inline constexpr const char* NotBlankStatus = "Not blank";
inline constexpr const char* ErasedStatus = "Erased";
inline constexpr const char* CalibrationLostStatus = "Erased; calibration not kept";
inline constexpr const char* NoChipStatus = "Nothing read: no chip answered";
inline constexpr const char* NothingReadMessage =
    "Nothing was read: every word and the ID read blank, as from an empty socket. The buffer is left as it was";

// "Read OK: 8192 words" (or "bytes" for a serial EEPROM); a quick read: "Read OK: configuration".
inline std::string ReadOkStatus(std::uint32_t count, bool bytes) {
    return "Read OK: " + std::to_string(count) + (bytes ? " bytes" : " words");
}
inline constexpr const char* QuickReadOkStatus = "Read OK: configuration";

} // namespace vexor::operations
