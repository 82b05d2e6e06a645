/*
 * Converts between a JSON Resume basics object and the content arrays of two résumé sections.
 * personal_content and objective_content flatten basics fields into lines of text, and
 * personal_basics and objective_basics read such lines back into basics fields. On the way back,
 * the small table of known network hosts decides whether a web address becomes the plain url or a
 * profile with a network name and username. The name always sits at index 0 of personal content,
 * which is what lets personal_basics read the details from index 1.
 */
#include "exchange/json_resume_basics.h"

#include <optional>
#include <vector>

#include "exchange/contact_kind.h"
#include "exchange/entry_text.h"

namespace quillory::exchange::json_resume {

namespace {

struct Network {
    std::string_view host;
    std::string_view name;
};

// Where a web address is a profile on a network that résumé readers know by name.
constexpr Network networks[] = {
    {"linkedin.com", "LinkedIn"},
    {"github.com", "GitHub"},
    {"gitlab.com", "GitLab"},
    {"bitbucket.org", "Bitbucket"},
    {"twitter.com", "Twitter"},
    {"x.com", "X"},
    {"stackoverflow.com", "Stack Overflow"},
    {"medium.com", "Medium"},
    {"behance.net", "Behance"},
    {"dribbble.com", "Dribbble"},
    {"youtube.com", "YouTube"},
    {"orcid.org", "ORCID"},
};

// Only A to Z are lowered; every other byte, including UTF-8 letters, is left as it is, so host
// matching ignores ASCII case only.
std::string lower_ascii(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c | 0x20);
    return lowered;
}

// The host and path of a web address, the scheme and a leading "www." taken off.
std::pair<std::string, std::string_view> host_and_path(std::string_view address) {
    // Everything up to and including the first "://" is dropped; an address without a scheme is
    // taken as starting with its host. "GitHub.com/ann" gives host "github.com" and path "ann".
    if (const std::size_t scheme = address.find("://"); scheme != std::string_view::npos)
        address.remove_prefix(scheme + 3);
    const std::size_t slash = address.find('/');
    std::string host = lower_ascii(address.substr(0, slash));
    if (host.starts_with("www.")) host.erase(0, 4);
    // The path starts after the first slash; with no slash it is empty.
    return {host, slash == std::string_view::npos ? std::string_view() : address.substr(slash + 1)};
}

// "uk.linkedin.com" of "linkedin.com", never "notlinkedin.com".
bool is_subdomain(std::string_view host, std::string_view domain) {
    // The size check and the dot just before the suffix make the domain a whole label. A host
    // equal to the domain is false here, so network_of tests equality on its own.
    return host.size() > domain.size() && host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.';
}

std::optional<Network> network_of(std::string_view address) {
    const auto [host, path] = host_and_path(address);
    // The first table entry whose host is equal to this host, or a parent domain of it, is the
    // network.
    for (const Network& network : networks)
        if (host == network.host || is_subdomain(host, network.host)) return network;
    return std::nullopt;
}

// Gives a JSON Resume profile object. The url is always set, through as_uri, while the network and
// username are set only for a host in the table.
json::Value profile(std::string_view address) {
    json::Value entry = json::Object{};
    if (const auto network = network_of(address)) {
        entry.set("network", json::Value(network->name));
        // The last part of the path is the user's name on most networks ("in/ann-lee" on LinkedIn).
        std::string_view path = host_and_path(address).second;
        while (path.ends_with('/')) path.remove_suffix(1);
        // When there is no slash, rfind gives npos and npos + 1 wraps to 0, so a one-part path is
        // taken whole. With trailing slashes trimmed, "linkedin.com/in/ann-lee/" gives "ann-lee".
        const std::string_view user = path.substr(path.rfind('/') + 1);
        // A last part holding a query or fragment is not taken as a name, so no username is set.
        if (!user.empty() && user.find_first_of("?#") == std::string_view::npos)
            entry.set("username", json::Value(std::string(user)));
    }
    entry.set("url", json::Value(as_uri(address)));
    return entry;
}

std::string profile_text(const json::Value& profile) {
    // A profile with a url shows only that url; otherwise it shows the network and username joined
    // by ": ".
    if (std::string url = text_field(profile, "url"); !url.empty()) return url;
    return join_present({text_field(profile, "network"), text_field(profile, "username")}, ": ");
}

std::string location_text(const json::Value& location) {
    std::string address = text_field(location, "address");
    // Lines of an address read as one line on a contact line.
    for (std::size_t at = address.find('\n'); at != std::string::npos; at = address.find('\n', at)) {
        std::size_t end = at + 1;
        while (at > 0 && (address[at - 1] == ' ' || address[at - 1] == '\r')) --at;
        while (end < address.size() && address[end] == ' ') ++end;
        address.replace(at, end - at, ", ");
    }
    // Postal code and city share one part, as in "4000-123 Porto", which is then joined with the
    // address, region and country code by ", ".
    const std::string town = join_present({text_field(location, "postalCode"), text_field(location, "city")}, " ");
    return join_present({address, town, text_field(location, "region"), text_field(location, "countryCode")}, ", ");
}

}  // namespace

