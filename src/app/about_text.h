// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the About window (also the start-up splash), of --version and of the main
// window's caption.

#include <string>

namespace vexor::app {

inline constexpr const char* AboutTitle = "Vexor XP Programmer";
// The platform the program runs on and how it reaches the programmer.
inline constexpr const char* AboutPlatformLine = "For Linux, through the kernel's parallel-port driver (ppdev)";

// The copyright and licence, as the About window and --version show them.
inline constexpr const char* CopyrightLine = "Copyright (C) 2026 The Vexor developers";
inline constexpr const char* LicenceLines =
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.";

// Major and minor version joined by a point ("2.1").
std::string AppVersionText();
// "Version " and major, minor and revision ("Version 2.1.0").
std::string AboutVersionText();
// "Vexor XP      V" followed by the version ("Vexor XP      V2.1").
std::string MainCaption(const std::string& appVersion);

// The title of messages that name no title of their own.
inline constexpr const char* DefaultTitle = "Vexor";

} // namespace vexor::app
