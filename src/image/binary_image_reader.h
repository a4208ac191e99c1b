// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Raw binary images (.BIN) and the same behind a 25-byte header (.TIF): byte k of the image goes
// to ProgramWords entry k.

#include <cstddef>
#include <string_view>

#include "image/memory_image.h"

namespace vexor::image {

inline constexpr std::size_t TifHeaderBytes = 25;

// Stores the bytes after skipBytes from entry 0 on and returns how many did not fit.
std::size_t ReadBinaryImage(MemoryImage& image, std::string_view bytes, std::size_t skipBytes);

} // namespace vexor::image
