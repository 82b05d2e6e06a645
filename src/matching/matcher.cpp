#include "matching/matcher.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "data/master_resume.h"
#include "matching/abbreviations.h"
#include "matching/ad_profile.h"
#include "matching/missing_skills.h"
#include "matching/resume_items.h"

namespace quillory::matching {

namespace {

// An item whose shared words weigh less than this shares only everyday words with the ad.
constexpr double least_evidence = 0.15;
// A strong match scores at least this: an item that is wholly a specific skill the ad names once
// where it says what the job needs scores about 0.85 or more; one the ad covers only in part, or
// names only where it speaks of itself, less.
constexpr double strong_score = 0.85;
// ... and at least this share of the best competency's or project's score; of those, the first few.
constexpr double near_best = 0.4;
constexpr std::size_t most_strong = 5;
// Shared words weighing less than this are shown only as part of a phrase.
constexpr double least_shown = 0.2;
// A project's name before a colon has at most this many words.
constexpr std::ptrdiff_t longest_project_name = 8;
// A word in brackets weighs this much of itself in the item; a word matched in another form, this much.
constexpr double detail = 0.3;
constexpr double other_form = 0.6;
// A German compound that shares one of its words with a word of the ad counts for this much.
constexpr double compound_form = 0.5;
// Only words at least this uncommon are matched in other forms: everyday words have too many kin.
constexpr double uncommon_word = 0.25;
// How the ad's repeats count: each doubling adds a third.
constexpr double repeat_weight = 0.5;
// Past this many, repeats say no more: an ad that says a word a thousand times is junk.
constexpr double most_repeats = 16;
// Rarity among the items scales a term from 1 (one item holds it) down to this (all do).
constexpr double least_rarity = 0.5;
// Two words together in both weigh at least as much as this, however everyday each is ("toolbox talks").
constexpr double least_pair = 0.5;
// Words within a few of each other in the ad count for this much of words side by side.
constexpr double near_pair = 0.6;
// A phrase of the ad found whole in an item: a listed skill, or a name or compound of the ad.
constexpr double listed_phrase = 1.0;
constexpr double other_phrase = 0.6;
// A member of a family of related terms where the ad names the family in other words.
constexpr double related_phrase = 0.6;
// A member of one everyday word names its family neither in the ad nor in an item ("lab", "ordering").
constexpr double everyday_member_weight = 0.25;
// A language, office software or teamwork, which jobs of every field ask for, counts for this much.
constexpr double general_term = 0.2;
// An item whose own words weigh at least this share in such skills scores this much of itself.
constexpr double general_share = 0.5;
constexpr double general_factor = 0.5;
// A competency or project whose matched words the experience holds too scores up to this much more.
constexpr double put_to_work = 0.6;
// A competency or project that names a credential scores this much of itself.
constexpr double credential_factor = 0.75;
// The score is the square root of the evidence times the coverage to the power 1.5: an item
// the ad covers in part falls fast, so the items that are wholly what the ad asks for come
// first, and a long item does not win by its length; one the ad covers in good part (a
// project, a competency of two skills) still stands where its evidence puts it.
constexpr double evidence_power = 0.5;
constexpr double coverage_power = 1.5;
constexpr double project_coverage_power = 1.0;

// How much the ad's use counts: where it says it, and how often, with less for each repeat.
double ad_weight(const AdTerm& term) {
    const double repeats = std::min(static_cast<double>(term.count), most_repeats);
    return part_weight(term.best_part) * (1.0 + repeat_weight * std::log(repeats));
}

// Whether a word of an item is written as a name. A competency is a label whose
// first capital is part of the name ("Go", "Spring Boot"); elsewhere a first
// word's capital says nothing.
bool item_name_sense(const Token& token, data::SectionKind kind) {
    if (token.shape == Shape::upper || token.shape == Shape::mixed || token.technical) return true;
    if (token.shape != Shape::capitalised) return false;
    return !token.sentence_start || kind == data::SectionKind::competencies;
}

struct ItemTokens {
    std::vector<Token> tokens;     // with stop words, for phrases
    std::vector<TermId> ids;       // the ad's term for each token, or no_term
    std::vector<bool> bracketed;   // in brackets: a detail, "Excel (pivot tables)"
    std::vector<bool> name_sense;  // per token
    // For an abbreviation in brackets, where the words it stands for begin; npos for other tokens.
    std::vector<std::size_t> expansion;
};

std::vector<Span> merged(std::vector<Span> spans) {
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.begin != b.begin ? a.begin < b.begin : a.end > b.end; });
    std::vector<Span> out;
    for (const Span& span : spans) {
        if (!out.empty() && span.begin < out.back().end)
            out.back().end = std::max(out.back().end, span.end);
        else
            out.push_back(span);
    }
    return out;
}

