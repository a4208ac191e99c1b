#include "catalogue/id_box.h"

#include <gtest/gtest.h>

#include <string>

namespace vexor::catalogue {
namespace {

TEST(IdBox, HexUpToTheFirstBadCharacterCappedAt3FFF) {
    struct Case {
        std::string text;
        const char* shown;
        std::uint16_t value;
    };
    for (const Case& c :
         {Case{"12G4", "12", 0x12}, Case{"4000", "3FFF", 0x3FFF}, Case{"FFFF", "3FFF", 0x3FFF}, Case{"", "0", 0},
          Case{"xyz", "0", 0}, Case{"0012", "12", 0x12}, Case{"3fff", "3FFF", 0x3FFF}, Case{"FFFFFFFF", "3FFF", 0x3FFF},
          Case{std::string(500, 'F'), "3FFF", 0x3FFF}, Case{" 12", "0", 0}}) {
        const IdBoxValue v = IdBoxLostFocus(c.text);
        EXPECT_EQ(v.text, c.shown) << c.text;
        EXPECT_EQ(v.value, c.value) << c.text;
    }
}

} // namespace
} // namespace vexor::catalogue
