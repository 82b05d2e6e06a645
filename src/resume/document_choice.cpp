/*
 * Reads a résumé's design and paper size from string settings on its first record and writes them
 * back by name; reading falls back to Classic and Letter key by key, and writing needs the first
 * record to be an object.
 */
#include "resume/document_choice.h"

#include "data/settings.h"

namespace quillory::resume {

namespace {

const json::String* text_setting(const data::MasterResume& resume, std::string_view key) {
    // Null for no records, a null first record, a missing key or a value that is not a string; the
    // caller then keeps its default.
    if (resume.empty() || !resume.front()) return nullptr;
    const json::Value* value = resume.front()->find(key);
    return value ? value->as_string() : nullptr;
}

}  // namespace

DocumentChoice document_choice(const data::MasterResume& resume) {
    DocumentChoice choice;
    if (const json::String* design = text_setting(resume, data::document_design_key))
        choice.design = design_from_name(*design).value_or(Design::classic);
    if (const json::String* paper = text_setting(resume, data::paper_size_key))
        choice.paper = paper_from_name(*paper).value_or(Paper::letter);
    return choice;
}

bool set_document_choice(data::MasterResume& resume, const DocumentChoice& choice) {
    if (resume.empty() || !resume.front() || !resume.front()->is_object()) return false;
    resume.front()->set(data::document_design_key, json::Value(design_name(choice.design)));
    resume.front()->set(data::paper_size_key, json::Value(paper_name(choice.paper)));
    return true;
}

}  // namespace quillory::resume
