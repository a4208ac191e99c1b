// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/eeprom_bus.h"

#include <algorithm>

#include "operations/pass_progress.h"
#include "protocols/i2c_bus.h"

namespace vexor::operations {

namespace p = protocols;

protocols::EepromTarget EepromTargetOf(const Session& s) {
    const auto size = static_cast<std::uint32_t>(s.image().ProgramWords.size());
    return {s.name, std::min<std::uint32_t>(s.device().LastProgramAddress, size - 1)};
}

void EepromPowerUp(Session& s, bool withVpp2, float settleMs) {
    // Off long enough first, before any line goes up.
    if (!s.lines.VddOn()) s.lines.WaitSinceOff(s.lines.boardWaits().powerOffMs);
    s.lines.SetData(1);
    s.lines.SetClock(true);
    if (withVpp2) s.lines.Vpp2(true);
    s.lines.Vdd(true);
    s.lines.Delay(settleMs);
}

bool SequentialRead(Session& s, const protocols::EepromTarget& target, ReadRestarts restarts,
                    const std::function<bool(std::uint32_t, std::uint8_t)>& act) {
    auto& lines = s.lines;
    const std::uint32_t last = target.lastProgramAddress;
    const bool blocks = restarts == ReadRestarts::Blocks;
    // The byte at i is the last of its sequential read: a stop or a random read follows.
    const auto endsRead = [&](std::uint32_t i) { return i == last || (blocks && i == 255) || i == 32767; };
    PassProgress progress(s, 100, static_cast<int>(last));
    int firstAck = 1;
    for (std::uint32_t i = 0; i <= last; ++i) {
        progress.at(static_cast<int>(i));
        std::uint8_t value = 0;
        if (i == 0 || (blocks && i == 256) || i == 32768) {
            // The read before ended with its no-acknowledge; a stop ends it before the next.
            if (i != 0) p::I2CStop(lines);
            value = p::EEPRandomRead(lines, target, i, i == 0 ? &firstAck : nullptr);
        } else {
            value = p::I2CReadByte(lines);
        }
        // The last byte of a read gets no acknowledge, so that the EEPROM lets go of SDA for
        // the stop or the start that follows.
        const bool goOn = act(i, value);
        if (!goOn || endsRead(i)) {
            p::I2CNack(lines);
            if (!goOn) break;
            continue;
        }
        p::I2CAck(lines);
    }
    p::I2CStop(lines);
    return firstAck == 0;
}

std::uint32_t UsablePageSize(const Session& s) {
    const std::int32_t page = s.device().PageSize;
    const std::uint32_t size = EepromTargetOf(s).lastProgramAddress + 1;
    if (page < 1 || static_cast<std::uint32_t>(page) > size) return 0;
    return static_cast<std::uint32_t>(page);
}

} // namespace vexor::operations
