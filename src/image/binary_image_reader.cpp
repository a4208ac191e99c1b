// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/binary_image_reader.h"

#include <algorithm>

namespace vexor::image {

std::size_t ReadBinaryImage(MemoryImage& image, std::string_view bytes, std::size_t skipBytes) {
    bytes.remove_prefix(std::min(skipBytes, bytes.size()));
    const std::size_t stored = std::min(bytes.size(), image.ProgramWords.size());
    for (std::size_t k = 0; k < stored; ++k) image.ProgramWords[k] = static_cast<unsigned char>(bytes[k]);
    return bytes.size() - stored;
}

} // namespace vexor::image
