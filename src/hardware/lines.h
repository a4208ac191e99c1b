// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The programmer's lines: the image of the data register (PortLatch), the operations that
// change one line at a time, the routing of the programming voltage, power-up and
// power-down into programming mode, the stepped supply level and the time base.
//
// Every line operation changes bits of PortLatch and writes the whole byte to the data
// register at PortBase; the data register is never read back. The return line is bit 6 of
// the status register at PortBase + 1. The result of the most recent port call is kept as
// LastPortResult; line operations never examine it.
//
// Data register bits: 0 DATA, 1 CLOCK (1 = high); 2 VDD switch, 3 VPP1, 4 VPP2, 5 VPP3
// (0 = on, 1 = off); 6 supply-level step line (idle high, each low pulse advances the
// programmer's level counter); 7 never driven.
//
// One Lines object lives in the program's context. It holds a pointer to the Port so that
// the owner can swap the back-end at run time (setPort): a real port for the simulated
// board, or a tracing wrapper around either. PortLatch is kept across the swap.

#include "hardware/board_waits.h"
#include "hardware/clock.h"
#include "hardware/port.h"

#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vexor::hardware {

inline constexpr std::uint8_t DataLine = 0x01;
inline constexpr std::uint8_t ClockLine = 0x02;
inline constexpr std::uint8_t VddLine = 0x04;
inline constexpr std::uint8_t Vpp1Line = 0x08;
inline constexpr std::uint8_t Vpp2Line = 0x10;
inline constexpr std::uint8_t Vpp3Line = 0x20;
inline constexpr std::uint8_t StepLine = 0x40;
// Bit of the status register that carries the device's data line.
inline constexpr std::uint8_t ReturnLine = 0x40;

// Data-register addresses lie below this: the I/O space ends at FFFFh. PCI Express parallel
// cards sit high in it (D010h, E000h).
inline constexpr std::uint32_t PortBaseLimit = 0x10000;

// Volts per step of the programmer's supply-level counter; position 128 is the 5.0 V position.
inline constexpr double VoltsPerStep = 0.0392;
inline constexpr std::uint16_t ResetStep = 128;

enum class VddLevelResult {
    Applied,    // the supply was moved (or was already) at the nearest step
    OutOfRange, // the step count falls outside 0..255; nothing was sent
};

class Lines {
public:
    Lines(Port& port, Clock& clock);

    // --- Wiring and state -------------------------------------------------------------

    // Replaces the port back-end; later line operations write to the new one.
    void setPort(Port& port) { port_ = &port; }
    Port& port() const { return *port_; }
    Clock& clock() const { return *clock_; }

    // Sets PortBase (378h, LPT1, until set). Refuses (returns false, keeps the old value) an
    // address of 0x10000 or above. The owner re-opens the port back-end for the new base itself.
    bool setPortBase(std::uint32_t base);
    std::uint32_t PortBase() const { return portBase_; }

    std::uint8_t PortLatch() const { return portLatch_; }
    std::int16_t LastPortResult() const { return lastPortResult_; }
    std::uint16_t VddStep() const { return vddStep_; }
    std::int32_t TimingUnit() const { return timingUnit_; }
    // For start-up paths that know the unit already (the simulated board) and for tests.
    void setTimingUnit(std::int32_t units) { timingUnit_ = units < 0 ? 0 : units; }

    // The selected device as the routing and power-up rules see it: its name (the device
    // panel's caption) and its PinCount.
    void setDevice(std::string name, int pinCount);
    // The main window's ICSP box: ticked or not, and the text of the ICSP delay box
    // ("  0 ms" .. "500 ms"); the number at the start of the text is the delay in ms, a text
    // that does not start with a number gives 0.
    void setIcsp(bool ticked, const std::string& delayText);
    // Called by waits of 20 ms or more, between clock reads, to let the user interface
    // process its pending events. May be empty.
    void setProcessEvents(std::function<void()> processEvents) { processEvents_ = std::move(processEvents); }
    // A check before every port write: while *flag is non-zero, onRaised runs before the
    // write (it may throw, and then the write is not made). clearWriteCheck ends the checking.
    void setWriteCheck(const volatile std::sig_atomic_t& flag, std::function<void()> onRaised) {
        writeCheck_ = std::move(onRaised);
        writeFlag_ = &flag;
    }
    void clearWriteCheck() { writeFlag_ = nullptr; }
    // The board's waits (the defaults until a board file gives others): the reset pulse, the
    // level-change wait of PowerUp, the 18-pin supply wait and WaitSettled use them.
    void setBoardWaits(const BoardWaits& waits) { waits_ = waits; }
    const BoardWaits& boardWaits() const { return waits_; }
    // Called after every port write or read the back-end reports as failed (it may throw).
    // May be empty. PortFailures() counts the failed calls whether or not one is set.
    void setFailureHandler(std::function<void()> onFailure) { onFailure_ = std::move(onFailure); }
    std::uint32_t PortFailures() const { return portFailures_; }

    // --- Line operations (each performs exactly the port writes listed) ----------------

