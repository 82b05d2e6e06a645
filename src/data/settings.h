#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/master_resume.h"
#include "json/value.h"

namespace quillory::data {

// UI settings ride on the first record of the document, as extra keys.
inline constexpr std::string_view window_title_key = "window_title";
inline constexpr std::string_view main_font_size_key = "main_window_font_size";
inline constexpr std::string_view window_width_key = "window_width";
inline constexpr std::string_view window_height_key = "window_length";
inline constexpr std::string_view editor_width_key = "editor_window_width";
inline constexpr std::string_view editor_height_key = "editor_window_length";
inline constexpr std::string_view editor_text_size_key = "editor_text_size";
// The design and paper size of generated documents, by name ("Modern", "A4").
inline constexpr std::string_view document_design_key = "document_design";
inline constexpr std::string_view paper_size_key = "paper_size";

inline constexpr std::string_view default_window_title = "Quillory";
inline constexpr long long default_main_font_size = 14;
inline constexpr int default_window_width = 600;
inline constexpr int default_window_height = 700;
inline constexpr int default_wrap_length = 500;
inline constexpr int default_editor_width = 600;
inline constexpr int default_editor_height = 700;
inline constexpr long long default_editor_text_size = 16;

// The integer that `text` stands for by the rule of the settings (optional
// sign, Unicode decimal digits with single underscores between them, white
// space around it), of any length, in plain form: a minus sign when it is
// negative, then ASCII digits without leading zeros ("0" for zero). nullopt
// when the text is not such an integer.
std::optional<std::string> integer_text(std::string_view text);
// Compares two integers in that plain form by value: below, equal or above zero.
int compare_integer_texts(std::string_view a, std::string_view b);

// The integer a setting stands for, or nullopt when it does not convert:
// a string of optional sign and Unicode decimal digits (single underscores
// between digits, white space around it), a number truncated toward zero,
// true and false as 1 and 0. Values beyond 64 bits do not convert.
std::optional<long long> setting_to_integer(const json::Value& value);

// A setting of the first record converted to an integer; nullopt when there is
// no first record, it lacks the key, or the value does not convert.
std::optional<long long> integer_setting(const MasterResume& resume, std::string_view key);

// The first record's `window_title` when it is a non-empty string.
std::optional<std::string> stored_window_title(const MasterResume& resume);

// Main font size in points: the stored setting, or 14.
long long main_font_size(const MasterResume& resume);

}  // namespace quillory::data
