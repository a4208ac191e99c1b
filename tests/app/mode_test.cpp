// SPDX-License-Identifier: GPL-3.0-or-later
// Prototype and production mode: what they switch on the window and on the lines.
#include <gtest/gtest.h>

#include "app_fixture.h"

namespace vexor::app::test {
namespace {

// InitLines: latch 3Ch written, Vdd(false) (three writes), VppOn(false) (three), step line raised.
const std::vector<std::uint8_t> IdleWrites{0x3C, 0x3C, 0x3C, 0x3C, 0x3C, 0x3C, 0x3C, 0x7C};

TEST(Mode, ProductionUnticksTurboEnablesTheLimitsAndIdlesTheLines) {
    TempFolder folder;
    AppRun run(folder);
    run.app->Form_Load();
    auto& w = run.window();
    w.chkTurbo.checked = true;
    run.port->clear();
    run.context().lines.Vdd(true); // leave a line out of idle before the switch
    run.port->clear();

    run.app->mnuProd_Click();
    EXPECT_EQ(run.port->values(), IdleWrites);
    EXPECT_EQ(run.context().lines.VddStep(), 128);
    EXPECT_EQ(run.context().lines.PortLatch(), 0x7C);
    EXPECT_FALSE(w.chkTurbo.checked);
    EXPECT_FALSE(w.chkTurbo.enabled);
    EXPECT_TRUE(w.panelMin.enabled && w.ledMin.enabled && w.panelMax.enabled && w.ledMax.enabled);
    EXPECT_EQ(w.ledMin.textColor, session::Green);
    EXPECT_EQ(w.ledMax.textColor, session::Red);
    EXPECT_TRUE(w.mnuProd.checked);
    EXPECT_FALSE(w.mnuProt.checked);
    EXPECT_EQ(run.context().settings.OperatingMode, "PROD");

    run.port->clear();
    run.app->mnuProt_Click();
    EXPECT_EQ(run.port->values(), IdleWrites);
    EXPECT_FALSE(w.chkTurbo.checked);
    EXPECT_TRUE(w.chkTurbo.enabled);
    EXPECT_FALSE(w.panelMin.enabled || w.ledMin.enabled || w.panelMax.enabled || w.ledMax.enabled);
    EXPECT_EQ(w.ledMin.textColor, session::Grey);
    EXPECT_EQ(w.ledMax.textColor, session::Grey);
    EXPECT_TRUE(w.mnuProt.checked);
    EXPECT_FALSE(w.mnuProd.checked);
}

// Records whether the window's commands were blocked while the lines waited.
class BusyProbe : public session::ScriptedFrontend {
public:
    explicit BusyProbe(const session::WindowModel*& window) : window_(window) {}
    void processEvents() override {
        if (window_) sawFree = sawFree || !window_->operationRunning;
    }
    bool sawFree = false;

private:
    const session::WindowModel*& window_;
};

TEST(Mode, CommandsAreBlockedWhileTheIdleSequenceWaits) {
    TempFolder folder;
    const session::WindowModel* window = nullptr;
    BusyProbe frontend(window);
    Platform platform;
    platform.programFolder = folder.path();
    platform.clock = std::make_unique<StepClock>();
    platform.openPort = [](std::uint32_t) {
        return hardware::PortChoice{std::make_unique<hardware::RecordingPort>(), true, {}};
    };
    Application app({}, frontend, std::move(platform));
    app.Form_Load();
    window = &app.window();
    app.mnuProd_Click();
    app.mnuProt_Click();
    EXPECT_FALSE(frontend.sawFree);
    EXPECT_FALSE(app.window().operationRunning);
}

TEST(Mode, TheSupplyLimitsAreTypedInOnlyInProduction) {
    TempFolder folder;
    AppRun run(folder);
    run.app->Form_Load();
    run.app->panelMax_Click(); // prototype: the panel is disabled, nothing asked
    EXPECT_TRUE(run.frontend.prompts.empty());

    run.app->mnuProd_Click();
    run.frontend.inputs = {"3", "12.5", "5.5"};
    run.app->ledMin_Click();
    EXPECT_EQ(run.window().ledMin.caption, "3.0");
    EXPECT_FLOAT_EQ(run.context().VddMin, 3.0f);
    run.app->panelMax_Click();
    ASSERT_EQ(run.frontend.messages.size(), 1u);
    EXPECT_EQ(run.frontend.messages[0].text, "Voltage to high");
    EXPECT_EQ(run.window().ledMax.caption, "5.0");
    run.app->panelMax_Click();
    EXPECT_EQ(run.window().ledMax.caption, "5.5");
    EXPECT_FLOAT_EQ(run.context().VddMax, 5.5f);
    EXPECT_EQ(run.frontend.prompts,
              (std::vector<std::string>{"Enter the new VDD Min", "Enter the new VDD Max", "Enter the new VDD Max"}));
}

} // namespace
} // namespace vexor::app::test
