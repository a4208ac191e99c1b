#pragma once
// The PIC18 frame of the window: one list per configuration setting of the selected part
// (oscillator, watchdog, power-up timer, brown-out, ...). Each list shows what the image's
// configuration bytes hold, and choosing an entry writes its bits back into them, so that
// Program writes the choice; txtFuses shows the configuration bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "session/context.h"

namespace vexor::session {

struct Pic18ListEntry {
    const char* text;
    std::uint8_t value; // the setting's field value, bits counted from the mask's lowest bit
};

struct Pic18ConfigList {
    const char* caption;
    std::size_t byte;  // configuration byte: 0 for CONFIG1L (300000h) .. 13 for CONFIG7H
    std::uint8_t mask; // the setting's bits in that byte
    std::vector<Pic18ListEntry> entries;
};

// The lists of a PIC18 part, at most Pic18ListSlots; empty for any other device.
std::vector<Pic18ConfigList> Pic18ConfigListsFor(std::string_view device);

// Fills the PIC18 frame's lists (caption, entries, selection; unused slots hidden) and
// txtFuses (" Fuse=" and the implemented configuration bytes, CONFIG1L first) from the image.
// A part whose configuration the image does not hold shows its factory configuration.
void ShowPic18Configuration(Context& context);

// The entry selected in list slot writes its bits into the image's configuration, which is
// then known (so Program writes it), and the frame and txtFuses are shown again.
void Pic18ListChosen(Context& context, std::size_t slot);

} // namespace vexor::session
