// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/pic18_write.h"

#include <algorithm>

#include "catalogue/pic18_family.h"
#include "operations/pass_progress.h"
#include "operations/pic18_read.h"
#include "operations/pic18_sequences.h"
#include "protocols/pic18.h"

namespace vexor::operations {

namespace p = protocols;

namespace {

using image::Pic18Memories;

// Panel write mode register; 00h selects single-panel writes.
constexpr std::uint32_t PanelControl = 0x3C0006;
// Index of CONFIG6H, which holds the write protection of the configuration bytes.
constexpr std::size_t Config6H = 11;
// A data EEPROM write that has not ended after this many polls of WR (one poll takes
// well over 50 us on the port) never will.
constexpr int WritePolls = 2000;

std::uint16_t WordAt(const image::MemoryImage& image, std::uint32_t address, std::uint32_t last) {
    if (address > last) return Pic18BlankWord; // pads a final block that overhangs the memory
    return static_cast<std::uint16_t>(image.ProgramWords[address] & 0xFFFF);
}

class Writer {
public:
    Writer(Session& s, const catalogue::Pic18Part& part) : s_(s), lines_(s.lines), part_(part) {}

    void ProgramMemory(std::uint32_t blockWords) {
        const auto& image = s_.image();
        const std::uint32_t last = std::min<std::uint32_t>(s_.device().LastProgramAddress,
                                                           static_cast<std::uint32_t>(image.ProgramWords.size() - 1));
        Pic18Instruction(lines_, Pic18BsfEepgd);
        if (part_.panelRegister) {
            Pic18Instruction(lines_, Pic18BsfCfgs);
            pointer_.Set(lines_, PanelControl);
            p::SendCommand4(lines_, p::Pic18TableWrite);
            p::SendPayload16(lines_, 0x0000);
        }
        Pic18Instruction(lines_, Pic18BcfCfgs);
        if (part_.writeEnable) Pic18Instruction(lines_, Pic18BsfWren);

        PassProgress progress(s_, ProgressStep(static_cast<int>(last)), static_cast<int>(last));
        std::vector<std::uint16_t> block(blockWords);
        for (std::uint32_t w = 0; w <= last; w += blockWords) {
            progress.at(static_cast<int>(w));
            for (std::uint32_t j = 0; j < blockWords; ++j) block[j] = WordAt(image, w + j, last);
            Block(2 * w, block);
        }
        progress.at(static_cast<int>(last));
    }

    // The ID locations through the write buffer, EECON1 still set for code space.
    void Ids() {
        const auto& ids = s_.image().Pic18.Ids;
        std::vector<std::uint16_t> block;
        for (std::size_t i = 0; i < ids.size(); i += 2)
            block.push_back(static_cast<std::uint16_t>(ids[i] | (ids[i + 1] << 8)));
        Block(Pic18Memories::IdAddress, block);
    }

    bool DataEeprom() {
        const auto& data = s_.image().Pic18.Data;
        const std::size_t size = Pic18DataEepromBytes(s_);
        Pic18Instruction(lines_, Pic18BcfEepgd);
        Pic18Instruction(lines_, Pic18BcfCfgs);
        for (std::size_t a = 0; a < size; ++a) {
            s_.pacer.poll();
            Pic18SetDataAddress(lines_, static_cast<std::uint32_t>(a), size > 256);
            Pic18Instruction(lines_, static_cast<std::uint16_t>(Pic18Movlw + data[a]));
            Pic18Instruction(lines_, Pic18MovwfEedata);
            Pic18Instruction(lines_, Pic18BsfWren);
            Pic18UnlockAndStart(lines_);
            Pic18Instruction(lines_, Pic18Nop);
            Pic18Instruction(lines_, Pic18Nop);
            if (!WriteEnded()) {
                s_.context.frontend.message("Data EEPROM write did not end at " +
                                                HexAddress(Pic18Memories::DataAddress + static_cast<std::uint32_t>(a)),
                                            "Vexor 2 error", session::Icon::Critical);
                return false;
            }
            Pic18Instruction(lines_, Pic18BcfWren);
        }
        return true;
    }

