#pragma once
// The texts of the About window (also the start-up splash) and of the main window's caption.

#include <string>

namespace vexor::app {

inline constexpr const char* AboutTitle = "Vexor XP Programmer";
inline constexpr const char* AboutPlatformLine = "For Windows 98, ME, NT, 2000 and XP";

// Major and minor version joined by a point ("2.1").
std::string AppVersionText();
// "Version " and major, minor and revision ("Version 2.1.0").
std::string AboutVersionText();
// "Vexor XP      V" followed by the version ("Vexor XP      V2.1").
std::string MainCaption(const std::string& appVersion);

// The title of messages that name no title of their own.
inline constexpr const char* DefaultTitle = "Vexor";

} // namespace vexor::app
