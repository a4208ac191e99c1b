// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/serialization.h"

#include <cmath>
#include <cstdio>

#include "catalogue/device_record.h"
#include "session/context.h"
#include "session/serial_file.h"

namespace vexor::session {

bool SerializationActive(const Context& c) {
    return c.window.mnuSQTP.checked && c.sqtp.SerialSize != 0 && c.sqtp.SerialIncrement != 0;
}

std::optional<std::int32_t> SerialWord(std::int16_t core, std::uint8_t byte) {
    switch (core) {
    case catalogue::CoreOtp12:
    case catalogue::CoreBaseline:
        return 0x800 + byte;
    case catalogue::CoreFlash1:
    case catalogue::CoreOtp14a:
    case catalogue::CoreOtp14b:
    case catalogue::CoreFlash6:
    case catalogue::CoreFlash8:
    case catalogue::CoreFlash9:
    case catalogue::CoreFlash87xA:
    case catalogue::CoreFlashMid:
    case catalogue::CoreFlashRows:
        return 0x3400 + byte;
    case catalogue::CorePic18:
        return 0x0C00 + byte;
    default:
        return std::nullopt;
    }
}

bool FamilyTakesSerial(std::int16_t core) {
    return SerialWord(core, 0).has_value();
}

std::string NoSerialFamilyText(const std::string& deviceName) {
    return "The " + (deviceName.empty() ? std::string("selected device") : deviceName) +
           " cannot hold a serial number: its memory takes no return-literal table";
}

std::string SerialNumberText(double number, int digits) {
    if (!std::isfinite(number)) return "0";
    if (digits < 0) digits = 0;
    if (digits > 30) digits = 30;
    char text[400];
    std::snprintf(text, sizeof text, "%0*.0f", digits, std::trunc(number));
    return text;
}

void ShowSerializationOn(Context& c, bool on) {
    c.window.mnuSQTP.checked = on;
    c.window.ledSQTP.textColor = on ? Cyan : Grey;
}

void ShowSerialNumber(Context& c, double number) {
    c.window.ledSQTP.caption = SerialNumberText(number, c.sqtp.SerialSize);
}

std::string SaveSerialFile(const Context& c) {
    const auto name = SerialFileName(c.MemoryImage.ImageFile);
    if (!name) return "The program file " + c.MemoryImage.ImageFile + " has no name for a serial file";
    const auto& s = c.sqtp;
    const std::string why = WriteSerialFile(*name, {s.SerialNumber, s.SerialStart, s.SerialSize, s.SerialIncrement});
    if (why.empty()) return {};
    return "The serial file " + *name + " could not be written: " + why;
}

} // namespace vexor::session
