#include "operations/insert_serial.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>

#include "catalogue/device_record.h"
#include "session/buffer_views.h"
#include "session/error_log.h"
#include "session/serial_file.h"
#include "session/serialization.h"

namespace vexor::operations {

namespace {

// The program-memory word of one byte of the number.
std::optional<std::int32_t> ReturnLiteral(std::int16_t core, std::int32_t byte) {
    if (catalogue::IsTwelveBit(core)) return 0x800 + byte;
    if (core == catalogue::CoreFlash1 || core == catalogue::CoreOtp14a) return 0x3400 + byte;
    return std::nullopt;
}

bool FitsInBytes(double number, std::int16_t size) {
    if (size >= 4) return true;
    return number < std::ldexp(1.0, 8 * size);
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

bool FamilyTakesSerial(std::int16_t core) {
    return ReturnLiteral(core, 0).has_value();
}

std::optional<std::string> SerialRefusal(const session::Context& c) {
    const auto& s = c.sqtp;
    if (!FamilyTakesSerial(c.DeviceRecord.CoreType) || s.SerialSize <= 0) return std::nullopt;
    const std::int64_t last = std::int64_t{s.SerialStart} + s.SerialSize - 1;
    if (s.SerialStart < 0 || last > std::int64_t{c.DeviceRecord.LastProgramAddress})
        return "The serial number at address " + std::to_string(s.SerialStart) + " (" + std::to_string(s.SerialSize) +
               " words) lies beyond the program memory";
    if (s.SerialRandom == 1) return std::nullopt; // 1 to 10^size always fits size bytes
    const std::string number = session::SerialNumberText(s.SerialNumber, 0);
    if (s.SerialNumber < 0 || s.SerialNumber > session::LargestSerialNumber)
        return "The serial number " + number + " is outside 0 to 2147483647";
    if (!FitsInBytes(s.SerialNumber, s.SerialSize))
        return "The serial number " + number + " does not fit in " + std::to_string(s.SerialSize) +
               (s.SerialSize == 1 ? " byte" : " bytes");
    return std::nullopt;
}

void InsertSerial(session::Context& c) {
    const auto& s = c.sqtp;
    const std::int16_t core = c.DeviceRecord.CoreType;
    double value = s.SerialNumber;
    if (s.SerialRandom == 1) {
        value = RandomSerialNumber(s.SerialSize);
        session::ShowSerialNumber(c, value);
    }
    if (FamilyTakesSerial(core) && !SerialRefusal(c)) {
        auto v = static_cast<std::int32_t>(std::llround(value));
        auto& words = c.MemoryImage.ProgramWords;
        for (std::int32_t i = 0; i < s.SerialSize; ++i) {
            const std::size_t address = static_cast<std::size_t>(s.SerialStart + i);
            if (address >= words.size()) break;
            words[address] = *ReturnLiteral(core, v & 0xFF);
            v /= 256;
        }
    }
    session::RefreshProgramView(c);
}

bool InsertSerialBeforeProgramming(session::Context& c) {
    std::optional<std::string> refusal;
    if (!session::SerialFileName(c.MemoryImage.ImageFile))
        refusal = "You need to open a HEX file first...";
    else
        refusal = SerialRefusal(c);
    if (refusal) {
        c.frontend.message(*refusal, "Vexor error", session::Icon::Exclamation);
        if (c.QuietMode) session::WriteErrorLog(c, session::ErrorLine::WriteDataError);
        return false;
    }
    InsertSerial(c);
    c.frontend.processEvents();
    return true;
}

} // namespace vexor::operations
