#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "docx/wordml.h"
#include "resume/look.h"

// Quillory's own blank document: what a new document holds before anything is
// written into it, in a design's look and on its paper.
namespace quillory::docx::ooxml {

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

// "Normal", "heading 1" and "List Bullet" in the look's formats.
std::vector<Style> blank_styles(const resume::Look& look);
SectionProperties blank_section(const resume::Look& look, resume::Paper paper);

// A design's formats as WordprocessingML properties. A right tab stop goes at
// `text_width` (twips from the left margin); a bold or underline set to off
// is not written, since no style under a run sets them on.
ParagraphProperties paragraph_properties(const resume::ParagraphFormat& format, int text_width);
RunProperties run_properties(const resume::RunFormat& format);

// Part texts. The styles part is written from the document's current styles,
// over the look's document defaults.
std::string styles_part_text(const std::vector<Style>& styles, const resume::Style& defaults);
std::string numbering_part_text(const resume::BulletLook& bullet);
std::string settings_part_text();
// `moment` is a W3CDTF UTC time such as "2024-05-01T09:30:00Z"; an empty
// title or creator is left out.
std::string core_properties_part_text(std::string_view moment, std::string_view title = {},
                                      std::string_view creator = {});
std::string app_properties_part_text();

// The current UTC time in W3CDTF, to the second.
std::string current_moment();

}  // namespace quillory::docx::ooxml
