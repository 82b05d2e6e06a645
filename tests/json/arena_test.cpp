/*
 * Checks how parsed JSON is laid out in memory. Each successful parse_json puts its values into
 * one arena of its own, and memory::live_arenas counts the arenas still alive. An arena lives as
 * long as any value points into it, whether the whole document, a record handed on by
 * to_master_resume or a part moved out, and it goes when the last such value does. Copies, values
 * built in code and storage grown after the parse use the heap, which arena_of reports as nullptr.
 * Each test compares live_arenas with its own starting count, so it does not depend on other
 * tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "data/section.h"
#include "json/detail/arena.h"
#include "json/reader.h"
#include "json/value.h"
#include "support/result_checks.h"

using quillory::data::MasterResume;
using quillory::data::SectionPtr;
using quillory::json::Array;
using quillory::json::parse_json;
using quillory::json::String;
using quillory::json::Value;
namespace memory = quillory::json::memory;

namespace {

// Long enough that every string lives in a block of its own, not inside its value.
constexpr const char* document_text = R"([
    {"title": "Professional Experience, the long title", "content": [
        {"subtitle": "Senior Data Engineer, Larkspur Analytics", "details": ["Replaced a nightly batch pipeline."]}]},
    {"title": "Core Competencies, also a long title", "content": ["Stream processing and data modelling"]}
])";

// A parse error becomes a non-fatal failure and nullopt, which keeps the error text in the test
// log.
std::optional<Value> parse(std::string_view text) {
    auto value = parse_json(text);
    if (!value) {
        ADD_FAILURE() << value.error();
        return std::nullopt;
    }
    return std::move(value).value();
}

// The records of a parsed document, as storage hands them to the program.
MasterResume adopt(Value document) {
    auto records = quillory::data::to_master_resume(std::move(document));
    EXPECT_TRUE(records);
    return records ? std::move(records).value() : MasterResume{};
}

// The arena holding an array's element storage, or nullptr when that storage is on the heap.
const memory::Arena* arena_of(const Array& array) { return memory::arena_of(array.data()); }

}  // namespace

TEST(DocumentMemory, RecordOutlivesTheDocumentItCameFrom) {
    const std::size_t arenas_before = memory::live_arenas();
    SectionPtr kept;
    {
        // One parse makes exactly one arena, and turning the document into records does not add
        // another.
        MasterResume records = adopt(*parse(document_text));
        EXPECT_EQ(memory::live_arenas(), arenas_before + 1);
        kept = records.front();
    }
    // The list is gone; the record an editor still holds keeps the memory it was read into.
    EXPECT_EQ(memory::live_arenas(), arenas_before + 1);
    EXPECT_EQ(*quillory::data::title_of(*kept), "Professional Experience, the long title");
    const Value& item = (*quillory::data::content_of(*kept))[0];
    EXPECT_EQ(*item.find("subtitle")->as_string(), "Senior Data Engineer, Larkspur Analytics");
    EXPECT_EQ(*(*item.find("details")->as_array())[0].as_string(), "Replaced a nightly batch pipeline.");
    // Dropping the last record that points into the arena releases it.
    kept.reset();
    EXPECT_EQ(memory::live_arenas(), arenas_before);
}

TEST(DocumentMemory, PartMovedOutKeepsItsMemoryAndTheRestGoesWithIt) {
    const std::size_t arenas_before = memory::live_arenas();
    std::optional<Value> content;
    {
        std::optional<Value> document = parse(document_text);
        // The moved-out content still points into the arena, which outlives the rest of the
        // document as long as the content does.
        content = std::move(*(*document->as_array())[1].find("content"));
    }
    EXPECT_EQ(memory::live_arenas(), arenas_before + 1);
    EXPECT_EQ(*content, Value(Array{"Stream processing and data modelling"}));
    content.reset();
    EXPECT_EQ(memory::live_arenas(), arenas_before);
}

TEST(DocumentMemory, CopyIsIndependentOfTheDocument) {
    const std::size_t arenas_before = memory::live_arenas();
    std::optional<Value> copy;
    {
        const std::optional<Value> document = parse(document_text);
        ASSERT_NE(arena_of(*document->as_array()), nullptr);
        // The copy's array is allocated afresh, so its text stays readable after the document and
        // its arena are gone.
        copy = *document;
        EXPECT_EQ(*copy, *document);
    }
    // Nothing of the copy lies in the document's memory, so that went with the document.
    EXPECT_EQ(memory::live_arenas(), arenas_before);
    EXPECT_EQ(arena_of(*copy->as_array()), nullptr);
    EXPECT_EQ(*quillory::data::title_of((*copy->as_array())[1]), "Core Competencies, also a long title");
}

TEST(DocumentMemory, GrowingAfterTheParseMovesToTheHeap) {
    std::optional<Value> document = parse(document_text);
    Array& records = *document->as_array();
    const memory::Arena* arena = arena_of(records);
    ASSERT_NE(arena, nullptr);
    // Adding an element reallocates the array's storage, and both the new storage and the new
    // string come from the heap.
    records.push_back(Value("A record added by an editor, long enough for a block"));
    EXPECT_EQ(arena_of(records), nullptr);
    EXPECT_EQ(memory::arena_of(records.back().as_string()->data()), nullptr);
    // The records that moved along still point into the document's memory, which is still there.
    EXPECT_EQ(arena_of(*quillory::data::content_of(records[0])), arena);
    EXPECT_EQ(*quillory::data::title_of(records[1]), "Core Competencies, also a long title");
}

TEST(DocumentMemory, EachDocumentHasItsOwnMemory) {
    const std::size_t arenas_before = memory::live_arenas();
    Array mixed;
    {
        std::optional<Value> first = parse(document_text);
        std::optional<Value> second = parse(document_text);
        // Two parses of the same text still get separate arenas.
        EXPECT_NE(arena_of(*first->as_array()), arena_of(*second->as_array()));
        mixed.push_back(std::move((*first->as_array())[0]));
        mixed.push_back(std::move((*second->as_array())[1]));
    }
    // mixed holds one record from each document, which keeps both arenas alive after the documents
    // are gone; removing each record releases its arena.
    EXPECT_EQ(memory::live_arenas(), arenas_before + 2);
    mixed.erase(mixed.begin());
    EXPECT_EQ(memory::live_arenas(), arenas_before + 1);
    mixed.clear();
    EXPECT_EQ(memory::live_arenas(), arenas_before);
}

TEST(DocumentMemory, FailedParseLeavesNothingBehind) {
    const std::size_t arenas_before = memory::live_arenas();
    const std::string broken = std::string(document_text) + " trailing";
    const std::string error = quillory::testing::error_of(parse_json(broken));
    // rfind from position 0 tests that the message starts with Extra data.
    EXPECT_EQ(error.rfind("Extra data", 0), 0u) << error;
    // A failure deep inside a string, with values half built around it.
    EXPECT_FALSE(parse_json(R"([{"a": ["a long string that needs a block", {"b": "\x"}]}])"));
    // Neither the trailing-text failure nor the bad escape leaves an arena alive.
    EXPECT_EQ(memory::live_arenas(), arenas_before);
}

TEST(DocumentMemory, ValuesBuiltOutsideAParseLiveOnTheHeap) {
    // The string is long enough to need storage of its own, so its data pointer shows where that
    // storage came from.
    const Array built{"a text longer than fifteen bytes", Value(Array{1, 2})};
    EXPECT_EQ(arena_of(built), nullptr);
    EXPECT_EQ(memory::arena_of(built[0].as_string()->data()), nullptr);
}
