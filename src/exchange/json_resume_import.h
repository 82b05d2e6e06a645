#pragma once

#include "base/result.h"
#include "exchange/import_report.h"
#include "json/value.h"

namespace quillory::exchange {

// The master résumé a parsed JSON Resume document (version 1) holds: basics
// as Personal Information and Objective, each list as its section (see
// json_resume_entries.h), the standard sections always, the plain ones when
// they have entries. When meta.quillory (json_resume_layout.h) is there and
// sound, its order, records and kept items are followed. Fails, naming the
// places, when the document is not of the format's shape; everything of it
// that finds no place is in the report.
base::Result<Imported> import_json_resume(const json::Value& document);

}  // namespace quillory::exchange
