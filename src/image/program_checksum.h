// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program-memory checksum of the image, as the device's programming document defines it:
// the 16-bit sum of program memory and the masked configuration word(s), and, with code
// protection on, the ID locations in place of the protected words (catalogue/checksum_rules.h
// for the 12- and 14-bit parts). On a PIC18 the code memory is summed a byte at a time
// (DS39576B Table 5-4, DS39592E Table 5-5) or a 16-bit word at a time (DS39622K section 5.6.1),
// the configuration bytes AND the masks of the document's table (the implemented bits where
// the table gives none), the blocks that CONFIG5L and CONFIG5H
// protect left out, and then the low nibbles of the eight ID bytes added.
//
// It is the number a toolchain or another programmer prints for the same file and settings, so
// a production line can tell that the part holds what the file holds.

#include <array>
#include <cstdint>
#include <optional>

#include "catalogue/fuse_names.h"
#include "image/memory_image.h"
#include "image/selected_device.h"

namespace vexor::image {

// nullopt for a device whose document gives no checksum (serial EEPROMs, parts whose document
// is not at hand). names: the device's configuration-bit names, which tell the code-protection
// bits of a 12- or 14-bit part.
std::optional<std::uint16_t> ProgramChecksum(const MemoryImage& image, const SelectedDevice& device,
                                             const catalogue::FuseNameTable& names);

// SUM_ID: the low nibbles of the four ID words as one value, ID0 the most significant
// (ID0 = 1, ID1 = 2, ID2 = 3, ID3 = 4 give 1234h).
std::uint16_t IdNibbles(const std::array<std::int32_t, 4>& ids);

// The XNOR of a word's high seven bits with its low seven bits, as the protected words of the
// oldest EPROM parts read (3C31h gives 36h).
std::uint16_t Xnor7(std::uint32_t word);

} // namespace vexor::image
