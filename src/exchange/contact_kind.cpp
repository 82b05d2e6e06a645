/*
 * Sorts a contact detail into e-mail, web address, phone number or other. It tries each test in
 * that order on the trimmed text, and the first that matches decides. as_uri then turns a web
 * address into an absolute one. The tests share ASCII-only helpers, so white space, digits and
 * letters outside ASCII never count as such, and lower_ascii changes only A to Z. Each test checks
 * the shape of the text alone, with no lookup of domains or numbers.
 */
#include "exchange/contact_kind.h"

#include <algorithm>

#include "data/unicode_text.h"

namespace quillory::exchange {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool has_space(std::string_view text) { return std::any_of(text.begin(), text.end(), is_space); }

// Setting bit 0x20 turns 'A'..'Z' into 'a'..'z'; the range check leaves every other byte, UTF-8
// ones included, as it is.
std::string lower_ascii(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c | 0x20);
    return lowered;
}

bool has_scheme(std::string_view text) {
    const std::string lowered = lower_ascii(text.substr(0, 8));
    return lowered.starts_with("http://") || lowered.starts_with("https://");
}

bool is_email(std::string_view text) {
    const std::size_t at = text.find('@');
    // Exactly one "@", and not first: "a@b@c" and "@b.c" fail here.
    if (at == 0 || at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos) return false;
    const std::string_view domain = text.substr(at + 1);
    const std::size_t dot = domain.rfind('.');
    return !has_space(text) && dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size();
}

bool is_phone(std::string_view text) {
    std::string rest = lower_ascii(text);
    // An extension is the only place where letters may stand.
    for (const std::string_view extension : {"ext.", "ext", "x"}) {
        const std::size_t at = rest.find(extension);
        if (at != std::string::npos) {
            rest.erase(at, extension.size());
            break;
        }
    }
    // After that step, "+1 (555) 123-4567 ext. 89" holds only digits, spaces and allowed signs, 12
    // digits in all, so it counts as a phone.
    int digits = 0;
    for (const char c : rest) {
        if (is_digit(c))
            ++digits;
        else if (!is_space(c) && std::string_view("+-./()").find(c) == std::string_view::npos)
            return false;
    }
    return digits >= 6;
}

bool is_url(std::string_view text) {
    // "@" is refused so that an e-mail address never reads as a web address.
    if (text.empty() || has_space(text) || text.find('@') != std::string_view::npos) return false;
    if (has_scheme(text) || lower_ascii(text.substr(0, 4)) == "www.") return true;
    // A host name with a dot and a top-level domain of letters, then perhaps a path.
    const std::string_view host = text.substr(0, text.find_first_of("/?#"));
    const std::size_t dot = host.rfind('.');
    // At least one character is needed before the last dot and one after it, so ".com" and "v1."
    // fail.
    if (dot == std::string_view::npos || dot == 0 || dot + 2 > host.size()) return false;
    const std::string_view top = host.substr(dot + 1);
    // "example.com/jobs" has top "com" and is a web address; "555.123.4567" has top "4567", is
    // not, and goes on to the phone test.
    return std::all_of(top.begin(), top.end(), is_letter);
}

}  // namespace

ContactKind contact_kind(std::string_view detail) {
    // Trimmed first, so spaces around the text don't fail the no-white-space rules of the e-mail
    // and web tests.
    detail = data::trim(detail);
    if (is_email(detail)) return ContactKind::email;
    if (is_url(detail)) return ContactKind::url;
    if (is_phone(detail)) return ContactKind::phone;
    return ContactKind::other;
}

std::string as_uri(std::string_view address) {
    address = data::trim(address);
    if (has_scheme(address)) return std::string(address);
    return "https://" + std::string(address);
}

}  // namespace quillory::exchange
