// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logic of the serialization dialog frmSQTP ("Serialized Quick Turn Programming"): four
// panels that each ask for one value in an input box and store it at once, the "Randon" box,
// OK (writes the serial file and closes) and Cancel (closes; what was entered stays in effect).
//
// A value that is empty, cancelled or not a whole number keeps the old one without a message.
// The dialog refuses, with a message, a serial number outside 0 to 2147483647 or too large for
// SerialSize bytes, a start address outside 0 to 32767 and an increment outside -32768 to 32767.
// A size of 9 or more (or below 0) is ignored without a message.

#include <chrono>
#include <string>

#include "session/context.h"
#include "session/serial_file_hold.h"

namespace vexor::session {

inline constexpr const char* SqtpCaption = "Serialized Quick Turn Programming";
inline constexpr const char* SqtpNumberPrompt = "Enter the first serial number";
inline constexpr const char* SqtpStartPrompt = "Enter the start address";
inline constexpr const char* SqtpSizePrompt = "Enter the size of the serial number (max 8 bytes)";
inline constexpr const char* SqtpIncrementPrompt = "Enter the increment";

class SqtpDialog {
public:
    explicit SqtpDialog(Context& context) : context_(context) {}

    // The displays: SerialNumber in 15 digits, SerialStart in 5, SerialSize and
    // SerialIncrement in 3, all zero-padded; the box ticked exactly when SerialRandom is 1.
    std::string ledSQTPText() const;
    std::string ledStartText() const;
    std::string ledSizeText() const;
    std::string ledIncText() const;
    bool opRandChecked() const { return context_.sqtp.SerialRandom == 1; }

    // A click on a panel or its display.
    void panelSQTP_Click();
    void panelStart_Click();
    void panelSize_Click();
    void panelInc_Click();
    // The box after its tick changed.
    void opRand_Click(bool checked);
    // Writes the serial file of ImageFile from the four values; true when the dialog closes. A
    // device whose memory cannot hold the number is refused (told, the dialog stays open).
    // A file that cannot be written is told and the dialog stays open. The file is written
    // under its lock, so a Program run of another copy, which holds the lock from taking a
    // number to writing the next one, never writes its number over the one entered here; a
    // file held longer than patience is told ("... is in use by another copy of the
    // program") and the dialog stays open.
    bool cmdOK_Click(std::chrono::milliseconds patience = WindowSerialLockPatience);

private:
    Context& context_;
};

} // namespace vexor::session
