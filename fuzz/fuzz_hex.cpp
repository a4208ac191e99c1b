// libFuzzer target: any bytes as an Intel HEX program file, loaded for each device family.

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
        for (bool keep : {false, true}) {
            image::LoadOptions options;
            options.KeepImage = keep;
            options.Progress = [](int percent) {
                if (percent < 0 || percent > 100) std::abort();
            };
            const auto result = image::LoadProgramFile(*image, selected, file.Path(".hex"), options);
            if (result.Status == image::LoadStatus::NotFound) std::abort();
        }
    }
    return 0;
}
