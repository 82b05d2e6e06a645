#pragma once

// The page every résumé is set on, in points (1/72 inch), measured from the
// page's top left corner: US Letter with three-quarter-inch margins and the
// page header three-eighths of an inch from the top, as in the .docx.
namespace quillory::render {

inline constexpr double page_width = 612;
inline constexpr double page_height = 792;
inline constexpr double margin = 54;
inline constexpr double header_top = 27;

inline constexpr double text_left = margin;
inline constexpr double text_width = page_width - 2 * margin;
inline constexpr double body_bottom = page_height - margin;

}  // namespace quillory::render