class ItemScorer {
public:
    ItemScorer(const AdProfile& ad, const SpecificityTable& table, const std::vector<double>& rarity,
               const std::vector<bool>& done_at_work)
        : ad_(ad), table_(table), rarity_(rarity), done_at_work_(done_at_work) {}

    // Fills in the score, the strength, the matched words and the highlights;
    // false when the item shares only everyday words with the ad.
    bool score(const ItemTokens& item, RankedItem& ranked) {
        const std::vector<Token>& tokens = item.tokens;
        std::vector<bool> matched(tokens.size(), false);
        std::unordered_map<std::string_view, double>& own = own_;  // each term's weight as the item writes it
        own.clear();
        std::unordered_set<TermId>& counted = counted_;
        counted.clear();
        double evidence = 0;
        // Whether the item shares more than everyday words: a specific term, or two words side by side.
        bool specific_unit = false;
        std::vector<TermId>& ids = ids_;
        ids = item.ids;
        phrase_spans_.clear();
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            if (!tokens[k].is_term()) continue;
            const Specificity& s = specificity(tokens[k]);
            double& weight = own[tokens[k].term];
            // What stands in brackets is a detail: it counts for less of the item.
            weight =
                std::max(weight, (item.name_sense[k] ? s.as_name : s.as_word) * (item.bracketed[k] ? detail : 1.0));
            TermId id = ids[k];
            double form = 1.0;
            // The same word in another form ("compliant", "compliance") matches, for less.
            if (id == no_term && s.as_word >= uncommon_word && (id = ad_.kin_of(tokens[k].term)) != no_term) {
                ids[k] = id;
                form = other_form;
            }
            // A German compound that shares a word with one of the ad's: "Tachografen", "Tachografendaten".
            if (id == no_term && (id = compound_kin(tokens[k].term)) != no_term) {
                ids[k] = id;
                form = compound_form;
            }
            if (id == no_term) continue;
            const AdTerm& term = ad_.term(id);
            if (term.specificity.two_senses && !term.uses_sense(item.name_sense[k])) continue;
            matched[k] = true;
            if (term.weight() >= least_shown) specific_unit = true;
            if (!counted.insert(id).second) continue;
            double specific = term.specificity.two_senses
                                  ? (item.name_sense[k] ? term.specificity.as_name : term.specificity.as_word)
                                  : term.weight();
            // Another form weighs as the item's own word does, when that is the more specific one.
            if (form < 1.0) specific = std::max(specific, item.name_sense[k] ? s.as_name : s.as_word);
            if (term.specificity.general) specific *= general_term;
            evidence += form * specific * ad_weight(term) * rarity_[id];
        }
        // A phrase of the ad the item has whole: "Advanced Life Support", "inspection and testing".
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            if (!matched[k] || !ad_.starts_phrase(tokens[k].term)) continue;
            const auto& phrases = ad_.phrases();
            for (auto it = phrases.lower_bound(std::vector<std::string>{tokens[k].term});
                 it != phrases.end() && it->first.front() == tokens[k].term; ++it) {
                const std::vector<std::string>& phrase = it->first;
                if (phrase.size() < 2 || k + phrase.size() > tokens.size()) continue;
                bool same = true;
                for (std::size_t j = 1; j < phrase.size() && same; ++j)
                    same = tokens[k + j].term == phrase[j] && tokens[k + j].position == tokens[k + j - 1].position + 1;
                if (!same || !phrases_seen_.insert(&phrase).second) continue;
                phrase_spans_.push_back({tokens[k].begin, tokens[k + phrase.size() - 1].end});
                const AdPhrase& found = it->second;
                double specific = found.kind == AdPhrase::Kind::listed ? listed_phrase : other_phrase;
                bool all_general = true;
                for (const std::string& t : phrase) {
                    const TermId pid = ad_.id_of(t);
                    if (pid != no_term && !ad_.term(pid).specificity.general && ad_.term(pid).weight() >= 0.1)
                        all_general = false;
                }
                if (all_general) specific *= general_term;
                const double repeats = std::min(static_cast<double>(found.count), most_repeats);
                evidence += specific * part_weight(found.best_part) * (1.0 + repeat_weight * std::log(repeats));
            }
        }
        phrases_seen_.clear();
        // A member of a family of related terms where the ad names the family in other words:
        // "Critical care nursing" for an ad's "intensive care".
        std::vector<Span>& related_spans = related_spans_;
        related_spans.clear();
        std::vector<bool>& related = related_;
        related.assign(tokens.size(), false);
        families_seen_.clear();
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            if (!tokens[k].is_term()) continue;
            for (const SkillList::Relative& member : table_.skills().relatives_from(tokens[k].term)) {
                if (!stands_at(tokens, k, member.terms)) continue;
                if (member.terms.size() == 1 && !item.name_sense[k] && !tokens[k].technical &&
                    !specificity(tokens[k]).listed && specificity(tokens[k]).as_word < everyday_member_weight)
                    continue;
                const FamilyUse* use = ad_.family(member.family);
                if (!use) continue;
                // The ad names it in the same words: a word on its own counts as itself, a phrase
                // the ad reads as one counts as that phrase.
                const bool same = std::find(use->members.begin(), use->members.end(), &member) != use->members.end();
                if (same && (member.terms.size() == 1 || ad_.phrases().contains(member.terms))) continue;
                for (std::size_t j = k; j < k + member.terms.size(); ++j) related[j] = true;
                related_spans.push_back({tokens[k].begin, tokens[k + member.terms.size() - 1].end});
                if (!families_seen_.insert(member.family).second) continue;
                const double repeats = std::min(static_cast<double>(use->count), most_repeats);
                evidence += (same ? listed_phrase : related_phrase) * part_weight(use->best_part) *
                            (1.0 + repeat_weight * std::log(repeats));
                specific_unit = true;
            }
        }
        // Words side by side in both, "event sourcing", or close together in the ad, "plan and allocate labour".
        std::unordered_set<std::uint64_t> pairs;
        std::size_t previous = SIZE_MAX;
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            if (!tokens[k].is_term()) continue;
            if (previous != SIZE_MAX && matched[k] && matched[previous] &&
                k - previous <= 2 && tokens[k].position - tokens[previous].position == k - previous &&
                ids[previous] != ids[k] &&
                pairs.insert((static_cast<std::uint64_t>(ids[previous]) << 32) | ids[k]).second) {
                // "Objection handling" for "handling objections": the same two words side by side either way.
                const bool together =
                    ad_.side_by_side(ids[previous], ids[k]) || ad_.side_by_side(ids[k], ids[previous]);
                if (together || ad_.near(ids[previous], ids[k])) {
                    const AdTerm& a = ad_.term(ids[previous]);
                    const AdTerm& b = ad_.term(ids[k]);
                    // Side by side in both, two everyday words still name a thing ("toolbox talks"); merely close, they
                    // do not.
                    const double pair = together ? std::max(least_pair, std::min(1.0, a.weight() + b.weight()))
                                                 : near_pair * std::min(1.0, a.weight() + b.weight());
                    evidence += 0.5 * pair * 0.5 * (ad_weight(a) + ad_weight(b)) *
                                (a.specificity.general && b.specificity.general ? general_term : 1.0);
                    specific_unit = specific_unit || together;
                }
            }
            previous = k;
        }
        if (evidence < least_evidence || !specific_unit) return false;

        // An abbreviation and the words it stands for count as one: "Advanced Life Support (ALS)".
        std::vector<bool> covered_token = matched;
        for (std::size_t k = 0; k < tokens.size(); ++k) covered_token[k] = covered_token[k] || related[k];
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            const std::size_t start = item.expansion[k];
            if (start == std::string_view::npos) continue;
            bool words = true;
            for (std::size_t j = start; j < k; ++j) words = words && (!tokens[j].is_term() || matched[j]);
            if (words) covered_token[k] = true;
            if (matched[k])
                for (std::size_t j = start; j < k; ++j) covered_token[j] = true;
        }
        double covered = 0;
        double whole = 0;
        for (const auto& [term, weight] : own) whole += weight;
        std::unordered_set<std::string_view>& seen = seen_;
        seen.clear();
        for (std::size_t k = 0; k < tokens.size(); ++k)
            if (covered_token[k] && tokens[k].is_term() && seen.insert(tokens[k].term).second)
                covered += own[tokens[k].term];
        double coverage = whole > 0 ? std::min(1.0, covered / whole) : 0;
        // The details in brackets can add to what the ad covers, never take from it: "Kubernetes (EKS, Helm)".
        double main_covered = 0;
        double main_whole = 0;
        double main_general = 0;
        seen.clear();
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            if (!tokens[k].is_term() || item.bracketed[k] || !seen.insert(tokens[k].term).second) continue;
            const Specificity& s = specificity(tokens[k]);
            const double weight = item.name_sense[k] ? s.as_name : s.as_word;
            main_whole += weight;
            if (covered_token[k]) main_covered += weight;
            if (s.general) main_general += weight;
        }
        if (main_whole > 0) coverage = std::max(coverage, std::min(1.0, main_covered / main_whole));
        // An item that is mostly a language, office software or teamwork ("Fluent Portuguese (C1)")
        // is one every job of every field may ask for: a reader ticks the skills of this one first.
        const double general_item = main_whole > 0 && main_general >= general_share * main_whole ? general_factor : 1.0;

        ranked.score = general_item * std::pow(evidence, evidence_power) *
                       std::pow(coverage, ranked.kind == data::SectionKind::projects ? project_coverage_power : coverage_power);
        // A competency or a project whose matched words the experience also holds is one the person
        // has put to work, where the ad asks for it.
        if (ranked.kind == data::SectionKind::competencies || ranked.kind == data::SectionKind::projects) {
            double matched_weight = 0;
            double at_work = 0;
            seen.clear();
            for (std::size_t k = 0; k < tokens.size(); ++k) {
                if (!matched[k] || !tokens[k].is_term() || !seen.insert(tokens[k].term).second) continue;
                const double w = ad_.term(ids[k]).weight();
                matched_weight += w;
                if (done_at_work_[ids[k]]) at_work += w;
            }
            if (matched_weight > 0) ranked.score *= 1.0 + put_to_work * at_work / matched_weight;
            // A licence or a certificate the ad asks for lets one apply; the skills it asks for show the fit.
            for (std::size_t k = 0; k < tokens.size(); ++k)
                if (tokens[k].is_term() && !item.bracketed[k] && specificity(tokens[k]).credential) {
                    ranked.score *= credential_factor;
                    break;
                }
        }
        mark(item, matched, ranked);
        // A phrase of the ad found whole is shown where its words are not already: "Inspection and
        // testing", whose everyday words alone are not worth pointing out.
        for (const Span& span : phrase_spans_)
            if (std::none_of(ranked.highlights.begin(), ranked.highlights.end(),
                             [&](const Span& shown) { return shown.begin < span.end && span.begin < shown.end; }))
                related_spans.push_back(span);
        for (const Span& span : related_spans) {
            std::string words = ranked.text.substr(span.begin, span.end - span.begin);
            if (std::find(ranked.matched.begin(), ranked.matched.end(), words) == ranked.matched.end())
                ranked.matched.push_back(std::move(words));
            ranked.highlights.push_back(span);
        }
        ranked.highlights = merged(std::move(ranked.highlights));
        return true;
    }

