// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/sqtp_dialog.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "files/file_lock.h"
#include "session/serial_file.h"
#include "session/serial_file_hold.h"
#include "session/serialization.h"

namespace vexor::session {

namespace {

constexpr const char* RefusalTitle = "Vexor 2 error";

// A whole decimal number with an optional sign and blanks around it; nothing else.
std::optional<std::int64_t> WholeEntry(const std::optional<std::string>& entry) {
    if (!entry) return std::nullopt;
    std::string_view text = *entry;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        // Beyond any value the dialog takes; kept from overflowing.
        if (value < INT64_C(1000000000000000)) value = value * 10 + (ch - '0');
    }
    return negative ? -value : value;
}

std::string Padded(std::int64_t value, int digits) {
    return SerialNumberText(static_cast<double>(value), digits);
}

} // namespace

std::string SqtpDialog::ledSQTPText() const {
    return SerialNumberText(context_.sqtp.SerialNumber, 15);
}
std::string SqtpDialog::ledStartText() const {
    return Padded(context_.sqtp.SerialStart, 5);
}
std::string SqtpDialog::ledSizeText() const {
    return Padded(context_.sqtp.SerialSize, 3);
}
std::string SqtpDialog::ledIncText() const {
    return Padded(context_.sqtp.SerialIncrement, 3);
}

void SqtpDialog::panelSQTP_Click() {
    const auto value = WholeEntry(context_.frontend.input(SqtpNumberPrompt, SqtpCaption, {}));
    if (!value) return;
    auto& s = context_.sqtp;
    if (*value < 0 || static_cast<double>(*value) > LargestSerialNumber) {
        context_.frontend.message("The serial number must be between 0 and 2147483647", RefusalTitle,
                                  Icon::Exclamation);
        return;
    }
    // Size 0 is "not set yet": the size may still be entered after the number.
    if (s.SerialSize > 0 && s.SerialSize < 4 && *value >= (INT64_C(1) << (8 * s.SerialSize))) {
        context_.frontend.message("The serial number " + std::to_string(*value) + " does not fit in " +
                                      std::to_string(s.SerialSize) + (s.SerialSize == 1 ? " byte" : " bytes"),
                                  RefusalTitle, Icon::Exclamation);
        return;
    }
    s.SerialNumber = static_cast<double>(*value);
}

void SqtpDialog::panelStart_Click() {
    const auto value = WholeEntry(context_.frontend.input(SqtpStartPrompt, SqtpCaption, {}));
    if (!value) return;
    if (*value < 0 || *value > INT16_MAX) {
        context_.frontend.message("The start address must be between 0 and 32767", RefusalTitle, Icon::Exclamation);
        return;
    }
    context_.sqtp.SerialStart = static_cast<std::int16_t>(*value);
}

void SqtpDialog::panelSize_Click() {
    const auto value = WholeEntry(context_.frontend.input(SqtpSizePrompt, SqtpCaption, {}));
    if (!value || *value < 0 || *value >= 9) return;
    context_.sqtp.SerialSize = static_cast<std::int16_t>(*value);
}

void SqtpDialog::panelInc_Click() {
    const auto value = WholeEntry(context_.frontend.input(SqtpIncrementPrompt, SqtpCaption, {}));
    if (!value) return;
    if (*value < INT16_MIN || *value > INT16_MAX) {
        context_.frontend.message("The increment must be between -32768 and 32767", RefusalTitle, Icon::Exclamation);
        return;
    }
    context_.sqtp.SerialIncrement = static_cast<std::int16_t>(*value);
}

void SqtpDialog::opRand_Click(bool checked) {
    context_.sqtp.SerialRandom = checked ? 1 : 0;
}

bool SqtpDialog::cmdOK_Click(std::chrono::milliseconds patience) {
    if (context_.DeviceRecord.LastProgramAddress != 0 && !FamilyTakesSerial(context_.DeviceRecord.CoreType)) {
        context_.frontend.message(NoSerialFamilyText(context_.window.panelDevice.caption), RefusalTitle,
                                  Icon::Exclamation);
        return false;
    }
    files::FileLock lock;
    if (const auto name = SerialFileName(context_.MemoryImage.ImageFile)) {
        lock = files::FileLock::Take(*name, patience);
        if (lock.status() == files::LockStatus::Busy) {
            context_.frontend.message(SerialFileBusyText(*name), RefusalTitle, Icon::Exclamation);
            return false;
        }
    }
    const std::string problem = SaveSerialFile(context_);
    if (problem.empty()) return true;
    context_.frontend.message(problem, RefusalTitle, Icon::Critical);
    return false;
}

} // namespace vexor::session
