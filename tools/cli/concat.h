// Texts joined by appending. (GCC 12 at -O3 warns falsely, -Wrestrict, on "literal" + std::string.)
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace cli {

inline std::string concat(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) text += part;
    return text;
}

}  // namespace cli
