/*
 * Runs Poppler's pdfinfo, pdffonts and pdftotext on PDFs and turns their output into text, font
 * rows and positioned words for tests. The tool paths are fixed when the build is configured.
 * program_output runs a tool through run_program, captures its output in a log file in the scratch
 * folder, and the other helpers build on it. pdf_text reads pdftotext's output file, pdf_fonts
 * parses the table pdffonts prints, and pdf_words reads the XHTML of -bbox mode. Problems become
 * test failures rather than returned errors, so callers get empty results and keep running.
 */
#include "support/poppler.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sstream>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace quillory::testing {

namespace {

// A tool counts as found only when its configured path is non-empty and lacks the -NOTFOUND suffix
// that a failed lookup leaves.
bool found(const std::string& program) { return !program.empty() && !program.ends_with("-NOTFOUND"); }

}  // namespace

const PopplerTools& poppler_tools() {
    // Built on first use and shared by every later call.
    static const PopplerTools tools{QUILLORY_PDFINFO, QUILLORY_PDFFONTS, QUILLORY_PDFTOTEXT};
    return tools;
}

std::string missing_poppler_tools() {
    std::string missing;
    for (const auto& [name, path] : {std::pair{"pdfinfo", poppler_tools().pdfinfo},
                                     std::pair{"pdffonts", poppler_tools().pdffonts},
                                     std::pair{"pdftotext", poppler_tools().pdftotext}})
        if (!found(path)) missing += std::string(missing.empty() ? "" : ", ") + name;
    // With only pdffonts missing, the message begins "pdffonts not found". Two missing tools are
    // joined by a comma, as in "pdfinfo, pdftotext".
    if (missing.empty()) return {};
    return missing + " not found when the build was configured; scripts/setup.sh test installs poppler-utils, "
                     "then reconfigure";
}

std::string program_output(const std::string& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& scratch) {
    const std::filesystem::path log = scratch / "program.log";
    // Both stdout and stderr go to the same log, so the output includes any error text the tool
    // printed.
    const auto status = run_program(program, arguments, log.string());
    if (!status) {
        ADD_FAILURE() << status.error();
        return {};
    }
    const std::string output = read_text(log);
    // A non-zero exit is recorded, but the output is still returned so callers can show it.
    EXPECT_EQ(*status, 0) << program << " said:\n" << output;
    return output;
}

std::string pdf_text(const std::filesystem::path& pdf, const std::filesystem::path& scratch,
                     const std::vector<std::string>& options) {
    const std::filesystem::path text = scratch / "text.out";
    std::vector<std::string> arguments = options;
    // The caller's options, such as -bbox, come first, ahead of the input and output files.
    arguments.insert(arguments.end(), {"-enc", "UTF-8", pdf.string(), text.string()});
    // The printed output is dropped and only the text file is returned; a failed run still adds a
    // test failure.
    program_output(poppler_tools().pdftotext, arguments, scratch);
    return read_text(text);
}

std::vector<PdfFont> pdf_fonts(const std::filesystem::path& pdf, const std::filesystem::path& scratch) {
    std::istringstream rows(program_output(poppler_tools().pdffonts, {pdf.string()}, scratch));
    std::vector<PdfFont> fonts;
    std::string row;
    int line = 0;
    while (std::getline(rows, row)) {
        if (++line <= 2 || row.empty()) continue;  // the heading and its rule
        // name, type (one or two words), encoding, emb, sub, uni, object, generation
        std::istringstream fields(row);
        std::vector<std::string> words;
        for (std::string word; fields >> word;) words.push_back(word);
        // A row with fewer than seven words cannot hold the trailing fields read below, so it is
        // reported and not parsed.
        if (words.size() < 7) {
            ADD_FAILURE() << "unexpected pdffonts row: " << row;
            continue;
        }
        // Counting from the end skips the type column, which may be one or two words. For "F1 Type
        // 1C Custom yes yes yes 12 0" there are 9 words, so uni is 6, sub is word 5 and emb is
        // word 4.
        const std::size_t uni = words.size() - 3;
        fonts.push_back({words.front(), words[uni - 2] == "yes", words[uni - 1] == "yes"});
    }
    return fonts;
}

std::vector<PdfWord> pdf_words(const std::filesystem::path& pdf, const std::filesystem::path& scratch) {
    pugi::xml_document html;
    const std::string text = pdf_text(pdf, scratch, {"-bbox"});
    // If the XHTML does not load, the document is empty, the loops below find no pages, and no
    // words are returned.
    EXPECT_TRUE(html.load_string(text.c_str())) << "pdftotext -bbox gave no XHTML";
    std::vector<PdfWord> words;
    std::size_t page = 0;
    // Pages are numbered from 0, and the count advances for every page element, including pages
    // with no words.
    for (pugi::xml_node page_node : html.document_element().child("body").child("doc").children("page")) {
        for (pugi::xml_node word : page_node.children("word"))
            words.push_back({page, word.text().get(), word.attribute("xMin").as_double(),
                             word.attribute("yMin").as_double(), word.attribute("xMax").as_double(),
                             word.attribute("yMax").as_double()});
        ++page;
    }
    return words;
}

}  // namespace quillory::testing
