#pragma once

#include "data/master_resume.h"
#include "json/value.h"
#include "resume/look.h"

namespace quillory::resume {

// The design and paper the first record's `document_design` and `paper_size`
// name, in any letter case; Classic and Letter where a key is missing, is not
// a string or names neither.
DocumentChoice document_choice(const data::MasterResume& resume);

// Stores the choice in the first record by name, changing the keys in place
// or adding them after its other keys. False, changing nothing, when there is
// no first record to hold them.
bool set_document_choice(data::MasterResume& resume, const DocumentChoice& choice);

}  // namespace quillory::resume
