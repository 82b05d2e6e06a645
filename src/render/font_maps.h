#pragma once

#include <string_view>

#include <pango/pango.h>

#include "render/font_configuration.h"

// The fonts pages are set in. Internal to the renderer: it includes GLib.
namespace quillory::render {

// Fonts for text: the font map of the renderer's own configuration when
// there is one and its fonts have a glyph for every character `text` shows,
// else one of every font the system configuration knows. Each is made once
// and kept for the rest of the process.
PangoFontMap* font_map_for(std::string_view text);

// For a process that sets text for pages and nothing else (quillory-cli's
// PDF module): the renderer's own configuration becomes fontconfig's default
// as well, so that nothing loads the system's whole configuration besides
// (Pango starts doing so as soon as a font map is made). Call it before
// anything is laid out; never in a program with a user interface, whose
// toolkit needs the system's fonts.
void make_own_fonts_the_default();

// True when the own fonts have a glyph for every character `text` shows.
bool own_fonts_cover(std::string_view text);
PangoFontMap* own_font_map();     // nullptr without a configuration of our own
PangoFontMap* system_font_map();

}  // namespace quillory::render
