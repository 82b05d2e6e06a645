#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "generator/wordml.h"

// Quillory's own blank document: what a new document holds before anything is
// written into it. Arial-based, US Letter with three-quarter-inch margins.
namespace quillory::generator::ooxml {

enum class StyleType { paragraph, character };

struct Style {
    StyleType type = StyleType::paragraph;
    std::string id;
    std::string name;  // built-in ones in lower case ("heading 1"): readers find headings by it
    std::string based_on;
    std::string next;
    bool is_default = false;
    int ui_priority = 0;  // 0: not written
    bool quick_format = false;
    ParagraphProperties paragraph;
    RunProperties run;
};

inline constexpr std::string_view normal_style_id = "Normal";
inline constexpr std::string_view heading1_style_id = "Heading1";
inline constexpr std::string_view list_bullet_style_id = "ListBullet";
// The numbering definition that gives "List Bullet" its bullets.
inline constexpr int bullet_numbering_id = 1;

std::vector<Style> blank_styles();
SectionProperties blank_section();

// Part texts. The styles part is written from the document's current styles.
std::string styles_part_text(const std::vector<Style>& styles);
std::string numbering_part_text();
std::string settings_part_text();
// `moment` is a W3CDTF UTC time such as "2024-05-01T09:30:00Z".
std::string core_properties_part_text(std::string_view moment);
std::string app_properties_part_text();

// The current UTC time in W3CDTF, to the second.
std::string current_moment();

}  // namespace quillory::generator::ooxml
