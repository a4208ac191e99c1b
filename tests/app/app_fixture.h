// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A started application in a temporary program folder, on a recording port and a clock that
// advances one millisecond per read (calibration and the 250 ms waits take no wall time).

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "app/application.h"
#include "hardware/recording_port.h"
#include "session/scripted_frontend.h"
#include "support/step_clock.h"

namespace vexor::app::test {

using vexor::test::StepClock;

// A recording port that also puts every write into the frontend's event list, so that
// tests see port writes and window hooks in one order.
class EventPort : public hardware::RecordingPort {
public:
    explicit EventPort(session::ScriptedFrontend& frontend) : frontend_(frontend) {}
    bool write(std::uint16_t address, std::uint8_t value) override {
        frontend_.events.push_back("port");
        return RecordingPort::write(address, value);
    }
    bool close() override {
        ++closes;
        return RecordingPort::close();
    }
    int closes = 0;

private:
    session::ScriptedFrontend& frontend_;
};

class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("vexor-app-test-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
        // Like an installed copy, the program folder holds the shipped device catalogue.
        std::filesystem::copy_file(std::filesystem::path(VEXOR_RUNTIME_DIR) / "device.ini", path_ / "device.ini");
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    void write(const std::string& name, const std::string& contents) const {
        std::ofstream(path_ / name, std::ios::binary) << contents;
    }
    std::optional<std::string> read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

private:
    std::filesystem::path path_;
};

// One application run. The port opens (or fails to) as `portOpens` says; every address gets
// a new EventPort, the latest is `port`. The kernel's ports are looked for in the folder's
// proc and dev (none unless a test makes them).
struct AppRun {
    explicit AppRun(const TempFolder& folder, session::Options options = {}, bool portOpens = true,
                    bool offerSimulation = false) {
        Platform platform;
        platform.offerSimulation = offerSimulation;
        platform.programFolder = folder.path();
        platform.portPaths = {folder.file("proc"), folder.file("dev")};
        platform.clock = std::make_unique<StepClock>();
        platform.err = &err;
        platform.openPort = [this, portOpens](std::uint32_t base) {
            bases.push_back(base);
            auto newPort = std::make_unique<EventPort>(frontend);
            newPort->setResult(portOpens);
            port = newPort.get();
            hardware::PortChoice choice;
            choice.opened = portOpens;
            if (!portOpens) choice.reason = "no kernel parallel port at base address 378h";
            choice.port = std::move(newPort);
            return choice;
        };
        app = std::make_unique<Application>(std::move(options), frontend, std::move(platform));
    }

    session::Context& context() { return app->context(); }
    session::WindowModel& window() { return app->window(); }

    session::ScriptedFrontend frontend;
    std::ostringstream err;
    EventPort* port = nullptr;
    std::vector<std::uint32_t> bases;
    std::unique_ptr<Application> app;
};

} // namespace vexor::app::test