    void SetData(int level);  // bit 0 = level != 0; one write
    void SetClock(bool high); // bit 1; one write
    // The rising edges of CLOCK written so far: a step that clocked nothing left it as it was.
    std::uint64_t ClockRises() const { return clockRises_; }
    void ClockPulse(); // bit 1 set, write; bit 1 cleared, write
    // on: bit 2 cleared, one write, once what is left of the board's power-off wait since the
    // supply last went off has passed (a part powered again sooner may not have reset); off:
    // bit 2 set, write, SetData(0), SetClock(false).
    void Vdd(bool on);
    void Vpp1(bool on);            // bit 3 (cleared = on); one write
    void Vpp2(bool on);            // bit 4
    void Vpp3(bool on);            // bit 5
    void VppOn(bool on);           // off: Vpp1, Vpp2, Vpp3 off; on: routed by name and pin count
    int DataIn();                  // one read of PortBase + 1; 1 when bit 6 is set (and when the read failed)
    int ReadBitClocked();          // SetData(1), SetClock(true), DataIn, SetClock(false), SetData(0)
    void WriteBitClocked(int bit); // SetData(bit), SetClock(true), SetClock(false)
    // One ICSP bit in two writes: DATA = bit != 0 with CLOCK high in one write, CLOCK low in
    // the next (the device latches DATA on the falling edge; it has been stable for a whole
    // write by then, and stays so for another write after it).
    void ClockBit(int bit);

    // Idle sequence: PortLatch = 0x3C and write; Vdd(false); VppOn(false); the reset pulse's
    // wait (250 ms by default); step line raised (one write); VddStep = 128.
    void InitLines();

    // Power-up into programming mode. level: production-mode supply level (SetVddLevel then
    // the level-change wait, 250 ms by default), none in prototype mode. waitExempt: name
    // prefixes of 18-pin devices that skip the 18-pin supply wait (100 ms by default). vppFirst: VPP comes up first,
    // then one unit's hold, then the supply (for parts that must enter programming mode VPP first). settle: the final
    // wait in ms. A level outside the supply's range is refused before any line is touched: the result is OutOfRange
    // and the device stays unpowered.
    [[nodiscard]] VddLevelResult PowerUp(std::optional<float> level, const std::vector<std::string>& waitExempt,
                                         bool vppFirst, float settle);
    // VppOn(false), then Vdd(false).
    void PowerDown();
    // Whether the supply switch is on.
    bool VddOn() const { return (portLatch_ & VddLine) == 0; }
    // Waits what is left of the board's power-off wait since the supply last went off (when
    // it is off now) and of its level-change wait since the level last moved. Nothing when
    // both have passed, as after a question the user took time to answer.
    void WaitSettled();
    // Waits what is left of ms since the supply last went off.
    void WaitSinceOff(float ms);
    // For the interrupt path: programming voltage off, then the supply, DATA and CLOCK, in
    // two writes; no waits and no events (the next power-up waits the board's power-off time
    // from it). Safe to call at any point between port calls.
    void SwitchOff();

    // --- Supply level ------------------------------------------------------------------

    // Moves the programmer's supply to the step nearest to volts. Exactly 5.0 sends the
    // reset pulse (250 ms by default; VddStep = 128); other levels send low pulses on the
    // step line until the counter (which only counts up, 255 wraps to 0) reaches the target.
    [[nodiscard]] VddLevelResult SetVddLevel(float volts);

    // --- Timing ------------------------------------------------------------------------

    // TimingUnit = the clock reads of 1001 ms divided by 12000, rounded half to even: one
    // unit is 1001/12000 ms of reads. Counted in under 100 ms of the clock, in windows
    // between changes of its millisecond count; the fastest window gives the rate.
    void CalibrateTiming();
    // TimingUnit iterations, each one clock read; nominally 0.1 ms.
    void UnitDelay();
    // A busy-wait of at least us microseconds, for the short minimums of the programming
    // documents: the clock reads of the calibrated unit scaled to us (a whole unit is far
    // longer than the microseconds most of them ask). No events are processed. Nothing when
    // the unit is not calibrated (TimingUnit 0).
    void WaitMicroseconds(double us);
    // A wait of at least ms: Delay(ms) from 20 ms up (processing events), WaitMicroseconds
    // below, where Delay's unit counts fall short of the time.
    void WaitAtLeast(float ms);
    // ms >= 20: waits on the clock, processing events; otherwise round(ms * 10) - 1 unit
    // delays (none below 0.15 ms).
    void Delay(float ms);

private:
    void write();
    void failed();
    void setBit(std::uint8_t mask, bool set);

    Port* port_;
    Clock* clock_;
    std::function<void()> processEvents_;
    const volatile std::sig_atomic_t* writeFlag_ = nullptr;
    std::function<void()> writeCheck_;
    std::function<void()> onFailure_;
    std::uint32_t portFailures_ = 0;
    std::uint32_t portBase_ = 0x378;
    std::uint8_t portLatch_ = 0x3C;
    bool clockWritten_ = false; // CLOCK as last written
    std::uint64_t clockRises_ = 0;
    std::int16_t lastPortResult_ = 0;
    std::uint16_t vddStep_ = ResetStep;
    std::int32_t timingUnit_ = 0;
    std::string deviceName_;
    int pinCount_ = 0;
    bool icspTicked_ = false;
    float icspDelayMs_ = 0.0f;
    BoardWaits waits_;
    // When the supply last went off and the level last moved (millisecond clock), once known.
    std::optional<std::uint32_t> offAtMs_;
    std::optional<std::uint32_t> levelAtMs_;
};

// Step count for a supply level: volts / 0.0392 rounded half to even; empty when it falls
// outside 0..255 (or volts is not a number).
std::optional<std::uint16_t> VddTargetStep(float volts);

} // namespace vexor::hardware
