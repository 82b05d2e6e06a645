// Real readers open a generated résumé: LibreOffice converts it to HTML and
// pandoc reads it into its document model. Both must find the name, every
// contact token with its link target, the headings and the bullets.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "docx/output.h"
#include "docx/resume_document.h"
#include "platform/posix_disk.h"
#include "support/docx_reader.h"
#include "support/poppler.h"
#include "support/result_checks.h"
#include "support/resume_fixtures.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace quillory::docx {
namespace {

namespace fs = std::filesystem;

// Program paths fixed when the build is configured; a test that needs one fails at its first
// assertion when it is absent.
const std::string soffice = QUILLORY_SOFFICE;
const std::string pandoc = QUILLORY_PANDOC;

// A path that is empty or ends in -NOTFOUND counts as not found; any other value is run as the
// program.
bool found(const std::string& program) { return !program.empty() && !program.ends_with("-NOTFOUND"); }

// Appended after the name in the first section; each must survive conversion as visible text.
const std::vector<std::string> contact_tokens = {"ada@example.com", "(555) 123-4567", "www.example.com/cv?a=1&b=2",
                                                 "London"};
const std::vector<std::string> link_targets = {"mailto:ada@example.com", "tel:5551234567",
                                               "http://www.example.com/cv?a=1&b=2"};

// Replaces only the first section's content with the name and the contact tokens, keeping every
// other section of the fixture.
resume::SelectedSections office_resume() {
    resume::SelectedSections sections = testing::every_kind_of_paragraph();
    json::Array personal{"Ada Lovelace"};
    for (const std::string& token : contact_tokens) personal.push_back(token);
    sections.front().content = personal;
    return sections;
}

// Saves through generate_resume onto the real disk. EXPECT is used because ASSERT only works in
// functions returning void; an empty path is returned after a failure so the caller's later checks
// fail.
fs::path save_resume(const testing::TempDir& folder) {
    std::ostringstream out;
    platform::PosixDisk disk;
    const fs::path path = folder / "resume.docx";
    const auto saved = generate_resume(office_resume(), path, disk, out);
    EXPECT_TRUE(saved) << testing::error_of(saved);
    return saved ? path : fs::path();
}

// HTML text with tags removed, the common entities decoded and white space collapsed.
std::string visible_text(const std::string& html) {
    std::string text;
    bool in_tag = false;
    for (const char c : html) {
        if (c == '<') in_tag = true;
        if (!in_tag) text += c;
        if (c == '>') {
            in_tag = false;
            text += ' ';
        }
    }
    return text;
}

// &amp; is decoded last so that an escaped entity such as "&amp;lt;" ends as the literal "&lt;"
// and not as "<".
std::string decode_entities(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        // The search resumes one past the replacement, so a freshly produced '&' is not read
        // again: "&amp;amp;" becomes "&amp;".
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::strlen(entity), character);
    }
    return text;
}

// Each run of spaces, tabs and line breaks becomes one space and leading white space is dropped;
// one trailing space can remain, which the find calls below do not mind.
std::string collapse_space(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (space && (out.empty() || out.back() == ' ')) continue;
        out += space ? ' ' : c;
    }
    return out;
}

// Counts non-overlapping occurrences, since each search restarts after the whole match: "aaaa"
// holds "aa" twice.
std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