private:
    // The matched words, runs of neighbours kept together ("Event sourcing"), and where they stand.
    void mark(const ItemTokens& item, const std::vector<bool>& matched, RankedItem& ranked) {
        const std::vector<Token>& tokens = item.tokens;
        const std::vector<TermId>& ids = ids_;
        std::vector<Span> spans;
        std::unordered_set<std::string> named;
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            if (!matched[k]) continue;
            std::size_t last = k;
            for (std::size_t next = k + 1; next < tokens.size(); ++next) {
                if (!tokens[next].is_term()) continue;
                if (!matched[next] || tokens[next].position != tokens[last].position + 1 ||
                    !ad_.side_by_side(ids[last], ids[next]))
                    break;
                last = next;
            }
            // A lone everyday word counts a little, but is not worth pointing out.
            if (last == k && ad_.term(ids[k]).weight() < least_shown) {
                k = last;
                continue;
            }
            spans.push_back({tokens[k].begin, tokens[last].end});
            std::string words = ranked.text.substr(tokens[k].begin, tokens[last].end - tokens[k].begin);
            if (named.insert(words).second) ranked.matched.push_back(std::move(words));
            k = last;
        }
        ranked.highlights = merged(std::move(spans));
    }

    TermId compound_kin(const std::string& term) {
        if (!ad_.has_compounds()) return no_term;
        const auto found = compound_kin_.find(term);
        if (found != compound_kin_.end()) return found->second;
        return compound_kin_.emplace(term, ad_.compound_kin_of(term, table_)).first->second;
    }

    // The weights of an item's term, worked out once for all the items that use it.
    const Specificity& specificity(const Token& token) {
        const auto found = known_.find(token.term);
        if (found != known_.end()) return found->second;
        return known_.emplace(token.term, table_.of(token.term, token.technical)).first->second;
    }

    const AdProfile& ad_;
    const SpecificityTable& table_;
    const std::vector<double>& rarity_;
    const std::vector<bool>& done_at_work_;
    std::unordered_map<std::string, Specificity, StringHash, std::equal_to<>> known_;
    std::unordered_map<std::string, TermId> compound_kin_;
    // Reused from item to item.
    std::unordered_map<std::string_view, double> own_;
    std::unordered_set<TermId> counted_;
    std::unordered_set<std::string_view> seen_;
    std::vector<TermId> ids_;  // the item's ad terms, other forms of a word included
    std::set<const std::vector<std::string>*> phrases_seen_;
    std::vector<Span> related_spans_;
    std::vector<Span> phrase_spans_;
    std::vector<bool> related_;
    std::unordered_set<std::uint32_t> families_seen_;
};

