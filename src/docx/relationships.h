#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillory::docx::ooxml {

namespace relationship_type {
inline constexpr std::string_view office_document =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr std::string_view core_properties =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
inline constexpr std::string_view extended_properties =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties";
inline constexpr std::string_view styles = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr std::string_view numbering =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering";
inline constexpr std::string_view settings =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings";
inline constexpr std::string_view header = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";
inline constexpr std::string_view hyperlink =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
}  // namespace relationship_type

struct Relationship {
    std::string id;
    std::string type;
    std::string target;  // relative to the source part's folder, or a URI when external
    bool external = false;
};

// The relationships of one part (its _rels/NAME.rels), ids in order of creation.
class Relationships {
public:
    // Adds one and returns its id ("rId1", "rId2", ...). An external target is
    // stored as given: no percent-encoding, only XML escaping when written.
    std::string add(std::string_view type, std::string_view target, bool external = false);

    const std::vector<Relationship>& all() const { return relationships_; }
    bool empty() const { return relationships_.empty(); }
    const Relationship* find(std::string_view id) const;

    // The .rels part's XML text.
    std::string to_xml() const;

private:
    std::vector<Relationship> relationships_;
};

}  // namespace quillory::docx::ooxml
