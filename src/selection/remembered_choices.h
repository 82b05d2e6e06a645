#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/master_resume.h"
#include "json/value.h"
#include "resume/look.h"
#include "selection/selection_state.h"

namespace quillory::selection {

// The choices that made one generated résumé, remembered under its name so
// that a later application can start from them instead of the defaults.
struct RememberedChoices {
    std::string name;       // the trimmed output file name
    std::string generated;  // local time, "2026-12-14 10:26:13"
    std::vector<std::pair<std::string, bool>> sections;  // section flags by title
    std::vector<std::pair<ItemKey, bool>> items;         // item flags by item key
    std::string objective;
    std::string custom_objective;
    // The design and paper it was set in; entries remembered before there
    // was a choice have none.
    std::optional<resume::DocumentChoice> document;
};

// The choices the panel shows for `resume`: the flag of every section and
// item it registers (keys as the panel keys them), the objective value and
// the custom text.
RememberedChoices remember_choices(const data::MasterResume& resume, const SelectionState& state, std::string name,
                                   std::string custom_objective, std::string generated);

// The same, with the design and paper the document was set in.
RememberedChoices remember_choices(const data::MasterResume& resume, const SelectionState& state, std::string name,
                                   std::string custom_objective, std::string generated,
                                   const resume::DocumentChoice& document);

struct AppliedChoices {
    std::size_t applied = 0;  // flags set from the remembered ones
    std::size_t missing = 0;  // remembered sections and items that no longer exist
    // The objective to choose: the remembered one while it still exists
    // (an alternative or "Custom"), else the first alternative; none when
    // there is no objective section to choose in.
    std::optional<std::string> objective;
};

// Sets every flag of today's panel that was remembered to its remembered
// value; flags of sections and items added since keep their defaults. The
// design and paper are the caller's to restore, from `choices.document`.
AppliedChoices apply_choices(const RememberedChoices& choices, const data::MasterResume& resume,
                             SelectionState& state);

// What applying tells about the sections and items the choices name that the
// résumé no longer has ("2 remembered sections or items no longer exist.");
// empty when there are none. The window and the command line say the same.
std::string missing_choices_note(std::size_t missing);

// The stored form, one entry of applications.json, and back; an entry of
// another shape gives nullopt (and stays in the file untouched).
json::Value to_value(const RememberedChoices& choices);
std::optional<RememberedChoices> from_value(const json::Value& entry);

// Puts `entry` first in the list, replacing any earlier entry of that name.
void remember_first(json::Array& list, const RememberedChoices& choices);
// Removes the entries of that name; whether there was one.
bool forget(json::Array& list, std::string_view name);
// The entries that can be applied, in stored order (newest first).
std::vector<RememberedChoices> usable_entries(const json::Array& list);

}  // namespace quillory::selection
