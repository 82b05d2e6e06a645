#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace quillory::render {

// The renderer's own font configuration: the fonts the designs use, and the
// few that cover what they lack.
inline constexpr std::string_view font_configuration_file = "quillory-fonts.conf";

// Where it is: beside the program in a build, in the installed resource
// folder after an install (as the shipped data is found); nullopt when
// neither has it.
std::optional<std::filesystem::path> find_font_configuration(const std::filesystem::path& program_directory);

}  // namespace quillory::render
