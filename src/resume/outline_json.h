#pragma once

#include <string>
#include <string_view>

#include "base/result.h"
#include "resume/look.h"
#include "resume/outline.h"

// A résumé's outline and the design and paper to set it in, as JSON text:
// how quillory-cli hands a résumé to its PDF module, which shares no values
// with the program. The texts go as printable_text gives them.
namespace quillory::resume {

struct OutlineRequest {
    ResumeOutline outline;
    DocumentChoice choice;
    friend bool operator==(const OutlineRequest&, const OutlineRequest&) = default;
};

std::string outline_to_json(const ResumeOutline& outline, const DocumentChoice& choice);

// Fails, saying what is wrong, on text that is not such a document.
base::Result<OutlineRequest> outline_from_json(std::string_view json);

}  // namespace quillory::resume
