// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a BIN or TIF image, loaded for each device family.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "fuzz_devices.h"
#include "fuzz_temp_file.h"
#include "image/program_file_reader.h"

using namespace vexor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FuzzTempFile file(data, size);
    auto image = std::make_unique<image::MemoryImage>();
    for (const auto& device : fuzz::FuzzDevices()) {
        const image::SelectedDevice selected{device.Name, device.Record};
        for (const char* ext : {".bin", ".tif"}) {
            const auto result = image::LoadProgramFile(*image, selected, file.Path(ext));
            if (result.Status != image::LoadStatus::Loaded) std::abort();
            const std::size_t skip = ext[1] == 't' ? 25 : 0;
            const std::size_t body = size > skip ? size - skip : 0;
            const std::size_t kept = body < image->ProgramWords.size() ? body : image->ProgramWords.size();
            if (result.IgnoredBinaryBytes != body - kept) std::abort();
            if (kept != 0 && image->ProgramWords[kept - 1] != data[skip + kept - 1]) std::abort();
        }
    }
    return 0;
}