// Details follow a fixed order: e-mail, phone, url, the location as one line, then each object
// profile. Empty details are dropped.
json::Array personal_content(const json::Value& basics) {
    std::vector<std::string> details = {text_field(basics, "email"), text_field(basics, "phone"),
                                        text_field(basics, "url")};
    if (const json::Value* location = basics.find("location"); location && location->is_object())
        details.push_back(location_text(*location));
    if (const json::Value* profiles = basics.find("profiles"); profiles && profiles->is_array())
        for (const json::Value& entry : *profiles->as_array())
            if (entry.is_object()) details.push_back(profile_text(entry));

    json::Array content;
    const std::string name = text_field(basics, "name");
    for (std::string& detail : details)
        if (!detail.empty()) content.push_back(json::Value(std::move(detail)));
    // With no name and no detail the content stays empty. Otherwise the name goes first even when
    // it is empty, so index 0 is always the name slot.
    if (name.empty() && content.empty()) return content;
    content.insert(content.begin(), json::Value(name));
    return content;
}

json::Array objective_content(const json::Value& basics) {
    json::Array content;
    // Follows the order of objective_keys, label before summary, skipping empty fields.
    for (const std::string_view key : objective_keys)
        if (std::string text = text_field(basics, key); !text.empty()) content.push_back(json::Value(std::move(text)));
    return content;
}

json::Value personal_basics(const json::Array& content) {
    std::optional<std::string> email, phone, url, address;
    json::Array profiles;
    // Starts at 1 because index 0 is the name slot; items that are not strings are skipped.
    for (std::size_t i = 1; i < content.size(); ++i) {
        const json::String* detail = content[i].as_string();
        if (!detail) continue;
        const std::string text(*detail);
        // Of e-mails, phones and other text, only the first of each kind is kept. The first web
        // address with no known network becomes url, and every other web address becomes a
        // profile, so no web address is lost.
        switch (contact_kind(text)) {
            case ContactKind::email:
                if (!email) email = text;
                break;
            case ContactKind::phone:
                if (!phone) phone = text;
                break;
            case ContactKind::url:
                if (!url && !network_of(text))
                    url = as_uri(text);
                else
                    profiles.push_back(profile(text));
                break;
            case ContactKind::other:
                if (!address) address = text;
                break;
        }
    }
    // In the format's own order of fields.
    json::Value basics = json::Object{};
    if (!content.empty())
        if (const json::String* name = content.front().as_string(); name && !name->empty())
            basics.set("name", json::Value(*name));
    if (email) basics.set("email", json::Value(*email));
    if (phone) basics.set("phone", json::Value(*phone));
    if (url) basics.set("url", json::Value(*url));
    // Other text goes back only as the location's address. Since location_text had flattened it to
    // one line, postal code, city and the rest are not split out again.
    if (address) basics.set("location", json::Object{{"address", json::Value(*address)}});
    if (!profiles.empty()) basics.set("profiles", json::Value(std::move(profiles)));
    return basics;
}

json::Value objective_basics(const json::Array& content) {
    std::vector<std::string> statements;
    // Items that are not strings are skipped before counting, so ["Engineer", 5, "Builds tools"]
    // gives the label "Engineer" and the summary "Builds tools".
    for (const json::Value& item : content)
        if (const json::String* text = item.as_string()) statements.emplace_back(*text);
    json::Value basics = json::Object{};
    if (statements.size() == 1) basics.set("summary", json::Value(statements[0]));
    if (statements.size() >= 2) {
        basics.set("label", json::Value(statements[0]));
        basics.set("summary", json::Value(statements[1]));
    }
    return basics;
}

}  // namespace quillory::exchange::json_resume
