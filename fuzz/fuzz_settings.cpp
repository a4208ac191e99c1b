// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file as start-up reads it: any bytes in vexor2.ini, read, applied and
// rewritten. The port address taken from it must stay a usable one (1 to FFFFh).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/settings_reader.h"
#include "hardware/recording_port.h"
#include "session/context.h"
#include "session/scripted_frontend.h"

namespace {

class StepClock : public vexor::hardware::Clock {
public:
    std::uint32_t milliseconds() override { return now_++; }
    void idleUntil(std::uint32_t targetMs) override { now_ = targetMs; }

private:
    std::uint32_t now_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    char folder[] = "/tmp/vexor-fuzz-settings-XXXXXX";
    if (::mkdtemp(folder) == nullptr) std::abort();
    const std::string ini = std::string(folder) + "/vexor2.ini";
    if (FILE* f = std::fopen(ini.c_str(), "wb")) {
        if (size != 0 && std::fwrite(data, 1, size, f) != size) std::abort();
        std::fclose(f);
    }
    {
        vexor::session::ScriptedFrontend frontend;
        auto context = std::make_unique<vexor::session::Context>(
            folder, frontend, std::make_unique<vexor::hardware::RecordingPort>(), std::make_unique<StepClock>());
        vexor::app::ReadSettings(*context);
        const std::uint32_t base = context->lines.PortBase();
        if (base == 0 || base > 0xFFFF) std::abort();
        if (context->settings.DeviceName.empty()) std::abort();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
