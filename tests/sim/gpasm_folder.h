// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh folder for each test of the chip files: gpasm's programs, the files a chip is saved
// to, removed when the test ends.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vexor::sim {

class GpasmFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("vexor_" + std::string(test->test_suite_name()) + "_" + std::string(test->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Assembles source for the processor and returns the HEX file's path.
    std::string assemble(const std::string& processor, const std::string& source) {
        const std::filesystem::path asmFile = dir_ / (processor + ".asm");
        std::ofstream(asmFile) << source;
        const std::filesystem::path hex = dir_ / (processor + ".hex");
        const std::string cmd = "gpasm -q -p " + processor + " -o " + hex.string() + " " + asmFile.string() + " > " +
                                (dir_ / "gpasm.log").string() + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return hex.string();
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

} // namespace vexor::sim
