#pragma once

#include <optional>
#include <string>
#include <string_view>

// The contact line's tokens: which become links, and to what. Word characters
// are letters (Lu, Ll, Lt, Lm, Lo), characters with any Unicode numeric type,
// and "_"; combining marks are not. Phone digits are characters of numeric
// type decimal or digit, in any script. None of the tests can fail: text that
// is not UTF-8 simply fails to match.
namespace quillory::resume {

// The trimmed token is local@domain: the local part one or more word
// characters, dots or hyphens; the domain only those, with a last dot that is
// not its first character and only word characters (at least one) after it.
bool is_email(std::string_view token);

// Exactly ten digit characters anywhere in the token, whatever lies between.
bool is_phone(std::string_view token);

// The trimmed token begins with http://, https:// or www. in any letter case,
// or holds at least one "." and no space character (U+0020; tabs do not count).
bool is_url(std::string_view token);

// The token's digit characters in order, unchanged (other scripts kept).
std::string phone_digits(std::string_view token);

// The link target of a trimmed token, tested in this order: "mailto:" for an
// e-mail address, "tel:" and the digits for a phone number, the token itself
// for a web address starting with "http" (any case), else "http://" before it.
// nullopt: not a link, the token is written as plain text.
std::optional<std::string> link_target(std::string_view token);

}  // namespace quillory::resume
