// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving a 64 KB image (a 24C512 serial EEPROM, one byte per entry) as Intel HEX,
// and loading it from a binary file. No programmer and no mode: the files alone. A save must
// succeed and a load must succeed and give the image that was written.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "bench_folder.h"
#include "image/hex_file_writer.h"
#include "image/program_file_reader.h"

namespace {

using namespace vexor;

catalogue::DeviceRecord Eeprom64K() {
    catalogue::DeviceRecord r;
    r.LastProgramAddress = 0xFFFF;
    r.CoreType = catalogue::CoreEeprom;
    return r;
}

std::unique_ptr<image::MemoryImage> FilledImage() {
    auto img = std::make_unique<image::MemoryImage>();
    for (std::size_t i = 0; i < img->ProgramWords.size(); ++i)
        img->ProgramWords[i] = static_cast<std::int32_t>((i * 31 + 7) & 0xFF);
    return img;
}

using bench::Folder;

const image::HexRange WholeEeprom{0, 0xFFFF};

// Whether the loaded image holds FilledImage's bytes; if not, the benchmark is marked failed.
bool LoadedWhole(benchmark::State& state, const image::MemoryImage& loaded) {
    const auto expected = FilledImage();
    for (std::size_t a = 0; a <= 0xFFFF; ++a)
        if (loaded.ProgramWords[a] != expected->ProgramWords[a]) {
            state.SkipWithError(("the loaded image differs at " + std::to_string(a)).c_str());
            return false;
        }
    return true;
}

void BM_SaveHex64K(benchmark::State& state) {
    Folder folder;
    const auto record = Eeprom64K();
    const image::SelectedDevice device{"24C512", record};
    const auto img = FilledImage();
    const std::string path = folder.file("image.hex");
    for (auto _ : state) {
        const auto result = image::SaveHexFile(*img, device, path, WholeEeprom, false);
        if (result.Status != image::SaveStatus::Saved) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetLabel("24C512 image");
}
BENCHMARK(BM_SaveHex64K)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadHex64K(benchmark::State& state) {
    Folder folder;
    const auto record = Eeprom64K();
    const image::SelectedDevice device{"24C512", record};
    const std::string path = folder.file("image.hex");
    if (image::SaveHexFile(*FilledImage(), device, path, WholeEeprom, false).Status != image::SaveStatus::Saved) {
        state.SkipWithError("could not write the input");
        return;
    }
    auto img = std::make_unique<image::MemoryImage>();
    for (auto _ : state) {
        const auto result = image::LoadProgramFile(*img, device, path);
        benchmark::DoNotOptimize(img->ProgramWords.data());
        if (result.Status != image::LoadStatus::Loaded) {
            state.SkipWithError("load failed");
            break;
        }
    }
    state.SetLabel("24C512 image");
    if (!state.error_occurred()) LoadedWhole(state, *img);
}
BENCHMARK(BM_LoadHex64K)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadBin64K(benchmark::State& state) {
    Folder folder;
    const auto record = Eeprom64K();
    const image::SelectedDevice device{"24C512", record};
    const std::string path = folder.file("image.bin");
    {
        std::string bytes(65536, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + 7);
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    auto img = std::make_unique<image::MemoryImage>();
    for (auto _ : state) {
        const auto result = image::LoadProgramFile(*img, device, path);
        benchmark::DoNotOptimize(img->ProgramWords.data());
        if (result.Status != image::LoadStatus::Loaded) {
            state.SkipWithError("load failed");
            break;
        }
    }
    state.SetLabel("24C512 image");
    if (!state.error_occurred()) LoadedWhole(state, *img);
}
BENCHMARK(BM_LoadBin64K)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
