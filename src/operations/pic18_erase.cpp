#include "operations/pic18_erase.h"

#include "catalogue/pic18_family.h"
#include "operations/pic18_sequences.h"
#include "protocols/pic18.h"

namespace vexor::operations {

namespace p = protocols;

namespace {

constexpr std::uint32_t EraseControl = 0x3C0004;
constexpr std::uint16_t ChipErase = 0x0080;

} // namespace

void Erase18F(Session& s) {
    auto& lines = s.lines;
    const catalogue::Pic18Part* part = catalogue::FindPic18Part(s.name);
    const std::uint16_t keyHigh = part != nullptr ? part->eraseKeyHigh : 0;
    const std::uint16_t keyLow = part != nullptr ? part->eraseKeyLow : ChipErase;
    if (keyHigh != 0) {
        Pic18SetTablePointer(lines, EraseControl + 1);
        p::SendCommand4(lines, p::Pic18TableWrite);
        p::SendPayload16(lines, keyHigh);
    }
    Pic18SetTablePointer(lines, EraseControl);
    p::SendCommand4(lines, p::Pic18TableWrite);
    p::SendPayload16(lines, keyLow);
    Pic18Instruction(lines, Pic18Nop);
    Pic18Instruction(lines, Pic18Nop);
    // One millisecond over the document's time: the calibrated wait counts whole units.
    Pic18Wait(lines, static_cast<float>((part != nullptr ? part->bulkEraseMs : 5.0) + 1.0));
}

} // namespace vexor::operations
