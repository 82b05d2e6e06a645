/*
 * Copies an imported master résumé and carries the current résumé's window settings onto its first
 * record. Each record is copied into a new shared value, with a null record becoming a default
 * json::Value, and each key of settings_keys found on the current first record is then set on the
 * copy's first record.
 */
#include "exchange/window_settings.h"

#include <array>
#include <memory>
#include <string_view>

#include "data/settings.h"

namespace quillory::exchange {

namespace {

constexpr std::array<std::string_view, 7> settings_keys = {
    data::window_title_key, data::main_font_size_key, data::window_width_key,     data::window_height_key,
    data::editor_width_key, data::editor_height_key,  data::editor_text_size_key,
};

}  // namespace

data::MasterResume keep_window_settings(const data::MasterResume& imported, const data::MasterResume& current) {
    data::MasterResume merged;
    merged.reserve(imported.size());
    for (const data::SectionPtr& record : imported)
        merged.push_back(std::make_shared<json::Value>(record ? *record : json::Value()));
    // Nothing is carried when either résumé is empty or a first record is null or not an object;
    // the copies are returned as they are.
    if (merged.empty() || current.empty() || !current.front() || !current.front()->is_object()) return merged;
    json::Value& first = *merged.front();
    if (!first.is_object()) return merged;
    for (const std::string_view key : settings_keys)
        if (const json::Value* setting = current.front()->find(key)) first.set(key, *setting);
    return merged;
}

}  // namespace quillory::exchange
