// SPDX-License-Identifier: GPL-3.0-or-later
// The serialization dialog's logic: entries stored at once and shown padded, the refusals, the
// values kept on empty, cancelled or non-numeric entries, OK writing the serial file and
// Cancel writing nothing, OK waiting for another copy that holds the serial file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>

#include "files/file_lock.h"
#include "hardware/recording_port.h"
#include "session/context.h"
#include "session/scripted_frontend.h"
#include "session/sqtp_dialog.h"
#include "support/still_clock.h"

namespace vexor::session {
namespace {

struct DialogBench {
    DialogBench() {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() / ("vexor-sqtp-test-" + std::to_string(random()));
        std::filesystem::create_directories(folder);
        context = std::make_unique<Context>(folder.string(), frontend, std::make_unique<hardware::RecordingPort>(),
                                            std::make_unique<test::StillClock>());
        context->MemoryImage.ImageFile = (folder / "board.HEX").string();
    }
    ~DialogBench() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string serialFile() const {
        std::ifstream in(folder / "board.SQT", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    ScriptedFrontend frontend;
    std::filesystem::path folder;
    std::unique_ptr<Context> context;
};

TEST(SqtpDialog, EntriesAreStoredAtOnceAndOkWritesTheSerialFile) {
    DialogBench bench;
    SqtpDialog dialog(*bench.context);
    EXPECT_EQ(dialog.ledSQTPText(), "000000000000000");
    bench.frontend.inputs = {"1000", " 1008 ", "2", "1"};
    dialog.panelSQTP_Click();
    dialog.panelStart_Click();
    dialog.panelSize_Click();
    dialog.panelInc_Click();
    EXPECT_EQ(bench.frontend.prompts,
              (std::vector<std::string>{SqtpNumberPrompt, SqtpStartPrompt, SqtpSizePrompt, SqtpIncrementPrompt}));
    EXPECT_EQ(dialog.ledSQTPText(), "000000000001000");
    EXPECT_EQ(dialog.ledStartText(), "01008");
    EXPECT_EQ(dialog.ledSizeText(), "002");
    EXPECT_EQ(dialog.ledIncText(), "001");
    EXPECT_EQ(bench.serialFile(), "") << "nothing written before OK";
    EXPECT_TRUE(dialog.cmdOK_Click());
    EXPECT_EQ(bench.serialFile(), " 1000 \r\n 1008 \r\n 2 \r\n 1 \r\n");
    EXPECT_TRUE(bench.frontend.messages.empty());

    dialog.opRand_Click(true);
    EXPECT_EQ(bench.context->sqtp.SerialRandom, 1);
    EXPECT_TRUE(dialog.opRandChecked());
    dialog.opRand_Click(false);
    EXPECT_EQ(bench.context->sqtp.SerialRandom, 0);
}

struct EntryCase {
    const char* name;
    void (SqtpDialog::*click)();
    std::int16_t size; // SerialSize before the entry
    std::optional<std::string> entry;
    bool told;       // a refusal message is shown
    double expected; // the value afterwards (number, start, size or increment)
};

double Entered(const Context& c, void (SqtpDialog::*click)()) {
    if (click == &SqtpDialog::panelSQTP_Click) return c.sqtp.SerialNumber;
    if (click == &SqtpDialog::panelStart_Click) return c.sqtp.SerialStart;
    if (click == &SqtpDialog::panelSize_Click) return c.sqtp.SerialSize;
    return c.sqtp.SerialIncrement;
}

TEST(SqtpDialog, RefusesValuesItCannotKeepAndIgnoresNonNumbers) {
    // Old values: number 5, start 10, size (per case), increment 3.
    const EntryCase cases[] = {
        {"number fits one byte", &SqtpDialog::panelSQTP_Click, 1, "255", false, 255},
        {"number too large for one byte", &SqtpDialog::panelSQTP_Click, 1, "256", true, 5},
        {"number too large for two bytes", &SqtpDialog::panelSQTP_Click, 2, "65536", true, 5},
        {"size not set yet", &SqtpDialog::panelSQTP_Click, 0, "70000", false, 70000},
        {"largest number", &SqtpDialog::panelSQTP_Click, 8, "2147483647", false, 2147483647},
        {"number beyond 32 bits", &SqtpDialog::panelSQTP_Click, 8, "2147483648", true, 5},
        {"negative number", &SqtpDialog::panelSQTP_Click, 8, "-1", true, 5},
        {"empty", &SqtpDialog::panelSQTP_Click, 2, "", false, 5},
        {"cancelled", &SqtpDialog::panelSQTP_Click, 2, std::nullopt, false, 5},
        {"not a number", &SqtpDialog::panelSQTP_Click, 2, "12ab", false, 5},
        {"fraction", &SqtpDialog::panelSQTP_Click, 2, "12.5", false, 5},
        {"start beyond 16 bits", &SqtpDialog::panelStart_Click, 2, "32768", true, 10},
        {"negative start", &SqtpDialog::panelStart_Click, 2, "-1", true, 10},
        {"size 8", &SqtpDialog::panelSize_Click, 2, "8", false, 8},
        {"size 9 ignored", &SqtpDialog::panelSize_Click, 2, "9", false, 2},
        {"negative size ignored", &SqtpDialog::panelSize_Click, 2, "-1", false, 2},
        {"negative increment", &SqtpDialog::panelInc_Click, 2, "-2", false, -2},
        {"increment beyond 16 bits", &SqtpDialog::panelInc_Click, 2, "40000", true, 3},
    };
    for (const auto& test : cases) {
        DialogBench bench;
        auto& s = bench.context->sqtp;
        s = {5, 10, test.size, 3, 0};
        bench.frontend.inputs = {test.entry};
        SqtpDialog dialog(*bench.context);
        (dialog.*test.click)();
        EXPECT_EQ(bench.frontend.messages.size(), test.told ? 1u : 0u) << test.name;
        EXPECT_EQ(Entered(*bench.context, test.click), test.expected) << test.name;
    }
}

TEST(SqtpDialog, CancelKeepsTheEntriesButWritesNothingAndOkTellsAFileItCannotWrite) {
    DialogBench bench;
    SqtpDialog dialog(*bench.context);
    bench.frontend.inputs = {"42"};
    dialog.panelSQTP_Click(); // then Cancel: the dialog closes without OK
    EXPECT_EQ(bench.context->sqtp.SerialNumber, 42);
    EXPECT_FALSE(std::filesystem::exists(bench.folder / "board.SQT"));

    bench.context->MemoryImage.ImageFile = (bench.folder / "gone" / "board.HEX").string();
    EXPECT_FALSE(dialog.cmdOK_Click()) << "the dialog stays open";
    ASSERT_EQ(bench.frontend.messages.size(), 1u);
    EXPECT_EQ(bench.frontend.messages[0].title, "Vexor 2 error");
}

TEST(SqtpDialog, OkWaitsForAnotherCopyHoldingTheSerialFileAndWritesAfterIt) {
    DialogBench bench;
    { std::ofstream(bench.folder / "board.SQT", std::ios::binary) << " 7 \r\n 20 \r\n 2 \r\n 1 \r\n"; }
    SqtpDialog dialog(*bench.context);
    bench.frontend.inputs = {"500", "20", "2", "1"};
    dialog.panelSQTP_Click();
    dialog.panelStart_Click();
    dialog.panelSize_Click();
    dialog.panelInc_Click();

    files::FileLock other = files::FileLock::Take((bench.folder / "board.SQT").string(), std::chrono::milliseconds(0));
    ASSERT_TRUE(other.locked());
    EXPECT_FALSE(dialog.cmdOK_Click(std::chrono::milliseconds(0))) << "the dialog stays open";
    ASSERT_EQ(bench.frontend.messages.size(), 1u);
    EXPECT_NE(bench.frontend.messages[0].text.find("in use by another copy"), std::string::npos);
    EXPECT_EQ(bench.serialFile(), " 7 \r\n 20 \r\n 2 \r\n 1 \r\n") << "the other copy's number is untouched";

    other.release();
    EXPECT_TRUE(dialog.cmdOK_Click(std::chrono::milliseconds(0)));
    EXPECT_EQ(bench.serialFile(), " 500 \r\n 20 \r\n 2 \r\n 1 \r\n");
}

} // namespace
} // namespace vexor::session
