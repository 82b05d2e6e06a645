#pragma once

#include "data/master_resume.h"
#include "json/value.h"

namespace quillory::exchange {

// An imported master résumé that keeps the window settings of the current
// one: every settings key of `current`'s first record is set on the first
// record of `imported` (in place when it has the key, else at the end);
// settings `current` lacks stay as the import made them. The records are
// copied, never shared with either argument. An import without records
// gets none: there is nowhere to keep them.
data::MasterResume keep_window_settings(const data::MasterResume& imported, const data::MasterResume& current);

}  // namespace quillory::exchange
