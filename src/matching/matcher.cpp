#include "matching/matcher.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

#include "matching/resume_items.h"

namespace quillory::matching {

namespace {

using TermId = std::uint32_t;
constexpr TermId no_term = UINT32_MAX;

// The advertisement's terms, numbered in the order it first uses them.
class Advertisement {
public:
    explicit Advertisement(std::vector<Token> tokens) : tokens_(std::move(tokens)) {
        std::size_t last_position = 0;
        for (const Token& token : tokens_) last_position = std::max(last_position, token.position);
        at_.assign(tokens_.empty() ? 0 : last_position + 1, no_term);
        for (std::size_t index = 0; index < tokens_.size(); ++index) {
            const Token& token = tokens_[index];
            // The keys view the tokens' own strings, which stay where they are from here on.
            const auto [found, added] = ids_.try_emplace(token.term, static_cast<TermId>(occurrences_.size()));
            if (added) occurrences_.emplace_back();
            occurrences_[found->second].push_back(index);
            at_[token.position] = found->second;
        }
    }

    const std::vector<Token>& tokens() const { return tokens_; }
    std::size_t term_count() const { return occurrences_.size(); }
    std::size_t count(TermId id) const { return occurrences_[id].size(); }
    const std::vector<std::size_t>& occurrences(TermId id) const { return occurrences_[id]; }

    TermId id_of(std::string_view term) const {
        const auto found = ids_.find(term);
        return found == ids_.end() ? no_term : found->second;
    }

    // How often the terms stand next to each other, in this order.
    std::size_t phrase_count(const std::vector<TermId>& terms) const {
        std::size_t found = 0;
        for (const std::size_t index : occurrences_[terms.front()]) {
            const std::size_t start = tokens_[index].position;
            if (start + terms.size() > at_.size()) continue;
            bool all = true;
            for (std::size_t k = 1; k < terms.size() && all; ++k) all = at_[start + k] == terms[k];
            if (all) ++found;
        }
        return found;
    }

private:
    std::vector<Token> tokens_;
    std::unordered_map<std::string_view, TermId> ids_;
    std::vector<std::vector<std::size_t>> occurrences_;  // token indices, by term
    std::vector<TermId> at_;                             // the term at each position, or none
};

// An item's tokens with the advertisement's number for each term (no_term when the ad lacks it).
struct ItemTerms {
    std::vector<Token> tokens;
    std::vector<TermId> ids;
};

// One term or phrase an item shares with the advertisement.
struct SharedUnit {
    std::size_t ad_count = 0;
    std::size_t first = 0;  // where the item first has it
    std::string surface;    // as the item writes it there
};

// The runs of tokens that stand next to each other, as [first, last) index pairs.
std::vector<std::pair<std::size_t, std::size_t>> chunks_of(const std::vector<Token>& tokens) {
    std::vector<std::pair<std::size_t, std::size_t>> chunks;
    for (std::size_t first = 0; first < tokens.size();) {
        std::size_t last = first + 1;
        while (last < tokens.size() && tokens[last].position == tokens[last - 1].position + 1) ++last;
        chunks.emplace_back(first, last);
        first = last;
    }
    return chunks;
}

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
    ItemScorer(const Advertisement& ad, const std::vector<double>& weights) : ad_(ad), weights_(weights) {}

    // Fills in the score, the matched words and the highlights of one item.
    void score(const ItemTerms& terms, RankedItem& item) {
        units_.clear();
        spans_.clear();
        const std::vector<Token>& tokens = terms.tokens;
        if (item.kind == data::SectionKind::competencies) {
            for (const auto& [first, last] : chunks_of(tokens)) {
                if (last - first == 1) {
                    if (terms.ids[first] != no_term) share({terms.ids[first]}, tokens[first], tokens[first], item.text);
                    continue;
                }
                std::vector<TermId> phrase(terms.ids.begin() + static_cast<std::ptrdiff_t>(first),
                                           terms.ids.begin() + static_cast<std::ptrdiff_t>(last));
                if (std::find(phrase.begin(), phrase.end(), no_term) == phrase.end()) {
                    if (const std::size_t found = ad_.phrase_count(phrase)) {
                        share(std::move(phrase), tokens[first], tokens[last - 1], item.text, found);
                        continue;
                    }
                }
                for (std::size_t k = first; k < last; ++k)
                    if (tokens[k].technical && terms.ids[k] != no_term)
                        share({terms.ids[k]}, tokens[k], tokens[k], item.text);
            }
        } else {
            for (std::size_t k = 0; k < tokens.size(); ++k)
                if (terms.ids[k] != no_term) share({terms.ids[k]}, tokens[k], tokens[k], item.text);
        }

        // Summed in the order of the units' terms, so that equal matches give equal scores to the last bit.
        double score = 0;
        std::vector<const SharedUnit*> in_item_order;
        for (const auto& [unit_terms, unit] : units_) {
            double weight = 0;
            for (const TermId id : unit_terms) weight += weights_[id];
            score += weight * (1.0 + std::log(static_cast<double>(unit.ad_count)));
            in_item_order.push_back(&unit);
        }
        std::sort(in_item_order.begin(), in_item_order.end(),
                  [](const SharedUnit* a, const SharedUnit* b) { return a->first < b->first; });
        item.score = score;
        for (const SharedUnit* unit : in_item_order) item.matched.push_back(unit->surface);
        item.highlights = merged(std::move(spans_));
        spans_.clear();
    }

private:
    void share(std::vector<TermId> unit_terms, const Token& from, const Token& to, const std::string& text,
               std::size_t ad_count = 0) {
        const Span span{from.begin, to.end};
        const auto [found, added] = units_.try_emplace(std::move(unit_terms));
        if (added) {
            found->second.ad_count = ad_count ? ad_count : ad_.count(found->first.front());
            found->second.first = span.begin;
            found->second.surface = text.substr(span.begin, span.end - span.begin);
        }
        spans_.push_back(span);
    }

