#include "operations/pic18_write.h"

#include <algorithm>

#include "catalogue/pic18_write_buffer.h"
#include "operations/pass_progress.h"
#include "operations/pic18_sequences.h"
#include "protocols/pic18.h"

namespace vexor::operations {

namespace p = protocols;

namespace {

// Panel write mode register; 00h selects single-panel writes.
constexpr std::uint32_t PanelControl = 0x3C0006;

std::uint16_t WordAt(const image::MemoryImage& image, std::uint32_t address, std::uint32_t last) {
    if (address > last) return Pic18BlankWord; // pads a final block that overhangs the memory
    return static_cast<std::uint16_t>(image.ProgramWords[address] & 0xFFFF);
}

} // namespace

std::optional<std::uint32_t> Pic18BlockWords(const std::string& deviceName) {
    const auto bytes = catalogue::Pic18WriteBufferBytes(deviceName);
    if (!bytes || *bytes < 2 || *bytes % 2 != 0) return std::nullopt;
    return std::uint32_t{*bytes} / 2;
}

bool grava18F(Session& s) {
    const auto blockWords = Pic18BlockWords(s.name);
    if (!blockWords) {
        s.context.frontend.message("No write buffer size is known for " + s.name, "Vexor 2 error",
                                   session::Icon::Critical);
        return false;
    }
    auto& lines = s.lines;
    const auto& image = s.image();
    const std::uint32_t last = std::min<std::uint32_t>(s.device().LastProgramAddress,
                                                       static_cast<std::uint32_t>(image.ProgramWords.size() - 1));

    Pic18SetTablePointer(lines, PanelControl);
    p::SendCommand4(lines, p::Pic18TableWrite);
    p::SendPayload16(lines, 0x0000);

    PassProgress progress(s, ProgressStep(static_cast<int>(last)), static_cast<int>(last));
    for (std::uint32_t w = 0; w <= last; w += *blockWords) {
        progress.at(static_cast<int>(w));
        bool erased = true;
        for (std::uint32_t j = 0; j < *blockWords; ++j) erased = erased && WordAt(image, w + j, last) == Pic18BlankWord;
        if (erased) continue;

        Pic18Instruction(lines, Pic18BsfEepgd);
        Pic18Instruction(lines, Pic18BcfCfgs);
        Pic18SetTablePointer(lines, 2 * w);
        for (std::uint32_t j = 0; j + 1 < *blockWords; ++j) {
            p::SendCommand4(lines, p::Pic18TableWritePostInc);
            p::SendPayload16(lines, WordAt(image, w + j, last));
        }
        p::SendCommand4(lines, p::Pic18TableWriteStart);
        p::SendPayload16(lines, WordAt(image, w + *blockWords - 1, last));
        Pic18ProgrammingNop(lines);
    }
    progress.at(static_cast<int>(last));
    return true;
}

} // namespace vexor::operations
