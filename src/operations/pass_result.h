// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a program pass ends: success, a write failure at the pass's address counter, or a
// configuration failure. The Program command takes the matching end.

#include <cstdint>

namespace vexor::operations {

struct PassResult {
    enum class Kind { Success, WriteFailure, ConfigFailure };
    Kind kind = Kind::Success;
    std::uint32_t address = 0; // WriteFailure: the failing word, ID (0x2000 + k) or data byte (0x2100 + i)

    static PassResult success() { return {}; }
    static PassResult writeFailure(std::uint32_t address) { return {Kind::WriteFailure, address}; }
    static PassResult configFailure() { return {Kind::ConfigFailure, 0}; }
};

} // namespace vexor::operations