TEST(OfficeSuite, LibreOfficeKeepsNameContactsHeadingsBulletsAndLinks) {
    ASSERT_TRUE(found(soffice)) << "LibreOffice (soffice) was not found when the build was configured; "
                                   "scripts/setup.sh test installs libreoffice-writer-nogui, then reconfigure";
    const testing::TempDir folder;
    const fs::path document = save_resume(folder);
    // A fresh user profile inside the temporary folder, so the conversion neither depends on nor
    // changes any existing profile.
    const fs::path profile = folder / "profile";
    const auto status =
        testing::run_program(soffice,
                             {"--headless", "--norestore", "-env:UserInstallation=file://" + profile.string(),
                              "--convert-to", "html", "--outdir", folder.path().string(), document.string()},
                             (folder / "soffice.log").string());
    ASSERT_TRUE(status) << status.error();
    // The output captured in the log file is shown when the exit status is not zero.
    ASSERT_EQ(*status, 0) << testing::read_text(folder / "soffice.log");
    // It exits 0 even when it could not load the file: the output must exist.
    const fs::path html_file = folder / "resume.html";
    ASSERT_TRUE(fs::exists(html_file)) << "no HTML written; soffice said:\n"
                                       << testing::read_text(folder / "soffice.log");
    const std::string html = testing::read_text(html_file);
    // Tags are removed before entities are decoded, so a decoded '<' in the text is never taken
    // for the start of a tag.
    const std::string text = collapse_space(decode_entities(visible_text(html)));

    EXPECT_NE(text.find("Ada Lovelace - Resume"), std::string::npos) << "page header";
    EXPECT_NE(html.find("title=\"header\""), std::string::npos);
    EXPECT_NE(text.find("Ada Lovelace"), std::string::npos);
    for (const std::string& token : contact_tokens) EXPECT_NE(text.find(token), std::string::npos) << token;
    EXPECT_NE(text.find("\xE2\x8B\x84"), std::string::npos) << "separator";
    // Targets are searched in the whole HTML with entities decoded, because the ampersand of the
    // web address is escaped inside the href attribute.
    const std::string hrefs = decode_entities(html);
    for (const std::string& target : link_targets)
        EXPECT_NE(hrefs.find("<a href=\"" + target + "\""), std::string::npos) << target;

    // One h1 per section heading, the five named next.
    EXPECT_EQ(count(html, "<h1"), 5u);
    for (const char* heading :
         {"Core Competencies", "Education", "Professional Experience", "Technical Projects", "Correspondence"})
        EXPECT_NE(text.find(heading), std::string::npos) << heading;
    // The fixture has three ListBullet paragraphs, each between paragraphs of other kinds, and
    // each is expected as a list of its own with one item.
    EXPECT_EQ(count(html, "<ul"), 3u);
    EXPECT_EQ(count(html, "<li"), 3u);
    EXPECT_NE(text.find("Note G"), std::string::npos);
}

TEST(OfficeSuite, PandocReadsHeadingsBulletListsAndLinks) {
    ASSERT_TRUE(found(pandoc)) << "pandoc was not found when the build was configured; "
                                  "scripts/setup.sh test installs it, then reconfigure";
    const testing::TempDir folder;
    const fs::path document = save_resume(folder);
    const fs::path native = folder / "resume.native";
    // --columns is set very wide so pandoc does not wrap its native output, which keeps each
    // pattern searched below on one line.
    const auto status = testing::run_program(
        pandoc, {"-f", "docx", "-t", "native", "--columns=1000000", "-o", native.string(), document.string()},
        (folder / "pandoc.log").string());
    ASSERT_TRUE(status) << status.error();
    ASSERT_EQ(*status, 0) << testing::read_text(folder / "pandoc.log");
    const std::string tree = testing::read_text(native);

    // Each section heading must be read as a level-one header.
    EXPECT_EQ(count(tree, "Header 1 ("), 5u);
    EXPECT_EQ(count(tree, "BulletList"), 3u);
    EXPECT_EQ(count(tree, "Link ("), link_targets.size());
    for (const std::string& target : link_targets)
        EXPECT_NE(tree.find("( \"" + target + "\" , \"\" )"), std::string::npos) << target;
    // Pandoc splits text into words, so the name is checked through one of its words as its own
    // Str element.
    EXPECT_NE(tree.find("Str \"Lovelace\""), std::string::npos);
}

// The non-empty lines of each page of pdftotext's reading in content order.
std::vector<std::vector<std::string>> page_lines(const std::string& text) {
    std::vector<std::vector<std::string>> pages(1);
    std::string line;
    for (const char c : text) {
        if (c == '\n' || c == '\f') {
            if (!line.empty()) pages.back().push_back(line);
            line.clear();
            if (c == '\f') pages.emplace_back();
        } else {
            line += c;
        }
    }
    while (!pages.empty() && pages.back().empty()) pages.pop_back();
    return pages;
}

