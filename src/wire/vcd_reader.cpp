// SPDX-License-Identifier: GPL-3.0-or-later
#include "wire/vcd_reader.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace vexor::wire {

namespace {

// Splits the text into blank-separated words, one at a time; never reads past the end.
class Words {
public:
    // Keeps only a view, and the words handed out point into the same text, so that text must
    // outlive them.
    explicit Words(std::string_view text) : text_(text) {}
    // A word handed out is never empty, which lets callers use front() on it. At the end of the
    // text word keeps its old value.
    bool next(std::string_view& word) {
        while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
        if (pos_ >= text_.size()) return false;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !IsBlank(text_[pos_])) ++pos_;
        word = text_.substr(start, pos_ - start);
        return true;
    }

private:
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Accepts digits only, with no sign or blank. Nineteen digits reach at most 9999999999999999999,
// which still fits 64 bits, so the sum cannot overflow; longer input is refused even when leading
// zeros make its value small.
bool ParseNumber(std::string_view s, std::uint64_t& value) {
    if (s.empty() || s.size() > 19) return false;
    value = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

// Nanoseconds per time unit of "$timescale N unit $end"; 0 for a scale that is not whole ns
// or not known.
std::uint64_t ScaleNs(std::string_view number, std::string_view unit) {
    std::uint64_t n = 0;
    // The number must be 1, 10 or 100, so "100 us" gives 100000 and "5 ns" gives 0.
    if (!ParseNumber(number, n) || (n != 1 && n != 10 && n != 100)) return 0;
    if (unit == "s") return n * 1'000'000'000;
    if (unit == "ms") return n * 1'000'000;
    if (unit == "us") return n * 1'000;
    if (unit == "ns") return n;
    if (unit == "ps" && n == 1000) return 1;
    return 0;
}

// Makes a fresh trace holding only the message, so a failed read never hands back a part of the
// samples.
Trace Fail(std::string error) {
    Trace t;
    t.error = std::move(error);
    return t;
}

} // namespace

// The result is also the wire's bit number in each sample. When two wires share a name the first
// declared wins, and -1 means there is none.
int Trace::wire(std::string_view name) const {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

Trace ReadVcd(std::string_view text) {
    // sigrok-cli's VCD export begins with a line of its own, "META samplerate: N", before the
    // header.
    if (text.starts_with("META ")) {
        const std::size_t end = text.find('\n');
        // With no line break the text becomes empty, and the read then fails for want of
        // $enddefinitions.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    Trace trace;
    // Maps a wire's identifier code to its bit number. std::less<> allows lookups by string_view
    // without building a string for each change.
    std::map<std::string, std::size_t, std::less<>> codes;
    // Without a $timescale the stamps are taken as nanoseconds.
    std::uint64_t scale = 1;
    Words words(text);
    std::string_view w;
    bool definitions = true;
    // Declarations and header sections up to $enddefinitions.
    while (definitions && words.next(w)) {
        if (w == "$var") {
            std::array<std::string_view, 5> f{}; // type size code name $end (name may carry a range)
            for (auto& part : f)
                if (!words.next(part)) return Fail("a $var declaration ends early");
            // In "$var wire 1 ! data [0] $end" the fifth word is "[0]", so the rest is read up to
            // $end and the name stays "data".
            if (f[4] != "$end") {
                std::string_view rest;
                do {
                    if (!words.next(rest)) return Fail("a $var declaration has no $end");
                } while (rest != "$end");
            }
            if (f[1] != "1") return Fail("wire " + std::string(f[3]) + " is wider than one bit");
            // Each wire takes one bit of the 32-bit state below, so MaxWires must not exceed 32.
            if (trace.names.size() >= Trace::MaxWires) return Fail("more wires than the reader keeps");
            if (codes.count(f[2]) != 0) return Fail("identifier " + std::string(f[2]) + " declared twice");
            // The size before the name is added is the new wire's index, so this line must come
            // before the next one.
            codes.emplace(std::string(f[2]), trace.names.size());
            trace.names.emplace_back(f[3]);
        } else if (w == "$timescale") {
            std::string_view number, unit;
            if (!words.next(number)) return Fail("$timescale ends early");
            // "1ns" written as one word
            std::size_t digits = 0;
            while (digits < number.size() && number[digits] >= '0' && number[digits] <= '9') ++digits;
            // "1ns" splits into "1" and "ns" here; for "1 ns" the unit is the next word.
            if (digits < number.size()) {
                unit = number.substr(digits);
                number = number.substr(0, digits);
            } else if (!words.next(unit)) {
                return Fail("$timescale ends early");
            }
            scale = ScaleNs(number, unit);
            // Refusing 0 here also protects the division by scale in the range check on time
            // stamps.
            if (scale == 0) return Fail("a time scale the reader does not know");
            std::string_view end;
            if (!words.next(end) || end != "$end") return Fail("$timescale has no $end");
        } else if (w == "$enddefinitions") {
            if (!words.next(w) || w != "$end") return Fail("$enddefinitions has no $end");
            definitions = false;
        } else if (!w.empty() && w.front() == '$') {
            // $version, $comment, $date, $scope, $upscope: skipped to their $end
            if (w == "$end") return Fail("a $end without its section");
            do {
                if (!words.next(w)) return Fail("a header section has no $end");
            } while (w != "$end");
        } else {
            return Fail("text before $enddefinitions: " + std::string(w.substr(0, 20)));
        }
    }
    if (definitions) return Fail("no $enddefinitions");

    // Holds the current value of all wires and carries over from one time stamp to the next, as
    // the file lists only changes. Wires read as 0 until their first change.
    std::uint32_t state = 0;
    bool haveTime = false;
    std::uint64_t time = 0;
    while (words.next(w)) {
        if (w.front() == '#') {
            std::uint64_t t = 0;
            if (!ParseNumber(w.substr(1), t)) return Fail("a bad time stamp " + std::string(w.substr(0, 24)));
            // Tested before multiplying, because a wrapped product could pass for a valid earlier
            // or later time.
            if (t > UINT64_MAX / scale) return Fail("a time stamp out of range");
            t *= scale;
            // An equal time is accepted; its changes join the sample already there.
            if (haveTime && t < time) return Fail("time goes backwards at #" + std::to_string(t));
            time = t;
            haveTime = true;
            continue;
        }
        // Only the keywords are skipped. The values inside a dump block are read as ordinary
        // changes, and its $end is dropped here.
        if (w == "$dumpvars" || w == "$dumpall" || w == "$dumpon" || w == "$dumpoff" || w == "$end") continue;
        if (w == "$comment") {
            do {
                if (!words.next(w)) return Fail("a $comment has no $end");
            } while (w != "$end");
            continue;
        }
        const char v = w.front();
        // Vector and real changes, which begin with b or r, are refused here, matching the one-bit
        // rule for declarations.
        if (v != '0' && v != '1' && v != 'x' && v != 'X' && v != 'z' && v != 'Z')
            return Fail("not a one-bit change: " + std::string(w.substr(0, 24)));
        if (!haveTime) return Fail("a change before the first time stamp");
        const auto code = codes.find(w.substr(1));
        if (code == codes.end()) return Fail("a change of an undeclared wire " + std::string(w.substr(0, 24)));
        const std::uint32_t mask = 1u << code->second;
        state = (v == '1') ? (state | mask) : (state & ~mask); // x and z read as 0
        // Changes under one time stamp merge into one sample: "#5 1! 1?" gives a single sample at
        // 5 with both bits set, so lines switched together are seen together. A time stamp with no
        // change after it adds no sample.
        if (!trace.samples.empty() && trace.samples.back().timeNs == time) {
            trace.samples.back().bits = state;
        } else {
            if (trace.samples.size() >= Trace::MaxSamples) return Fail("more changes than the reader keeps");
            trace.samples.push_back({time, state});
        }
    }
    return trace;
}

Trace ReadVcdFile(const std::string& path) {
    std::error_code error;
    // The error_code forms report a missing or unreadable path through error instead of throwing.
    const auto bytes = std::filesystem::file_size(path, error);
    if (error || !std::filesystem::is_regular_file(path, error)) return Fail("cannot read " + path);
    // Checked before reading, so an oversized file is never loaded into memory.
    if (bytes > Trace::MaxFileBytes) return Fail(path + " is larger than the reader keeps");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("cannot open " + path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The text ends with this call, so whatever the trace keeps must be its own copy.
    return ReadVcd(text);
}

} // namespace vexor::wire
