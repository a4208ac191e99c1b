// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the catalogue file as text. Every reader opens the file and reads it from the
// start on each call; nothing is cached.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexor::catalogue {

// The shipped catalogue is some ten kilobytes; a file larger than this is no catalogue.
inline constexpr std::size_t LargestCatalogueFile = 16u * 1024u * 1024u;

// The catalogue's text. nullopt when it cannot be opened, or is no regular file of at most
// LargestCatalogueFile bytes (a directory, a FIFO, a device): it is then missing.
std::optional<std::string> ReadCatalogueText(const std::filesystem::path& file);

// The file's lines without their ends. CR LF, LF and a lone CR all end a line; a last line
// without an end is kept. nullopt when the file cannot be read (missing catalogue).
std::optional<std::vector<std::string>> ReadCatalogueLines(const std::filesystem::path& file);

// Splits text into lines by the same rule as ReadCatalogueLines.
std::vector<std::string> SplitCatalogueLines(std::string_view text);

// True when the first key.size() characters of line, upper-cased, equal key (key itself is
// compared as given). A line shorter than the key never matches.
bool LineStartsWithKey(std::string_view line, std::string_view key);

} // namespace vexor::catalogue