// Where a project's name ends: at a colon after a few words ("Leave tracker: a shared workbook ...");
// the whole text when it has none.
std::size_t project_name_end(std::string_view text) {
    const std::size_t colon = text.find(": ");
    if (colon == std::string_view::npos) return text.size();
    const auto words = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon), ' ') + 1;
    return words <= longest_project_name ? colon : text.size();
}

bool tickable(const RankedItem& item) {
    return item.kind == data::SectionKind::competencies || item.kind == data::SectionKind::projects;
}

// Strong matches are the few items, best first, that score well on their own and beside the best
// competency or project: a careful reader ticks three to five, not every item that shares a skill.
void mark_strong(std::vector<RankedItem>& items) {
    double best = 0;
    for (const RankedItem& item : items)
        if (tickable(item)) best = std::max(best, item.score);
    std::size_t ticked = 0;
    for (RankedItem& item : items) {
        const bool clear = item.score >= strong_score && item.score >= near_best * best;
        if (!clear || (tickable(item) && ticked >= most_strong)) {
            item.strength = Strength::some;
            continue;
        }
        item.strength = Strength::strong;
        if (tickable(item)) ++ticked;
    }
}

}  // namespace

std::string_view strength_name(Strength strength) { return strength == Strength::strong ? "strong" : "some"; }

