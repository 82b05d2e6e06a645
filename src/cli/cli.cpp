/*
 * Holds the command table and the top-level entry point. run_cli wraps dispatch in one try block.
 * dispatch answers --help and --version first, then looks the first argument up in the table and
 * hands the remaining arguments to that command's function. The same table supplies each command's
 * lines to usage_text, so a command's place in the table is its place in the help text. Every path
 * returns one of exit_ok, exit_problems or exit_usage.
 */
#include "cli/cli.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string_view>

#include "cli/command.h"
#include "platform/installation.h"

namespace quillory::cli {

namespace {

// One table entry: the name matched against the first argument, its help lines, and the function
// run with the arguments after the name.
struct Command {
    std::string_view name;
    // The command's lines in the usage text, already indented and aligned.
    std::string_view usage;
    CommandFunction run;
};

// Adding a command is one entry here and one function beside run_fmt and run_check.
constexpr Command commands[] = {
    {"fmt",
     "  fmt FILE                 Rewrite FILE in the exact form Quillory writes (safely: via a\n"
     "                           temporary file that replaces FILE only when complete).\n"
     "  fmt --check FILE         Only report whether FILE is already in that form.\n",
     run_fmt},
    {"check",
     "  check FILE               Report a parse failure (with line and column), or every record\n"
     "                           and item whose shape does not fit its section, one per line.\n",
     run_check},
    {"build",
     "  build DATA_FILE -o OUT.docx|.pdf|.txt|.md\n"
     "        [--all | --choices NAME [--applications FILE]]\n"
     "        [--design NAME] [--paper letter|a4]\n"
     "                           Write the resume a freshly opened main window would make\n"
     "                           from DATA_FILE (every section with content, the first\n"
     "                           objective, competencies and projects unticked); --all\n"
     "                           ticks every item; --choices uses the choices remembered\n"
     "                           when the resume NAME was generated (from applications.json\n"
     "                           beside DATA_FILE, or FILE), and says on standard error how\n"
     "                           many of the remembered sections or items no longer exist.\n"
     "                           An OUT ending in .pdf writes the PDF instead; in .txt,\n"
     "                           plain text to paste into an application form; in .md (or\n"
     "                           .markdown), Markdown. The design (Classic, Modern or\n"
     "                           Compact) and the paper are DATA_FILE's own, or the\n"
     "                           remembered ones, unless --design and --paper say otherwise.\n"
     "                           The document is not opened.\n",
     run_build},
    {"applications",
     "  applications DATA_FILE [--applications FILE]\n"
     "                           List the remembered resumes, newest first: the name, a tab\n"
     "                           and when it was generated, one a line. A tab, line end, NUL\n"
     "                           or backslash in them is written as \\t, \\n, \\r, \\0 or \\\\.\n",
     run_applications},
    {"match",
     "  match DATA_FILE AD_FILE [--json]\n"
     "                           Rank the resume's items against the job ad in AD_FILE\n"
     "                           (UTF-8 text in English, French, German, Spanish or\n"
     "                           Portuguese, up to 5 MB), each a strong match or some match,\n"
     "                           and list the skills the ad asks for that the resume lacks,\n"
     "                           most important first; --json prints both as JSON, with a\n"
     "                           strength for each item and an importance (0 to 1) for each\n"
     "                           skill. Nothing is written.\n",
     run_match},
    {"import",
     "  import FILE -o DATA_FILE Make a master resume from a JSON Resume file or a LinkedIn\n"
     "                           data archive (.zip), told apart by their content, and write\n"
     "                           it to DATA_FILE (safely, as fmt does); an existing DATA_FILE\n"
     "                           keeps its window settings, and is kept in the history (see\n"
     "                           history and restore). Prints what became of each section\n"
     "                           and what was left out, and why. Files over 50 MB are\n"
     "                           refused.\n",
     run_import},
    {"export",
     "  export DATA_FILE -o OUT.json\n"
     "                           Write the master resume as a JSON Resume file. What JSON\n"
     "                           Resume has no place for is kept under meta.quillory, so an\n"
     "                           import of OUT.json gives back every section.\n",
     run_export},
    {"history",
     "  history DATA_FILE        List the earlier versions of DATA_FILE that Quillory keeps in\n"
     "                           the folder history beside it, newest first: the VERSION\n"
     "                           (the time the version was replaced), its size, and the\n"
     "                           sections that the write replacing it changed, tab-separated.\n",
     run_history},
    {"restore",
     "  restore DATA_FILE VERSION\n"
     "                           Put VERSION, as history lists it, back as DATA_FILE\n"
     "                           (atomically). The version it replaces is kept in the\n"
     "                           history first, so a restore can be undone the same way.\n",
     run_restore},
};

// Exact spellings only: "-help" or "--HELP" are not help.
bool is_help(std::string_view arg) { return arg == "--help" || arg == "-h"; }
bool is_version(std::string_view arg) { return arg == "--version"; }

// With no arguments, the usage text goes to err with exit_usage. Asked for with --help, the same
// text goes to out with exit_ok.
int dispatch(const std::vector<std::string>& args, const CommandContext& context) {
    if (args.empty()) {
        context.err << usage_text();
        return exit_usage;
    }
    // Asking for help or the version anywhere before "--" answers that, whatever else is there.
    const auto options_end = std::find(args.begin(), args.end(), "--");
    if (std::any_of(args.begin(), options_end, is_help)) {
        context.out << usage_text();
        return exit_ok;
    }
    // Help is checked first, so "--version --help" prints the help text.
    if (std::any_of(args.begin(), options_end, is_version)) {
        context.out << "quillory-cli " << platform::program_version << '\n';
        return exit_ok;
    }
    // The first argument must equal a command name exactly. A leading "--" is treated as a command
    // name and reported as unknown.
    for (const Command& command : commands)
        if (command.name == args.front()) return command.run({args.begin() + 1, args.end()}, context);
    return report_failure(context.err, usage_message("unknown command '" + args.front() + "'"));
}

}  // namespace

// Built on each call: a fixed head, then each command's lines in table order, then the help,
// version and exit-status lines.
std::string usage_text() {
    std::string text =
        "Usage: quillory-cli COMMAND [OPTIONS] FILE\n"
        "\n"
        "Keeps a Quillory data file (data.json) tidy for version control and scripts,\n"
        "writes resumes from it, and brings resumes in from other formats and out again.\n"
        "Only fmt (without --check), build, import, export and restore write files.\n"
        "\n"
        "Commands:\n";
    for (const Command& command : commands) text += command.usage;
    text +=
        "  -h, --help               Show this text.\n"
        "      --version            Show the version.\n"
        "\n"
        "Exit status:\n"
        "  0  the file is fine, or was reformatted\n"
        "  1  problems were found, or the file would be reformatted\n"
        "  2  usage error, or a file that cannot be read, imported or written\n";
    return text;
}

int run_cli(const std::vector<std::string>& args, platform::Disk& disk, std::ostream& out, std::ostream& err,
            const PdfOutput& pdf, Leftovers* leftovers) {
    // Without a caller's Leftovers, parsed documents go into this local, which frees them as
    // run_cli returns.
    Leftovers freed_on_return;
    // The one boundary where running out of memory on a giant file becomes a message.
    try {
        return dispatch(args, CommandContext{disk, out, err, pdf, leftovers ? *leftovers : freed_on_return});
    } catch (const std::bad_alloc&) {
        err << "quillory-cli: not enough memory to handle this file\n";
    } catch (const std::exception& failure) {
        err << "quillory-cli: " << failure.what() << '\n';
    }
    // Only the catch blocks reach here. Every normal result is returned from inside the try.
    return exit_usage;
}

}  // namespace quillory::cli