// LibreOffice opens the document of every design on both papers, sets it on
// that paper with every section, and keeps each heading with what follows.
TEST(OfficeSuite, LibreOfficeSetsEveryDesignOnItsPaperAndEndsNoPageWithAHeading) {
    ASSERT_TRUE(found(soffice)) << "LibreOffice (soffice) was not found when the build was configured";
    const std::string missing = testing::missing_poppler_tools();
    ASSERT_TRUE(missing.empty()) << missing;
    const testing::TempDir folder;
    const resume::SelectedSections sections = testing::three_page_resume();
    // The titles of every section but the personal information; each is searched for in the text
    // and compared with the last line of each page.
    std::set<std::string> headings;
    for (const resume::SelectedSection& section : sections)
        if (section.title != "Personal Information") headings.insert(section.title);

    // One converted document: its design and paper, and the file stem that both its .docx and its
    // expected PDF are named after.
    struct Written {
        resume::DocumentChoice look;
        std::string name;
    };
    std::vector<Written> written;
    // Options shared by all conversions; each .docx path is appended in the loop below and the
    // program is run once with all of them.
    std::vector<std::string> arguments{"--headless",
                                       "--norestore",
                                       "-env:UserInstallation=file://" + (folder / "profile").string(),
                                       "--convert-to",
                                       "pdf",
                                       "--outdir",
                                       (folder / "pdf").string()};
    for (const resume::Design design : resume::all_designs) {
        for (const resume::Paper paper : resume::all_papers) {
            // Joining the design and paper names with a hyphen gives each combination a file of
            // its own.
            Written document{{design, paper},
                             std::string(resume::design_name(design)) + "-" + std::string(resume::paper_name(paper))};
            // The same sections every time, so the documents differ only in design and paper.
            const auto package = compose_resume(sections, document.look);
            ASSERT_TRUE(package) << package.error();
            testing::write_text(folder / (document.name + ".docx"), *package);
            arguments.push_back((folder / (document.name + ".docx")).string());
            written.push_back(document);
        }
    }
    // One start of the office suite for all of them.
    const auto status = testing::run_program(soffice, arguments, (folder / "soffice.log").string());
    ASSERT_TRUE(status) << status.error();
    ASSERT_EQ(*status, 0) << testing::read_text(folder / "soffice.log");

    for (const Written& document : written) {
        SCOPED_TRACE(document.name);
        const fs::path pdf = folder / "pdf" / (document.name + ".pdf");
        // A missing PDF means this document was not converted even though the single run exited
        // with 0.
        ASSERT_TRUE(fs::exists(pdf)) << "not converted; soffice said:\n" << testing::read_text(folder / "soffice.log");
        const std::string info =
            testing::program_output(testing::poppler_tools().pdfinfo, {pdf.string()}, folder.path());
        // A4 is matched with any fractional part in its point sizes, while letter must be exactly
        // 612 by 792 points.
        const std::string size = document.look.paper == resume::Paper::a4 ? R"(595\.\d+ x 841\.\d+ pts \(A4\))"
                                                                          : R"(612 x 792 pts \(letter\))";
        EXPECT_TRUE(std::regex_search(info, std::regex("Page size:\\s+" + size))) << info;

        // -raw keeps content order, so a page's last line is the last thing set on it rather than
        // the lowest text.
        const std::string text = testing::pdf_text(pdf, folder.path(), {"-raw"});
        for (const std::string& heading : headings) EXPECT_NE(text.find(heading), std::string::npos) << heading;
        const auto pages = page_lines(text);
        // A résumé on one page has no page boundary, and the heading check below would check
        // nothing.
        ASSERT_GE(pages.size(), 2u) << "a résumé of several pages";
        // Every page but the last: a last line that is exactly a section title is a heading cut
        // off from its content.
        for (std::size_t page = 0; page + 1 < pages.size(); ++page)
            EXPECT_FALSE(headings.count(pages[page].back())) << "page " << page + 1 << " ends with a heading";
    }
}

}  // namespace
}  // namespace quillory::docx
