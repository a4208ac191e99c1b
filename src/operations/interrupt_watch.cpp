#include "operations/interrupt_watch.h"

#include "app/model/exit_status.h"
#include "app/model/program_end.h"

namespace vexor::operations {

namespace {

// Written only by the handler (and cleared when a watch starts); read at port writes.
volatile std::sig_atomic_t pendingSignal = 0;

extern "C" void recordSignal(int signal) {
    pendingSignal = signal;
}

} // namespace

class InterruptWatch::WatchedPort final : public hardware::Port {
public:
    WatchedPort(InterruptWatch& watch, hardware::Port& inner) : watch_(watch), inner_(inner) {}

    bool open() override { return inner_.open(); }
    bool close() override { return inner_.close(); }
    bool write(std::uint16_t address, std::uint8_t value) override {
        if (pendingSignal != 0) [[unlikely]]
            return checkThenWrite(address, value);
        return inner_.write(address, value);
    }
    bool read(std::uint16_t address, std::uint8_t& value) override { return inner_.read(address, value); }
    std::string reason() const override { return inner_.reason(); }

private:
    // Kept out of the common path so that it stays a plain jump to the inner port.
    [[gnu::noinline]] bool checkThenWrite(std::uint16_t address, std::uint8_t value) {
        watch_.check();
        return inner_.write(address, value);
    }

    InterruptWatch& watch_;
    hardware::Port& inner_;
};

InterruptWatch::InterruptWatch(hardware::Lines& lines)
    : lines_(lines), inner_(lines.port()), port_(std::make_unique<WatchedPort>(*this, lines.port())) {
    pendingSignal = 0;
    struct sigaction action {};
    action.sa_handler = recordSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, &oldInt_);
    sigaction(SIGTERM, &action, &oldTerm_);
    lines_.setPort(*port_);
}

InterruptWatch::~InterruptWatch() {
    const int late = stop();
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
    pendingSignal = 0;
    if (late != 0) std::raise(late);
}

int InterruptWatch::pending() {
    return pendingSignal;
}

void InterruptWatch::check() {
    if (stopped_ || acting_ || pendingSignal == 0) return;
    acting_ = true; // the switch-off writes below go straight through
    const int signal = pendingSignal;
    lines_.SwitchOff();
    stop();
    pendingSignal = 0;
    throw model::ProgramEnd(model::SignalStatus(signal), "interrupted by a signal; supply and programming voltage off");
}

int InterruptWatch::stop() {
    if (!stopped_) {
        stopped_ = true;
        lines_.setPort(inner_);
    }
    return pendingSignal;
}

} // namespace vexor::operations
