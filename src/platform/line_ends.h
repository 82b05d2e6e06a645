#pragma once

#include <string>

namespace quillory::platform {

// LF becomes the platform's line separator: CR LF on Windows, LF elsewhere.
inline std::string to_platform_line_ends(std::string text) {
#ifdef _WIN32
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        if (c == '\n') out.push_back('\r');
        out.push_back(c);
    }
    return out;
#else
    return text;
#endif
}

}  // namespace quillory::platform
