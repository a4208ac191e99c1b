#include "catalogue/pic18_write_buffer.h"

#include <gtest/gtest.h>

namespace vexor::catalogue {
namespace {

TEST(Pic18WriteBuffer, EightBytesOnTheFxx2AndFxx8PartsAndNothingForUnknownParts) {
    for (const char* name :
         {"18F242", "18F252", "18F442", "18F452", "18F248", "18F258", "18F448", "18F458", "18f452", " 18F458 "})
        EXPECT_EQ(Pic18WriteBufferBytes(name), std::optional<std::uint16_t>(8)) << name;
    for (const char* name : {"18F4550", "16F877A", "", "18F45"}) EXPECT_FALSE(Pic18WriteBufferBytes(name)) << name;
}

} // namespace
} // namespace vexor::catalogue
