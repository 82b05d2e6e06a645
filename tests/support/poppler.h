#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Poppler's command-line tools, run on a PDF the way a reader of résumés
// would read it.
namespace quillory::testing {

// Where the tools were found when the build was configured; empty or
// "...-NOTFOUND" when they were not.
struct PopplerTools {
    std::string pdfinfo;
    std::string pdffonts;
    std::string pdftotext;
};
const PopplerTools& poppler_tools();

// A message naming the missing tools, empty when all three were found.
std::string missing_poppler_tools();

// What the program printed; adds a test failure when it could not run or
// did not exit 0. The output goes through a file in `scratch`.
std::string program_output(const std::string& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& scratch);

// pdftotext's reading of the file, pages ending in form feeds.
std::string pdf_text(const std::filesystem::path& pdf, const std::filesystem::path& scratch,
                     const std::vector<std::string>& options = {});

// One row of pdffonts.
struct PdfFont {
    std::string name;
    bool embedded = false;
    bool subset = false;
};
std::vector<PdfFont> pdf_fonts(const std::filesystem::path& pdf, const std::filesystem::path& scratch);

// A word of `pdftotext -bbox`, in points from the page's top left.
struct PdfWord {
    std::size_t page = 0;
    std::string text;
    double x_min = 0;
    double y_min = 0;
    double x_max = 0;
    double y_max = 0;
};
std::vector<PdfWord> pdf_words(const std::filesystem::path& pdf, const std::filesystem::path& scratch);

}  // namespace quillory::testing