    void Configuration() {
        const auto& config = s_.image().Pic18.Config;
        Pic18Instruction(lines_, Pic18BsfEepgd);
        Pic18Instruction(lines_, Pic18BsfCfgs);
        if (part_.writeEnable) Pic18Instruction(lines_, Pic18BsfWren);
        for (std::size_t i = 0; i < config.size(); ++i)
            if (i != Config6H) ConfigByte(i, config[i]);
        ConfigByte(Config6H, config[Config6H]);
    }

private:
    // One write-buffer block at byteAddress; nothing when every word is erased.
    void Block(std::uint32_t byteAddress, const std::vector<std::uint16_t>& words) {
        if (std::all_of(words.begin(), words.end(), [](std::uint16_t w) { return w == Pic18BlankWord; })) return;
        pointer_.Set(lines_, byteAddress);
        for (std::size_t j = 0; j + 1 < words.size(); ++j) {
            p::SendCommand4(lines_, p::Pic18TableWritePostInc);
            p::SendPayload16(lines_, words[j]);
        }
        pointer_.Advanced(2 * static_cast<std::uint32_t>(words.size() - 1));
        p::SendCommand4(lines_, p::Pic18TableWriteStart);
        p::SendPayload16(lines_, words.back());
        Hold();
    }

    void ConfigByte(std::size_t index, std::uint8_t value) {
        const std::uint8_t mask = part_.configMask[index];
        if (mask == 0) return; // nothing implemented there
        const auto byte = static_cast<std::uint8_t>((value & mask) | ~mask);
        pointer_.Set(lines_, Pic18Memories::ConfigAddress + static_cast<std::uint32_t>(index));
        // The even address takes the low byte, the odd one the high byte: both carry it.
        p::SendCommand4(lines_, p::Pic18TableWriteStart);
        p::SendPayload16(lines_, static_cast<std::uint16_t>(byte | (byte << 8)));
        Hold();
    }

    void Hold() { Pic18ProgrammingNop(lines_, static_cast<float>(part_.programHoldUs / 1000.0), part_.dischargeUs); }

    bool WriteEnded() {
        for (int poll = 0; poll < WritePolls; ++poll) {
            Pic18Instruction(lines_, Pic18MovfEecon1);
            Pic18Instruction(lines_, Pic18MovwfTablat);
            if ((Pic18ShiftOutTablat(lines_) & Pic18Eecon1Wr) == 0) return true;
        }
        return false;
    }

    Session& s_;
    hardware::Lines& lines_;
    const catalogue::Pic18Part& part_;
    Pic18TablePointer pointer_;
};

} // namespace

std::optional<std::uint32_t> Pic18BlockWords(const std::string& deviceName) {
    const catalogue::Pic18Part* part = catalogue::FindPic18Part(deviceName);
    if (part == nullptr || part->writeBufferBytes < 2 || part->writeBufferBytes % 2 != 0) return std::nullopt;
    return std::uint32_t{part->writeBufferBytes} / 2;
}

bool Pic18ImageProtects(const session::Context& c) {
    const auto& pic18 = c.MemoryImage.Pic18;
    const catalogue::Pic18Part* part = catalogue::FindPic18Part(c.window.panelDevice.caption);
    if (part == nullptr || !pic18.ConfigKnown) return false;
    constexpr std::size_t Config5L = 8;
    constexpr std::size_t Config5H = 9;
    for (const std::size_t i : {Config5L, Config5H})
        if ((pic18.Config[i] & part->configMask[i]) != part->configMask[i]) return true;
    return false;
}

bool grava18F(Session& s) {
    const auto blockWords = Pic18BlockWords(s.name);
    if (!blockWords) {
        s.context.frontend.message("No write buffer size is known for " + s.name, "Vexor 2 error",
                                   session::Icon::Critical);
        return false;
    }
    Writer writer(s, *catalogue::FindPic18Part(s.name));
    writer.ProgramMemory(*blockWords);
    writer.Ids();
    if (s.window().opEEdata.checked && s.device().LastDataAddress > 0 && !writer.DataEeprom()) return false;
    if (s.image().Pic18.ConfigKnown) writer.Configuration();
    return true;
}

} // namespace vexor::operations
