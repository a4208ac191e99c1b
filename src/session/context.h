// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one context: every piece of process-wide state lives here, is
// created once at start-up and is passed by reference. Every test builds its own.
//
// The context is large (the memory image holds 64 K words); create it on the heap.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/device_record.h"
#include "catalogue/fuse_names.h"
#include "hardware/clock.h"
#include "hardware/lines.h"
#include "hardware/port.h"
#include "image/memory_image.h"
#include "session/failure_note.h"
#include "session/frontend.h"
#include "session/options.h"
#include "session/serialization.h"
#include "session/settings.h"
#include "session/window_model.h"

namespace vexor::session {

// The fixed file names of the program folder.
inline constexpr std::string_view SettingsFileName = "vexor2.ini";
inline constexpr std::string_view CatalogueFileName = "device.ini";
inline constexpr std::string_view HelpFileName = "vexor2.hlp";
inline constexpr std::string_view SoundFileName = "ok.wav";
inline constexpr std::string_view ErrorLogFileName = "vexor2.err";
// The production record, unless --record names another file.
inline constexpr std::string_view RecordFileName = "vexor-record.csv";

// folder + "/" + name (no doubled "/" when folder already ends in one).
std::string FolderFile(const std::string& folder, std::string_view name);

class Context {
public:
    // The port is the back-end the line operations write to (opened or not: the owner opens
    // it); the clock is fixed for the program's life. Waits of 20 ms or more let the frontend
    // process its events.
    Context(std::string programFolder, Frontend& frontend, std::unique_ptr<hardware::Port> port,
            std::unique_ptr<hardware::Clock> clock, Options options = {});
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // A file of the program folder, e.g. file(SettingsFileName).
    std::string file(std::string_view name) const { return FolderFile(programFolder, name); }

    // Replaces the port back-end; the line operations write to the new one from now on
    // (PortLatch is kept). The old back-end is destroyed.
    void replacePort(std::unique_ptr<hardware::Port> newPort);
    hardware::Port& port() const { return *port_; }

    // --- Program and platform -------------------------------------------------------------
    const std::string programFolder;
    const Options options;
    Frontend& frontend;

private:
    std::unique_ptr<hardware::Clock> clock_;
    std::unique_ptr<hardware::Port> port_;

public:
    hardware::Clock& clock;
    // PortLatch, PortBase, LastPortResult, VddStep, TimingUnit and the line operations.
    // Before a power-up a device operation hands the lines what they route by: the device
    // (lines.setDevice(panelDevice caption, DeviceRecord.PinCount)) and the ICSP box
    // (lines.setIcsp(window.chkICSP.checked, window.cmbICSP.text)).
    hardware::Lines lines;
    // Why the port back-end could not be opened; empty when it was.
    std::string portProblem;

    // --- Selected device --------------------------------------------------------------------
    catalogue::DeviceRecord DeviceRecord;
    catalogue::FuseNameTable FuseNameTable{};
    // The names of the second configuration word (8008h) of the enhanced mid-range parts, whose
    // options the fuse panel shows beside those of the first (LVP among them); empty for every
    // other part.
    catalogue::FuseNameTable FuseNameTable2{};
    std::int16_t ConfigMask = 0x3FFF;
    // The supply limits in use (the values the min and max indicators show).
    float VddMin = 2.5f;
    float VddMax = 5.0f;

    // --- Image, settings, window -------------------------------------------------------------
    image::MemoryImage MemoryImage;
    Settings settings;
    WindowModel window;

    // --- Application shell --------------------------------------------------------------------
    bool QuietMode = false;
    bool VerifyFailed = false;
    // The last Program command ended "Operation OK" after it had read back everything it wrote,
    // at the levels of its mode; cleared when a Program starts.
    bool ProgramVerified = false;
    bool Activated = false;
    std::string AppVersion;
    std::string SoundFile;
    std::string HelpFile;
    // The device catalogue read (the program folder's, or an installed copy's shipped one).
    std::string CatalogueFile;
    // True after a settings write failed (the message is shown once until a write succeeds).
    bool settingsWriteFailed = false;

    // Serialization (SQTP): SerialNumber, SerialStart, SerialSize, SerialIncrement, SerialRandom.
    Serialization sqtp;
    // The words of the serial table (SerialStart onwards) as the last serialized device was
    // programmed with them, kept when the image moves on to the next number; empty before one.
    std::vector<std::int32_t> ProgrammedSerialWords;
    // The number the last Program run took from the serial file for its part (spent whatever the
    // run's outcome); empty when that run took none.
    std::optional<double> GivenSerialNumber;
    // Program-memory words the compare procedures leave out: the serial table of a serialized
    // image verified without the number its part was given. Empty otherwise.
    WordRange CompareLeftOut;
    // 1 after the statistics button last showed the cycle counts, 0 after it last showed the
    // program words. Nothing else reads or resets it.
    std::int16_t StatisticsShown = 0;

    // The factory calibration of a ConfigFamily 21 part as its last erase read it: the word
    // at the last program address and the configuration bits 12-13 (word AND 3000h). Kept
    // until the next such erase; WriteFuses ORs SavedBandGap into the word it programs.
    std::int32_t SavedCalWord = 0;
    std::int16_t SavedBandGap = 0;

    // Called by every device operation after its power-down (the simulated board saves its
    // chip file here). May be empty.
    std::function<void()> afterDeviceOperation;
    // Set while a device operation runs: when a signal came (and no modal window of the
    // operation holds it back), switches the programming voltage and the supply off and ends
    // the program with 128 + N. A frontend calls it after a box that the signal closed.
    std::function<void()> checkInterrupt;
    // A file written after a device operation could not be written: a quiet run ends with
    // ExitFileWriteError once its steps are done.
    bool afterOperationWriteFailed = false;
    // The failure the running device operation noted (session/error_log.h), for its line of the
    // production record; cleared when a recorded operation starts.
    FailureNote failure;
    // A line of the production record could not be written: a quiet run ends with
    // ExitRecordWriteError once its steps are done (unless it fails otherwise).
    bool recordWriteFailed = false;
    // Called when a recorded device command starts, with its name ("program"), and when it ends
    // (also when it ends the program): --progress prints the command's first line and ends its
    // last progress line there. May be empty.
    std::function<void(std::string_view operation)> commandStarted;
    std::function<void()> commandEnded;
    // The parts whose programming voltage above their document's maximum the user accepted in
    // this session (asked once per part), and where a quiet run writes such notes (standard
    // error; may be empty).
    std::set<std::string> boardVppConfirmed;
    std::function<void(const std::string& text)> note;
    // Called when a device's catalogue line becomes the selected device (device selection,
    // "/D:"), with its name. A bare --simulate puts a blank chip of that device in. May be empty.
    std::function<void(const std::string& deviceName)> deviceSelected;
};

} // namespace vexor::session