std::string ad_too_large(std::size_t bytes) {
    char size[32];
    std::snprintf(size, sizeof size, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return std::string("The ad is ") + size +
           "; matching takes ads of up to 5 MB. Keep only the text of the ad and try again.";
}

ResumeWordsToMatch words_to_match(const data::MasterResume& resume) {
    return {rankable_items(resume), other_text(resume)};
}

MatchResult match_job_ad(Tokenizer& tokenizer, const data::MasterResume& resume, std::string_view advertisement,
                         std::size_t missing_limit) {
    return match_words(tokenizer, words_to_match(resume), advertisement, missing_limit);
}

MatchResult match_words(Tokenizer& tokenizer, ResumeWordsToMatch words_in, std::string_view advertisement,
                        std::size_t missing_limit) {
    MatchResult result;
    result.language = detect_language(advertisement);
    if (tokenizer.language() != result.language)
        if (auto other = Tokenizer::create(result.language)) tokenizer = std::move(other).value();
    result.language = tokenizer.language();

    const SpecificityTable table(tokenizer.language(), SkillList::of(tokenizer));
    const AdProfile ad = AdProfile::read(tokenizer, table, advertisement);
    result.ad_words = ad.words();
    if (ad.term_count() == 0) return result;

    std::vector<ResumeItem>& items = words_in.items;
    std::vector<ItemTokens> item_tokens(items.size());
    std::vector<std::size_t> holding(ad.term_count(), 0);  // how many items hold each term
    std::vector<std::size_t> last_holder(ad.term_count(), SIZE_MAX);
    for (std::size_t i = 0; i < items.size(); ++i) {
        ItemTokens& item = item_tokens[i];
        item.tokens = tokenizer.tokenize(items[i].text);
        item.ids.reserve(item.tokens.size());
        for (const Token& token : item.tokens) {
            const TermId id = token.is_term() ? ad.id_of(token.term) : no_term;
            item.ids.push_back(id);
            item.name_sense.push_back(item_name_sense(token, items[i].kind));
            if (id == no_term || last_holder[id] == i) continue;
            last_holder[id] = i;
            ++holding[id];
        }
        for (std::size_t k = 0; k < item.tokens.size(); ++k)
            item.expansion.push_back(expansion_start(item.tokens, k, items[i].text));
        std::size_t depth = 0;
        std::size_t at = 0;
        const std::string& text = items[i].text;
        // A project named before a colon tells what it is in its name and how it went after it:
        // "Garnishment tracker: replaced a paper file with ...". What follows is detail.
        const std::size_t told = items[i].kind == data::SectionKind::projects ? project_name_end(text) : text.size();
        for (const Token& token : item.tokens) {
            for (; at < token.begin; ++at) {
                if (text[at] == '(') ++depth;
                if (text[at] == ')' && depth > 0) --depth;
            }
            // The abbreviation of the words before it is the item's own name for them, no detail:
            // "Fair Labor Standards Act (FLSA)".
            const bool defining = item.expansion[item.bracketed.size()] != std::string_view::npos;
            item.bracketed.push_back((depth > 0 && !defining) || token.begin >= told);
        }
    }

    // Rarity among the items, from 1 (one item holds it) down to least_rarity (all do).
    std::vector<double> rarity(ad.term_count(), 1.0);
    const auto item_count = static_cast<double>(items.size());
    for (TermId id = 0; id < ad.term_count(); ++id)
        if (holding[id] > 0)
            rarity[id] = least_rarity + (1 - least_rarity) *
                                            std::log(1.0 + item_count / static_cast<double>(holding[id])) /
                                            std::log(1.0 + item_count);

    // The ad's terms that the experience holds: what the person has done.
    std::vector<bool> done_at_work(ad.term_count(), false);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind != data::SectionKind::experience) continue;
        for (const Token& token : item_tokens[i].tokens) {
            if (!token.is_term()) continue;
            TermId id = ad.id_of(token.term);
            if (id == no_term) id = ad.kin_of(token.term);
            if (id != no_term) done_at_work[id] = true;
        }
    }
    ItemScorer scorer(ad, table, rarity, done_at_work);
    for (std::size_t i = 0; i < items.size(); ++i) {
        RankedItem ranked;
        ranked.section = std::move(items[i].section);
        ranked.key = std::move(items[i].key);
        ranked.kind = items[i].kind;
        ranked.text = std::move(items[i].text);
        if (scorer.score(item_tokens[i], ranked)) result.items.push_back(std::move(ranked));
    }
    std::stable_sort(result.items.begin(), result.items.end(),
                     [](const RankedItem& a, const RankedItem& b) { return a.score > b.score; });
    mark_strong(result.items);

    ResumeWords words(ad);
    for (ItemTokens& item : item_tokens) {
        words.add(item.tokens, item.name_sense, item.ids);
        item = {};
    }
    const std::vector<Token> other = tokenizer.tokenize(words_in.other);
    std::vector<bool> other_senses;
    for (const Token& token : other) other_senses.push_back(item_name_sense(token, data::SectionKind::plain));
    words.add(other, other_senses);
    result.missing = missing_skills(ad, words, missing_limit);
    return result;
}

base::Result<MatchResult> match_job_ad(const data::MasterResume& resume, std::string_view advertisement,
                                       std::size_t missing_limit) {
    auto tokenizer = Tokenizer::create(detect_language(advertisement));
    if (!tokenizer) return tokenizer.failure();
    return match_job_ad(*tokenizer, resume, advertisement, missing_limit);
}

}  // namespace quillory::matching
