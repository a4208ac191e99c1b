// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/pic18_read.h"

#include <algorithm>

#include "operations/device_operation.h"
#include "operations/no_port.h"
#include "operations/pass_progress.h"
#include "operations/pic18_sequences.h"
#include "session/buffer_views.h"

namespace vexor::operations {

namespace {

using image::Pic18Memories;

void ReadProgramMemory(Session& s, PassProgress* progress) {
    auto& words = s.image().ProgramWords;
    const auto last = static_cast<int>(
        std::min<std::uint32_t>(s.device().LastProgramAddress, static_cast<std::uint32_t>(words.size() - 1)));
    Pic18SetTablePointer(s.lines, 0);
    for (int i = 0; i <= last; ++i) {
        if (progress != nullptr) progress->at(i);
        words[static_cast<std::size_t>(i)] = Pic18ReadTableWord(s.lines);
    }
}

template <std::size_t N> void ReadTableBytes(Session& s, std::uint32_t address, std::array<std::uint8_t, N>& bytes) {
    Pic18SetTablePointer(s.lines, address);
    for (auto& byte : bytes) byte = Pic18ReadTableByte(s.lines);
}

std::size_t DataEepromBytes(const Session& s) {
    if (s.device().LastDataAddress == 0) return 0;
    return std::min<std::size_t>(std::size_t{s.device().LastDataAddress} + 1, Pic18Memories::DataBytes);
}

void SelectDataSpace(Session& s) {
    Pic18Instruction(s.lines, Pic18BcfEepgd);
    Pic18Instruction(s.lines, Pic18BcfCfgs);
}

} // namespace

std::size_t Pic18DataEepromBytes(const Session& s) {
    return DataEepromBytes(s);
}

std::uint8_t Pic18ReadDataByte(Session& s, std::uint32_t address) {
    auto& lines = s.lines;
    Pic18SetDataAddress(lines, address, DataEepromBytes(s) > 256);
    Pic18Instruction(lines, Pic18BsfRd);
    Pic18Instruction(lines, Pic18MovfEedata);
    Pic18Instruction(lines, Pic18MovwfTablat);
    return Pic18ShiftOutTablat(lines);
}

void Pic18ReadAreas(Session& s) {
    auto& pic18 = s.image().Pic18;
    ReadTableBytes(s, Pic18Memories::IdAddress, pic18.Ids);
    ReadTableBytes(s, Pic18Memories::ConfigAddress, pic18.Config);
    pic18.ConfigKnown = true;
    const std::size_t size = DataEepromBytes(s);
    if (size == 0) return;
    SelectDataSpace(s);
    for (std::size_t a = 0; a < size; ++a) {
        s.pacer.poll();
        pic18.Data[a] = Pic18ReadDataByte(s, static_cast<std::uint32_t>(a));
    }
}

void le18F(Session& s) {
    const int last = static_cast<int>(s.device().LastProgramAddress);
    PassProgress progress(s, ProgressStep(last), last);
    ReadProgramMemory(s, &progress);
    Pic18ReadAreas(s);
    s.lines.SetData(0);
    s.lines.VppOn(false);
    s.lines.Vdd(false);
}

bool Pic18ReadsBlank(Session& s, int last) {
    Pic18SetTablePointer(s.lines, 0);
    PassProgress progress(s, 100, last);
    for (int i = 0; i <= last; ++i) {
        progress.at(i);
        if (Pic18ReadTableWord(s.lines) != Pic18BlankWord) return false;
    }
    std::array<std::uint8_t, Pic18Memories::IdBytes> ids{};
    ReadTableBytes(s, Pic18Memories::IdAddress, ids);
    if (std::any_of(ids.begin(), ids.end(), [](std::uint8_t b) { return b != 0xFF; })) return false;
    const std::size_t size = DataEepromBytes(s);
    if (size == 0) return true;
    SelectDataSpace(s);
    for (std::size_t a = 0; a < size; ++a) {
        s.pacer.poll();
        if (Pic18ReadDataByte(s, static_cast<std::uint32_t>(a)) != 0xFF) return false;
    }
    return true;
}

void Command1_Click(session::Context& c) {
    if (c.window.operationRunning) return;
    if (RefusedWithoutPort(c)) return;
    // The four-bit commands mean nothing to the other families (a 12/14-bit part takes them as
    // its own six-bit commands) and would fill the image with garbage: PIC18 parts only.
    if (c.DeviceRecord.CoreType != catalogue::CorePic18) {
        c.frontend.message("Command1 reads PIC18 parts only", "Vexor 2 error", session::Icon::Exclamation);
        return;
    }
    {
        DeviceOperation operation(c);
        Session s(c);
        s.lines.SetData(0);
        s.lines.Vdd(true);
        s.lines.VppOn(true);
        s.lines.Delay(10);
        ReadProgramMemory(s, nullptr);
        s.lines.VppOn(false);
        s.lines.Vdd(false);
    }
    session::RefreshProgramView(c);
}

} // namespace vexor::operations
