#pragma once

#include <array>
#include <string>
#include <string_view>

#include "json/value.h"

// The basics of a JSON Resume file and the two sections they make: the name
// and contact details (Personal Information), the label and summary (Objective).
namespace quillory::exchange::json_resume {

// The basics fields each section is made of.
inline constexpr std::array<std::string_view, 6> personal_keys = {"name", "email",    "phone",
                                                                  "url",  "location", "profiles"};
inline constexpr std::array<std::string_view, 2> objective_keys = {"label", "summary"};

// The name, then the e-mail address, phone number, web address, location
// and profiles, in that order; empty when there is none of them. A location
// is one line ("12 Quay St, 4000-123 Porto, PT"), a profile its web address
// or else "network: username".
json::Array personal_content(const json::Value& basics);

// The label, then the summary.
json::Array objective_content(const json::Value& basics);

// The basics fields a Personal Information section's content goes back to:
// the name, the first e-mail address, phone number and other text (as the
// location's address), the first web address of no known network, and the
// other web addresses as profiles.
json::Value personal_basics(const json::Array& content);

// The basics fields an Objective section's content goes back to: one
// statement is the summary; of two or more, the first is the label and the
// second the summary.
json::Value objective_basics(const json::Array& content);

// Only the members of `basics` named in `keys` that it has, in its own order.
template <std::size_t N>
json::Value basics_part(const json::Value& basics, const std::array<std::string_view, N>& keys) {
    json::Value part = json::Object{};
    if (const json::Object* members = basics.as_object())
        for (const json::Member& member : *members)
            for (const std::string_view key : keys)
                if (member.key == key) part.set(key, member.value);
    return part;
}

}  // namespace quillory::exchange::json_resume
