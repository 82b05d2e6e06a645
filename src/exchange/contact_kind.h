#pragma once

#include <string>
#include <string_view>

namespace quillory::exchange {

// What a contact detail of the Personal Information section is, for formats
// that keep each kind in a field of its own.
enum class ContactKind { email, phone, url, other };

// An e-mail address: no white space, one "@" with text before it and a
// domain with a dot after it. A phone number: at least six digits and
// otherwise only spaces, + - . / ( ) and an extension ("ext", "x"). A web
// address: starts with a scheme (http://, https://) or "www.", or is a host
// name with a dot and letters after it, perhaps with a path; no white space.
// Anything else (a town, a note) is other.
ContactKind contact_kind(std::string_view detail);

// A web address as an absolute URI: "https://" put before one without a scheme.
std::string as_uri(std::string_view address);

}  // namespace quillory::exchange
