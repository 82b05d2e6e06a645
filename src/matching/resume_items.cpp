/*
 * Turns a résumé into plain text for matching. rankable_items gives one ResumeItem for each item
 * of every section except personal information and objective, holding the section title, the
 * item's selection key and its strings. other_text gathers every section title, plus the item
 * texts of those two skipped kinds. append_texts walks the JSON of both.
 */
#include "matching/resume_items.h"

#include "data/master_resume.h"
#include "selection/selection_model.h"

namespace quillory::matching {

namespace {

// The texts an item holds, whatever its shape: a string is itself, arrays
// and objects give the strings inside them; dates, numbers and member names
// are not words of a skill.
void append_texts(const json::Value& value, std::string& out) {
    if (const json::String* text = value.as_string()) {
        // Each string after the first starts a new line, so the end of one never joins the start
        // of the next into one word.
        if (!out.empty()) out += '\n';
        out += text->view();
    } else if (const json::Array* array = value.as_array()) {
        for (const json::Value& element : *array) append_texts(element, out);
    } else if (const json::Object* object = value.as_object()) {
        // Member names, numbers and any member keyed "date" at any depth add nothing.
        for (const json::Member& member : *object)
            if (member.key != "date") append_texts(member.value, out);
    }
}

bool ranks_items(data::SectionKind kind) {
    return kind != data::SectionKind::personal_information && kind != data::SectionKind::objective;
}

}  // namespace

std::vector<ResumeItem> rankable_items(const data::MasterResume& resume) {
    std::vector<ResumeItem> items;
    for (const data::SectionPtr& record : resume) {
        // Null sections, and sections lacking a title or content array, are skipped.
        if (!record) continue;
        const json::String* title = data::title_of(*record);
        const json::Array* content = data::content_of(*record);
        if (!title || !content) continue;
        const data::SectionKind kind = data::kind_of_title(*title);
        if (!ranks_items(kind)) continue;
        for (const json::Value& item : *content) {
            // Text starts empty; an item with no strings is still listed, with empty text.
            ResumeItem ranked{std::string(*title), selection::item_key_text(kind, item), kind, {}};
            append_texts(item, ranked.text);
            items.push_back(std::move(ranked));
        }
    }
    return items;
}

std::string other_text(const data::MasterResume& resume) {
    std::string text;
    for (const data::SectionPtr& record : resume) {
        if (!record) continue;
        const json::String* title = data::title_of(*record);
        if (!title) continue;
        if (!text.empty()) text += '\n';
        text += title->view();
        // Titles of ranked sections are kept here, but not their items.
        if (const json::Array* content = data::content_of(*record);
            content && !ranks_items(data::kind_of_title(*title)))
            for (const json::Value& item : *content) append_texts(item, text);
    }
    return text;
}

}  // namespace quillory::matching
