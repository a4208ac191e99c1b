// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/insert_serial.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>

#include "catalogue/device_record.h"
#include "operations/session.h"
#include "session/buffer_views.h"
#include "session/serialization.h"

namespace vexor::operations {

namespace {

bool FitsInBytes(double number, std::int16_t size) {
    if (size >= 4) return true;
    return number < std::ldexp(1.0, 8 * size);
}

// The factory calibration word (a return-literal the firmware calls): at the last address, or
// before the flash data memory of the 12-bit parts with one.
std::optional<std::uint32_t> CalibrationAt(const session::Context& c) {
    const auto part = catalogue::FindPartProgramming(c.window.panelDevice.caption);
    return CalibrationWordAddress(c.DeviceRecord, part.value_or(catalogue::PartProgramming{}));
}

} // namespace

double SerialFromDraw(double r, std::int16_t size) {
    return std::floor(r * std::pow(10.0, size) + 1.0);
}

double RandomSerialNumber(std::int16_t size) {
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::mt19937_64 generator(now ^ (std::uint64_t{device()} << 32 | device()));
    return SerialFromDraw(std::uniform_real_distribution<double>(0.0, 1.0)(generator), size);
}

std::optional<std::string> SerialRefusal(const session::Context& c) {
    const auto& s = c.sqtp;
    const auto& d = c.DeviceRecord;
    if (!session::FamilyTakesSerial(d.CoreType)) return session::NoSerialFamilyText(c.window.panelDevice.caption);
    if (s.SerialSize <= 0) return std::nullopt;
    const std::int64_t last = std::int64_t{s.SerialStart} + s.SerialSize - 1;
    const std::string where = "The serial number at address " + std::to_string(s.SerialStart) + " (" +
                              std::to_string(s.SerialSize) + (s.SerialSize == 1 ? " word)" : " words)");
    if (s.SerialStart < 0 || last > std::int64_t{d.LastProgramAddress})
        return where + " lies beyond the program memory";
    if (const auto calibration = CalibrationAt(c);
        calibration && s.SerialStart <= std::int64_t{*calibration} && last >= std::int64_t{*calibration})
        return where + " would overwrite the calibration word at " + HexAddress(*calibration);
    if (s.SerialRandom == 1) return std::nullopt; // 1 to 10^size always fits size bytes
    const std::string number = session::SerialNumberText(s.SerialNumber, 0);
    if (s.SerialNumber < 0 || s.SerialNumber > session::LargestSerialNumber)
        return "The serial number " + number + " is outside 0 to 2147483647";
    if (!FitsInBytes(s.SerialNumber, s.SerialSize))
        return "The serial number " + number + " does not fit in " + std::to_string(s.SerialSize) +
               (s.SerialSize == 1 ? " byte" : " bytes");
    return std::nullopt;
}

void LaySerialNumber(session::Context& c, double number) {
    const auto& s = c.sqtp;
    const std::int16_t core = c.DeviceRecord.CoreType;
    if (!SerialRefusal(c) && number >= 0 && number <= session::LargestSerialNumber) {
        auto v = static_cast<std::int32_t>(std::llround(number));
        auto& words = c.MemoryImage.ProgramWords;
        for (std::int32_t i = 0; i < s.SerialSize; ++i) {
            const std::size_t address = static_cast<std::size_t>(s.SerialStart + i);
            if (address >= words.size()) break;
            words[address] = *session::SerialWord(core, static_cast<std::uint8_t>(v & 0xFF));
            v /= 256;
        }
    }
    session::RefreshProgramView(c);
}

void InsertSerial(session::Context& c) {
    double value = c.sqtp.SerialNumber;
    if (c.sqtp.SerialRandom == 1) {
        value = RandomSerialNumber(c.sqtp.SerialSize);
        session::ShowSerialNumber(c, value);
    }
    LaySerialNumber(c, value);
}

std::vector<std::int32_t> SerialTableWords(const session::Context& c) {
    const auto& words = c.MemoryImage.ProgramWords;
    const auto first = static_cast<std::size_t>(std::max<std::int16_t>(c.sqtp.SerialStart, 0));
    const std::size_t end =
        std::min(words.size(), first + static_cast<std::size_t>(std::max<std::int16_t>(c.sqtp.SerialSize, 0)));
    return {words.begin() + static_cast<std::ptrdiff_t>(std::min(first, end)),
            words.begin() + static_cast<std::ptrdiff_t>(end)};
}

} // namespace vexor::operations
