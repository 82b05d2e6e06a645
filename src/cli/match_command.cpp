/*
 * Compares a résumé data file with a job ad and reports which items match and which skills the ad
 * asks for that the résumé lacks, either as aligned text or as JSON. run_match reads and parses
 * the data file, then reads the ad and refuses it if it is too large or is not UTF-8. It strips a
 * leading byte order mark and hands both to the matcher. The result goes either to print_text,
 * which passes every string through printable first, or to as_json, which keeps the strings as
 * they are and rounds scores.
 */
#include <cmath>

#include "cli/cli.h"
#include "cli/command.h"
#include "data/section.h"
#include "json/utf8.h"
#include "json/writer.h"
#include "matching/matcher.h"

namespace quillory::cli {

namespace {

// Scores to three decimals: more would be noise to a reader and to a script.
double rounded(double score) { return std::round(score * 1000.0) / 1000.0; }

// Text as a terminal can show it: a lone surrogate kept from a "\ud800" escape
// in the data file, or anything else that is not UTF-8, becomes U+FFFD.
std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The loop has no increment of its own: `next` decodes one code point and moves `pos` past it,
    // so the loop walks whole code points up to the text's end.
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = json::utf8::next(text, pos);
        // The range covers both high and low surrogates; any other code point that `next` returns
        // is appended unchanged.
        json::utf8::append(out, c >= 0xD800 && c <= 0xDFFF ? U'\uFFFD' : c);
    }
    return out;
}

const char* strength_label(matching::Strength strength) {
    // The weaker label is padded with two spaces to the twelve characters of "Strong match", so
    // the item names line up in one column.
    return strength == matching::Strength::strong ? "Strong match" : "Some match  ";
}

// Unlike print_text, the strings go in unfiltered, and each item keeps its section, key, rounded
// score, strength name and matched words.
json::Value as_json(const matching::MatchResult& result) {
    json::Array items;
    for (const matching::RankedItem& item : result.items) {
        json::Array matched;
        for (const std::string& words : item.matched) matched.push_back(json::Value(words));
        items.push_back(json::Object{{"section", json::Value(item.section)},
                                     {"key", json::Value(item.key)},
                                     {"score", json::Value(rounded(item.score))},
                                     {"strength", json::Value(std::string(matching::strength_name(item.strength)))},
                                     {"matched", json::Value(std::move(matched))}});
    }
    json::Array missing;
    // Each missing term carries its count, widened to long long for json::Value, and its
    // importance.
    for (const matching::MissingTerm& term : result.missing)
        missing.push_back(json::Object{{"term", json::Value(term.term)},
                                       {"count", json::Value(static_cast<long long>(term.count))},
                                       {"importance", json::Value(term.importance)}});
    return json::Object{{"items", json::Value(std::move(items))}, {"missing", json::Value(std::move(missing))}};
}

void print_text(const matching::MatchResult& result, std::ostream& out) {
    // An ad with no words stops here, before either list, so neither the "no item matches" line
    // nor the missing-skills list is printed for it.
    if (result.ad_words == 0) {
        out << "The ad has no words to match.\n";
        return;
    }
    if (result.items.empty()) {
        out << "No item of the resume matches the ad.\n";
    } else {
        out << "Items that match, best first:\n";
        for (const matching::RankedItem& item : result.items) {
            out << "  " << strength_label(item.strength) << "  " << printable(item.section) << ": "
                << printable(item.key) << '\n';
            // Sixteen spaces put the matched words under the item names: two of indent, twelve of
            // label, two of gap.
            out << "                matched: ";
            // The separator goes before every word but the first, so "a, b, c" has no trailing
            // comma.
            for (std::size_t i = 0; i < item.matched.size(); ++i) out << (i ? ", " : "") << printable(item.matched[i]);
            out << '\n';
        }
    }
    // A blank line separates the two lists, whether or not any item matched.
    out << '\n';
    if (result.missing.empty()) {
        out << "The resume has every skill the ad asks for.\n";
        return;
    }
    out << "Skills the ad asks for that the resume lacks, most important first:\n";
    for (const matching::MissingTerm& term : result.missing) out << "  " << printable(term.term) << '\n';
}

}  // namespace

// Takes `--json` as its only flag and exactly two operands, the data file first.
int run_match(const std::vector<std::string>& args, const CommandContext& context) {
    const auto arguments = split_arguments(args, {.flags = {"--json"}});
    if (!arguments) return report_failure(context.err, usage_message("match: " + arguments.error()));
    if (arguments->operands.size() != 2)
        return report_failure(context.err, usage_message("match takes a DATA_FILE and an AD_FILE"));
    const std::string& data_file = arguments->operands[0];
    const std::string& ad_file = arguments->operands[1];

    const auto data_bytes = context.disk.read_file(data_file);
    if (!data_bytes) return report_failure(context.err, data_bytes.error());
    const auto resume = data::parse_master_resume(*data_bytes);
    if (!resume) return report_failure(context.err, data_file + ": " + resume.error());

    const auto ad_bytes = context.disk.read_bytes(ad_file);
    if (!ad_bytes) return report_failure(context.err, ad_bytes.error());
    // The size is checked before UTF-8 validation, so an oversized ad is refused without being
    // scanned.
    if (ad_bytes->view().size() > matching::largest_ad_bytes)
        return report_failure(context.err, ad_file + ": " + matching::ad_too_large(ad_bytes->view().size()));
    // A PDF or a word processor's file given by mistake would match as junk; say what is wrong instead.
    if (const auto bad = json::utf8::validate(ad_bytes->view()))
        return report_failure(context.err, ad_file + ": this is not UTF-8 text (" + bad->reason +
                                               "); save the ad as plain UTF-8 text and try again");
    std::string_view ad = ad_bytes->view();
    // The three bytes of a UTF-8 byte order mark are dropped, so the matcher sees only the text.
    if (ad.starts_with("\xEF\xBB\xBF")) ad.remove_prefix(3);

    const auto result = matching::match_job_ad(*resume, ad);
    if (!result) return report_failure(context.err, "cannot match: " + result.error());
    // With --json the whole result is written as one JSON value on one line.
    if (arguments->has("--json"))
        context.out << json::write_json(as_json(*result)) << '\n';
    else
        print_text(*result, context.out);
    return exit_ok;
}

}  // namespace quillory::cli
