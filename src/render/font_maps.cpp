/*
 * Chooses between two Pango font maps: one built once from the renderer's own fontconfig file, and
 * one over the system configuration. own_fonts loads that file on its first call, keeping a font
 * map and the union of every loaded font's character set. own_fonts_cover checks text against that
 * union, and font_map_for picks the own map only when it covers the text.
 * make_own_fonts_the_default sets a flag that load_own_fonts reads, so it counts only when called
 * before anything first reaches own_fonts.
 */
#include "render/font_maps.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include "json/utf8.h"
#include "platform/installation.h"

namespace quillory::render {

namespace fs = std::filesystem;

namespace {

// Read only inside load_own_fonts, which runs once; setting it after that changes nothing.
bool own_fonts_are_the_default = false;

struct OwnFonts {
    PangoFontMap* map = nullptr;
    FcCharSet* coverage = nullptr;  // every character one of the fonts has a glyph for
};

// Reads the /proc/self/exe link; where that fails there is no folder to search, and the own fonts
// stay unloaded.
std::optional<fs::path> program_directory() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return program.parent_path();
}

OwnFonts load_own_fonts() {
    OwnFonts fonts;
    const auto folder = program_directory();
    const auto file = folder ? find_font_configuration(*folder) : std::nullopt;
    if (!file) return fonts;
    FcConfig* config = FcConfigCreate();
    // A file that does not parse, or whose fonts cannot be built, leaves both pointers null, so
    // every text falls back to the system map.
    if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file->c_str()), FcTrue) ||
        !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return fonts;
    }
    FcCharSet* coverage = FcCharSetCreate();
    // The union of the character sets of the fonts this configuration loaded; a font without a
    // charset adds nothing.
    if (FcFontSet* set = FcConfigGetFonts(config, FcSetSystem)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcCharSet* characters = nullptr;
            if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &characters) == FcResultMatch)
                FcCharSetMerge(coverage, characters, nullptr);
        }
    }
    if (FcCharSetCount(coverage) == 0) {
        // The fonts it names are not installed: the system's fonts will do.
        FcCharSetDestroy(coverage);
        FcConfigDestroy(config);
        return fonts;
    }
    // Makes this configuration fontconfig's current one, before the local reference is dropped
    // below.
    if (own_fonts_are_the_default) FcConfigSetCurrent(config);
    fonts.map = pango_cairo_font_map_new();
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fonts.map), config);
    FcConfigDestroy(config);  // the font map holds its own reference
    fonts.coverage = coverage;
    return fonts;
}

const OwnFonts& own_fonts() {
    // A function-local static: loaded on the first call only, and a failed load is never retried.
    static const OwnFonts fonts = load_own_fonts();
    return fonts;
}

// Characters that need no glyph: controls (tab and line ends among them) and
// format characters such as the joiners and the soft hyphen.
bool needs_glyph(char32_t c) {
    const GUnicodeType type = g_unichar_type(static_cast<gunichar>(c));
    return type != G_UNICODE_CONTROL && type != G_UNICODE_FORMAT && !(c >= 0xFE00 && c <= 0xFE0F) &&
           !(c >= 0xE0100 && c <= 0xE01EF);
}

}  // namespace

std::optional<fs::path> find_font_configuration(const fs::path& program_directory) {
    // The program's own folder is tried first, then the installed resource folder beneath it; the
    // first regular file found wins.
    for (const fs::path& folder : {program_directory, program_directory / platform::installed_resource_folder}) {
        const fs::path file = (folder / font_configuration_file).lexically_normal();
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

void make_own_fonts_the_default() {
    own_fonts_are_the_default = true;
    own_fonts();
}

PangoFontMap* own_font_map() { return own_fonts().map; }

PangoFontMap* system_font_map() {
    static PangoFontMap* const map = pango_cairo_font_map_new();
    return map;
}

// Without a coverage set this is false for any text, empty text included; with one, empty text is
// covered.
bool own_fonts_cover(std::string_view text) {
    const OwnFonts& fonts = own_fonts();
    if (!fonts.coverage) return false;
    std::size_t at = 0;
    while (at < text.size()) {
        // Printable ASCII is in the text font: skip it quickly.
        if (const auto byte = static_cast<unsigned char>(text[at]); byte >= 0x20 && byte < 0x7F) {
            ++at;
            continue;
        }
        const char32_t c = json::utf8::next(text, at);
        if (needs_glyph(c) && !FcCharSetHasChar(fonts.coverage, static_cast<FcChar32>(c))) return false;
    }
    return true;
}

PangoFontMap* font_map_for(std::string_view text) {
    return own_fonts_cover(text) ? own_font_map() : system_font_map();
}

}  // namespace quillory::render