    const Advertisement& ad_;
    const std::vector<double>& weights_;
    std::map<std::vector<TermId>, SharedUnit> units_;
    std::vector<Span> spans_;
};

// The form the advertisement writes a term in most often; the first of equals.
std::string usual_form(const Advertisement& ad, std::string_view text, TermId id) {
    std::vector<std::pair<std::string_view, std::size_t>> forms;  // in order of first use
    for (const std::size_t index : ad.occurrences(id)) {
        const Token& token = ad.tokens()[index];
        const std::string_view form = text.substr(token.begin, token.end - token.begin);
        const auto found = std::find_if(forms.begin(), forms.end(), [&](const auto& f) { return f.first == form; });
        if (found == forms.end())
            forms.emplace_back(form, 1);
        else
            ++found->second;
    }
    const auto best =
        std::max_element(forms.begin(), forms.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return std::string(best->first);
}

std::vector<MissingTerm> missing_terms(const Advertisement& ad, std::string_view text,
                                       const std::vector<bool>& in_resume, std::size_t limit) {
    std::vector<TermId> missing;
    for (TermId id = 0; id < ad.term_count(); ++id)
        if (!in_resume[id]) missing.push_back(id);
    // Ids run in the order of first use, so a stable sort by count keeps that order among equals.
    std::stable_sort(missing.begin(), missing.end(), [&](TermId a, TermId b) { return ad.count(a) > ad.count(b); });
    if (missing.size() > limit) missing.resize(limit);
    std::vector<MissingTerm> out;
    for (const TermId id : missing) out.push_back({usual_form(ad, text, id), ad.count(id)});
    return out;
}

}  // namespace

MatchResult match_job_ad(Tokenizer& tokenizer, const data::MasterResume& resume, std::string_view advertisement,
                         std::size_t missing_limit) {
    MatchResult result;
    const Advertisement ad(tokenizer.terms(advertisement));
    result.ad_words = ad.tokens().size();
    if (ad.term_count() == 0) return result;

    std::vector<ResumeItem> items = rankable_items(resume);
    std::vector<ItemTerms> item_terms(items.size());
    std::vector<std::size_t> holding(ad.term_count(), 0);  // how many items hold each term
    std::vector<std::size_t> last_holder(ad.term_count(), SIZE_MAX);
    std::vector<bool> in_resume(ad.term_count(), false);
    for (std::size_t i = 0; i < items.size(); ++i) {
        ItemTerms& terms = item_terms[i];
        terms.tokens = tokenizer.terms(items[i].text);
        terms.ids.reserve(terms.tokens.size());
        for (const Token& token : terms.tokens) {
            const TermId id = ad.id_of(token.term);
            terms.ids.push_back(id);
            if (id == no_term || last_holder[id] == i) continue;
            last_holder[id] = i;
            ++holding[id];
            in_resume[id] = true;
        }
    }
    for (const Token& token : tokenizer.terms(other_text(resume)))
        if (const TermId id = ad.id_of(token.term); id != no_term) in_resume[id] = true;

    std::vector<double> weights(ad.term_count(), 0.0);
    const auto item_count = static_cast<double>(items.size());
    for (TermId id = 0; id < ad.term_count(); ++id)
        if (holding[id] > 0) weights[id] = std::log(1.0 + item_count / static_cast<double>(holding[id]));

    ItemScorer scorer(ad, weights);
    for (std::size_t i = 0; i < items.size(); ++i) {
        RankedItem ranked;
        ranked.section = std::move(items[i].section);
        ranked.key = std::move(items[i].key);
        ranked.kind = items[i].kind;
        ranked.text = std::move(items[i].text);
        scorer.score(item_terms[i], ranked);
        if (ranked.score > 0) result.items.push_back(std::move(ranked));
    }
    std::stable_sort(result.items.begin(), result.items.end(),
                     [](const RankedItem& a, const RankedItem& b) { return a.score > b.score; });
    result.missing = missing_terms(ad, advertisement, in_resume, missing_limit);
    return result;
}

data::Result<MatchResult> match_job_ad(const data::MasterResume& resume, std::string_view advertisement,
                                       std::size_t missing_limit) {
    auto tokenizer = Tokenizer::create();
    if (!tokenizer) return tokenizer.failure();
    return match_job_ad(*tokenizer, resume, advertisement, missing_limit);
}

}  // namespace quillory::matching
