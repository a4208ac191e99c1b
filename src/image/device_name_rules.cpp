#include "image/device_name_rules.h"

namespace vexor::image {

std::string_view TrimBlanks(std::string_view name) {
    const auto first = name.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = name.find_last_not_of(' ');
    return name.substr(first, last - first + 1);
}

bool NameBegins(std::string_view name, std::string_view prefix) {
    return name.starts_with(prefix);
}

bool NameIs(std::string_view name, std::string_view whole) {
    return TrimBlanks(name) == whole;
}

bool HasDataEepromSection(std::string_view name) {
    return NameIs(name, "16F628") || NameBegins(name, "16F8") || NameBegins(name, "16C8");
}

int TwelveBitIdAddress(std::string_view name) {
    if (NameBegins(name, "12C508") || NameBegins(name, "12CE509")) return 0x200;
    if (NameBegins(name, "12C518") || NameBegins(name, "12CE519") || NameBegins(name, "16C505")) return 0x400;
    return -1;
}

} // namespace vexor::image
