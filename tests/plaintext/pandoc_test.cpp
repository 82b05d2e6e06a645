// pandoc reads the Markdown back, as its own Markdown and as CommonMark: every
// text comes back as the text the user typed, in the block it belongs to,
// with no emphasis, code, list, quote, table, math or citation made of it.
#include <gtest/gtest.h>

#include "json/reader.h"
#include "plaintext/markdown.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "text_fixtures.h"

namespace quillory::plaintext {
namespace {

namespace fs = std::filesystem;

const std::string pandoc = QUILLORY_PANDOC;

// Texts that are markup in one Markdown or another.
resume::SelectedSections texts_that_look_like_markup() {
    using testing::item;
    return {
        {"Personal Information",
         {"Ada *Lovelace* #1", "ada_l@example.com", "(555) 123-4567", "www.example.com/a_(b)",
          "Room <12> & Co &amp; [x] | @ref"}},
        {"Objective", {"1. Lead teams | ship $5k ~fast~ ^up^ and H~2~O"}},
        {"Education", {json::Array{"Degree {x} ## in C# #", "* starred detail", "+ plus\n- minus\n> quoted"}}},
        {"Professional Experience",
         {item("Engineer_1 [lead] <dev>", "2020 \xE2\x80\x93 2021",
               {"Built *it* with `code`", "&#169; kept &copy; and R&D", "two\nlines\n: not a definition",
                "trailing backslash \\"})}},
        {"Core Competencies", {"C#", "C++", "@handle", "x_y_z", "50%"}},
        {"Technical Projects",
         {"# not a heading", "a) lettered", "iv. roman", "(1) paren", "=== rule", "--- rule", "% title",
          "<!-- comment -->", "| a | b |", "[^1] footnote", "::: div"}},
        {"Notes {.x}",
         {"line one", "2020. A year", "<http://example.com>", "*** rule", "Term\n: definition", "    indented code"}},
    };
}

// What pandoc made of the text: one line per block ("H2 text", "P text",
// "- text" for each item of a bullet list); a link as [text](target), a hard
// line break as "\n", anything else pandoc found as ?Kind.
class Summary {
public:
    explicit Summary(const json::Value& document) {
        const json::Value* blocks = document.find("blocks");
        if (!blocks || !blocks->as_array()) {
            lines.push_back("?no blocks");
            return;
        }
        for (const json::Value& block : *blocks->as_array()) add_block(block);
    }
    std::vector<std::string> lines;

private:
    static std::string type_of(const json::Value& node) {
        const json::Value* type = node.find("t");
        return type && type->as_string() ? std::string(*type->as_string()) : "?";
    }

    void add_block(const json::Value& block) {
        const std::string type = type_of(block);
        const json::Value* content = block.find("c");
        if (type == "Header") {
            const json::Array& header = *content->as_array();
            lines.push_back("H" + std::string(header[0].as_integer()->text) + " " + inlines(header[2]));
        } else if (type == "Para" || type == "Plain") {
            lines.push_back("P " + inlines(*content));
        } else if (type == "BulletList") {
            for (const json::Value& list_item : *content->as_array()) {
                std::string text;
                for (const json::Value& inner : *list_item.as_array())
                    text += type_of(inner) == "Plain" || type_of(inner) == "Para" ? inlines(*inner.find("c"))
                                                                                  : "?" + type_of(inner);
                lines.push_back("- " + text);
            }
        } else {
            lines.push_back("?" + type);
        }
    }

    static std::string inlines(const json::Value& list) {
        std::string text;
        for (const json::Value& node : *list.as_array()) {
            const std::string type = type_of(node);
            if (type == "Str")
                text += *node.find("c")->as_string();
            else if (type == "Space" || type == "SoftBreak")
                text += ' ';
            else if (type == "LineBreak")
                text += '\n';
            else if (type == "Link")
                text += "[" + inlines(node.find("c")->as_array()->at(1)) + "](" +
                        std::string(*node.find("c")->as_array()->at(2).as_array()->at(0).as_string()) + ")";
            else
                text += "?" + type;
        }
        return text;
    }
};

std::vector<std::string> read_back(const std::string& markdown_text, const char* reader) {
    const testing::TempDir folder;
    testing::write_text(folder / "resume.md", markdown_text);
    const auto status = testing::run_program(
        pandoc, {"-f", reader, "-t", "json", "-o", (folder / "ast.json").string(), (folder / "resume.md").string()},
        (folder / "pandoc.log").string());
    EXPECT_TRUE(status && *status == 0) << (status ? testing::read_text(folder / "pandoc.log") : status.error());
    const auto ast = json::parse_json(testing::read_text(folder / "ast.json"));
    if (!ast) {
        ADD_FAILURE() << ast.error();
        return {};
    }
    return Summary(*ast).lines;
}

TEST(Pandoc, ReadsEveryTextBackAsTheUserTypedIt) {
    ASSERT_TRUE(!pandoc.empty() && !pandoc.ends_with("-NOTFOUND"))
        << "pandoc was not found when the build was configured; scripts/setup.sh test installs it";
    const std::string markdown_text = markdown(resume::outline_resume(texts_that_look_like_markup()));
    const std::vector<std::string> expected = {
        "H1 Ada *Lovelace* #1",
        "P [ada_l@example.com](mailto:ada_l@example.com) \xC2\xB7 [(555) 123-4567](tel:5551234567) \xC2\xB7 "
        "[www.example.com/a_(b)](http://www.example.com/a_(b)) \xC2\xB7 Room <12> & Co &amp; [x] | @ref",
        "H2 Objective",
        "P 1. Lead teams | ship $5k ~fast~ ^up^ and H~2~O",
        "H2 Education",
        "H3 Degree {x} ## in C# #",
        "P * starred detail\n+ plus\n- minus\n> quoted",
        "H2 Professional Experience",
        "H3 Engineer_1 [lead] <dev> (2020 \xE2\x80\x93 2021)",
        "- Built *it* with `code`",
        "- &#169; kept &copy; and R&D",
        "- two\nlines\n: not a definition",
        "- trailing backslash \\",
        "H2 Core Competencies",
        "P C#, C++, @handle, x_y_z, 50%.",
        "H2 Technical Projects",
        "- # not a heading",
        "- a) lettered",
        "- iv. roman",
        "- (1) paren",
        "- === rule",
        "- --- rule",
        "- % title",
        "- <!-- comment -->",
        "- | a | b |",
        "- [^1] footnote",
        "- ::: div",
        "H2 Notes {.x}",
        "P line one",
        "P 2020. A year",
        "P <http://example.com>",
        "P *** rule",
        "P Term\n: definition",
        "P indented code",
    };
    // pandoc's own Markdown with every extension it reads by default but the
    // curly quotes, which change characters and not what is markup; and
    // CommonMark. (pandoc's GitHub reader links every bare address, even
    // inside a link's text: the words stay, but not the structure compared here.)
    for (const char* reader : {"markdown-smart", "commonmark"}) {
        SCOPED_TRACE(reader);
        EXPECT_EQ(read_back(markdown_text, reader), expected) << markdown_text;
    }
}

TEST(Pandoc, ReadsTheSampleWithoutAnythingLeftOver) {
    const std::string markdown_text = markdown(resume::outline_resume(testing::three_page_resume()));
    const std::vector<std::string> read = read_back(markdown_text, "markdown-smart");
    ASSERT_FALSE(read.empty());
    for (const std::string& line : read) EXPECT_EQ(line.find('?'), std::string::npos) << line;
    EXPECT_EQ(read.front(), "H1 Ada Lovelace");
}

}  // namespace
}  // namespace quillory::plaintext
