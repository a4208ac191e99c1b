// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the OK sound: a short rising two-note chime, 16-bit mono PCM WAV at 22050 Hz.
// Run at build time: ok_sound FILE.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <vector>

namespace {

constexpr int Rate = 22050;

struct Note {
    double hertz;
    double seconds;
};

void put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::vector<char>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

void putText(std::vector<char>& out, const char* text) {
    for (; *text != '\0'; ++text) out.push_back(*text);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ok_sound FILE\n");
        return 2;
    }
    const Note notes[] = {{880.0, 0.09}, {1318.5, 0.16}};
    std::vector<std::int16_t> samples;
    for (const Note& note : notes) {
        const int count = static_cast<int>(note.seconds * Rate);
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / Rate;
            // A quick attack and an exponential decay, so that no note clicks.
            const double attack = std::min(1.0, t / 0.004);
            const double decay = std::exp(-t * 18.0);
            const double tone = std::sin(2.0 * std::numbers::pi * note.hertz * t) +
                                0.25 * std::sin(4.0 * std::numbers::pi * note.hertz * t);
            samples.push_back(static_cast<std::int16_t>(std::lround(9000.0 * attack * decay * tone)));
        }
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<char> out;
    putText(out, "RIFF");
    put32(out, 36 + dataBytes);
    putText(out, "WAVE");
    putText(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, Rate);
    put32(out, Rate * 2);
    put16(out, 2);
    put16(out, 16);
    putText(out, "data");
    put32(out, dataBytes);
    for (const std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "ok_sound: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
