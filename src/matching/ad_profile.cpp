#include "matching/ad_profile.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <optional>
#include <set>
#include <span>

#include "matching/abbreviations.h"
#include "matching/stop_words.h"
#include "matching/word_form.h"

namespace quillory::matching {

namespace {

// Past this many different terms an ad is junk; further new terms are not counted.
constexpr std::size_t fewest_terms_kept = 20'000;
constexpr std::size_t bytes_per_term_kept = 64;
// A heading is a short line; without a colon or a question mark, a shorter one.
constexpr std::size_t longest_heading = 8;
constexpr std::size_t short_heading = 5;
// The first lines before any heading are the title: the job, the employer, the place.
constexpr std::size_t title_lines = 3;
constexpr std::size_t longest_title_line = 14;
// A run of more names than this is a line in title case, not one name.
constexpr std::size_t longest_name = 5;
// A run of more words than this says more than one skill.
constexpr std::size_t longest_run = 5;
constexpr std::size_t longest_form = 120;
// Two terms that share this many first letters, and nearly all of them, are one word in two forms.
constexpr std::size_t kin_start = 6;
// Words this close count as said together.
constexpr std::size_t near_words = 3;
// Words up to this weight are everyday ones (SCOWL's lists up to size 50, a dictionary word).
constexpr double everyday_weight = 0.42;

// A family's member of one word names it only when that word is at least this specific, or a name.
constexpr double everyday_member_weight = 0.25;
// A word of a German compound at least this specific ties it to other compounds with that word.
constexpr double telling_compound_part = 0.1;
// A word that starts a sentence opens a name only when it is less common than this.
constexpr double everyday_opener = 0.2;

// Lower case without accents, for telling headings by their words.
std::string plain_lower(std::string_view text) {
    icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    unicode.foldCase();
    std::string folded;
    unicode.toUTF8String(folded);
    std::string straight;  // curly apostrophes made straight: "what you’ll do"
    for (std::size_t k = 0; k < folded.size(); ++k) {
        if (folded.compare(k, 3, "\xE2\x80\x99") == 0) {
            straight.push_back('\'');
            k += 2;
        } else {
            straight.push_back(folded[k]);
        }
    }
    return without_accents(straight);
}

// The head words of skill compounds: "fraud detection", "absence management" in
// English, which ads in every language borrow; "gestion de projet",
// "marketing de afiliacion" in the others, where the head comes first.
constexpr std::string_view english_heads[] = {
    "management",    "marketing",    "testing",        "modelling",   "modeling",    "analysis",     "analytics",
    "detection",     "prevention",   "care",           "therapy",     "planning",    "control",      "accounting",
    "reporting",     "design",       "development",    "engineering", "maintenance", "installation", "charging",
    "translation",   "assessment",   "administration", "processing",  "monitoring",  "handling",     "recognition",
    "automation",    "optimisation", "optimization",   "research",    "operations",  "governance",   "security",
    "writing",       "forecasting",  "budgeting",      "scheduling",  "auditing",    "compliance",   "certification",
    "programming",   "scripting",    "architecture",   "integration", "migration",   "deployment",   "visualisation",
    "visualization", "learning",     "intelligence",   "science",     "safety",      "hygiene",      "review",
    "manager",       "licence",      "license",        "systems",     "platforms",   "ads",          "storage",
};
constexpr std::string_view romance_heads[] = {
    "gestion",      "gestión",        "gestão",        "marketing",
    "analyse",      "análisis",       "análise",       "contrôle",
    "control",      "controlo",       "planification", "planificación",
    "planeamento",  "développement",  "desarrollo",    "desenvolvimento",
    "techniques",   "técnicas",       "normes",        "normas",
    "taux",         "tasa",           "taxa",          "suivi",
    "seguimiento",  "acompanhamento", "conception",    "diseño",
    "conceção",     "formation",      "formación",     "formação",
    "cuidados",     "soins",          "cuidado",       "prevención",
    "prévention",   "prevenção",      "atención",      "atendimento",
    "comptabilité", "contabilidad",   "contabilidade", "suporte",
    "soporte",      "support",
};
// How adjectives end, for "ventilacao mecanica", "marketing digital" (without accents).
constexpr std::string_view romance_adjective_endings[] = {
    "ica", "ico",  "ique", "iva",  "ivo", "ive", "if",   "al",   "ale", "ario", "aria", "aire", "oso", "osa",
    "eux", "euse", "ente", "ante", "ua",  "uo",  "avel", "ivel", "ble", "el",   "elle", "inal", "ar",
};

bool is_negation(Language language, std::string_view term) {
    switch (language) {
        case Language::en:
            return term == "no" || term == "not" || term == "without" || term == "never";
        case Language::fr:
            return term == "sans" || term == "aucun" || term == "aucune" || term == "pas" || term == "ni";
        case Language::de:
            return term == "ohne" || term == "kein" || term == "keine" || term == "nicht";
        case Language::es:
            return term == "no" || term == "sin" || term == "ningun" || term == "ninguna";
        case Language::pt:
            return term == "sem" || term == "nenhum" || term == "nenhuma" || term == "nao";
    }
    return false;
}

// The small words that stand inside a name between its capitals: "Certificate in Payroll",
// "Impuesto sobre Sociedades", "Fachkraft für Lagerlogistik", "Sauveteur Secouriste du Travail".
bool joins_names(Language language, std::string_view term) {
    switch (language) {
        case Language::en:
            return term == "of" || term == "for" || term == "in" || term == "on";
        case Language::fr:
            return term == "de" || term == "du" || term == "des" || term == "d" || term == "en";
        case Language::de:
            return term == "fur" || term == "von" || term == "der" || term == "zur" || term == "zum";
        case Language::es:
            return term == "de" || term == "del" || term == "sobre" || term == "para" || term == "en";
        case Language::pt:
            return term == "de" || term == "da" || term == "do" || term == "das" || term == "dos" || term == "em" ||
                   term == "para" || term == "sobre";
    }
    return false;
}

bool is_conjunction(std::string_view term) {
    return term == "and" || term == "et" || term == "y" || term == "e" || term == "und" || term == "en" ||
           term == "em";
}

bool is_romance(Language language) {
    return language == Language::fr || language == Language::es || language == Language::pt;
}

bool looks_like_adjective(std::string_view plain) {
    if (plain.size() > 4 && plain.back() == 's') plain.remove_suffix(1);
    return plain.size() >= 5 && std::any_of(std::begin(romance_adjective_endings), std::end(romance_adjective_endings),
                                            [&](std::string_view ending) { return plain.ends_with(ending); });
}

std::uint64_t pair_key(TermId a, TermId b) { return (static_cast<std::uint64_t>(a) << 32) | b; }

// A word of a compound that tells what it is about: not one of the language's commonest ("Arbeit", "Anlage").
bool telling_part(const SpecificityTable& table, std::string_view part) {
    return table.of(part, false).as_word >= telling_compound_part;
}

}  // namespace

double part_weight(AdPart part) {
    switch (part) {
        case AdPart::requirements:
            return 1.0;
        case AdPart::role:
            return 0.9;
        case AdPart::nice_to_have:
            return 0.85;
        case AdPart::other:
            return 0.7;
        case AdPart::title:
            return 0.5;
        case AdPart::company:
            return 0.3;
        case AdPart::benefits:
            return 0.15;
        case AdPart::apply:
            return 0.15;
    }
    return 0.5;
}

bool is_about_employer(AdPart part) {
    return part == AdPart::title || part == AdPart::company || part == AdPart::benefits || part == AdPart::apply;
}

void Forms::add(std::string_view form) {
    if (form.size() > longest_form) {
        // Cut where a character starts, so what is shown stays UTF-8.
        std::size_t end = longest_form;
        while (end > 0 && (static_cast<unsigned char>(form[end]) & 0xC0) == 0x80) --end;
        form = form.substr(0, end);
    }
    for (auto& [known, count] : forms_)
        if (known == form) {
            ++count;
            return;
        }
    if (forms_.size() < kept) forms_.emplace_back(std::string(form), 1);
}

std::string Forms::usual() const {
    const auto best = std::max_element(forms_.begin(), forms_.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return best == forms_.end() ? std::string() : best->first;
}

double AdTerm::weight() const { return as_name > 0 || as_abbreviation > 0 ? specificity.as_name : specificity.as_word; }

bool AdTerm::uses_sense(bool name) const {
    if (as_name == 0 && as_word == 0) return true;  // only at the start of sentences: it could be either
    return name ? as_name > 0 : as_word > 0;
}

TermId AdProfile::id_of(std::string_view term) const {
    const auto found = ids_.find(term);
    return found == ids_.end() ? no_term : found->second;
}

bool AdProfile::side_by_side(TermId first, TermId second) const { return pairs_.contains(pair_key(first, second)); }

bool AdProfile::near(TermId first, TermId second) const {
    return near_.contains(pair_key(std::min(first, second), std::max(first, second)));
}

// Reads the ad a line at a time into an AdProfile.
class AdReader {
public:
    AdReader(Tokenizer& tokenizer, const SpecificityTable& table, std::string_view text, AdProfile& profile)
        : tokenizer_(tokenizer),
          table_(table),
          text_(text),
          profile_(profile),
          language_(tokenizer.language()),
          term_limit_(std::max(fewest_terms_kept, text.size() / bytes_per_term_kept)),
          pair_limit_(4 * term_limit_),
          cues_(AdCues::of(tokenizer)) {
        for (const std::string_view head : english_heads) {
            for (const Token& token : tokenizer_.terms(head)) heads_.insert(token.term);
            head_words_.insert(without_accents(head));
        }
        if (is_romance(language_)) {
            for (const std::string_view head : romance_heads) {
                for (const Token& token : tokenizer_.terms(head)) leading_heads_.insert(token.term);
                head_words_.insert(without_accents(head));
            }
        }
    }

    void read() {
        tokenizer_.tokenize_blocks(text_, [&](std::vector<Token>& block) {
            std::size_t start = 0;
            for (std::size_t k = 1; k <= block.size(); ++k) {
                if (k < block.size() && !block[k].line_start) continue;
                line(std::span<const Token>(block.data() + start, k - start));
                start = k;
            }
        });
    }

private:
    std::string_view surface(const Token& first, const Token& last) const {
        return text_.substr(first.begin, last.end - first.begin);
    }

    void line(std::span<const Token> tokens) {
        if (tokens.empty()) return;
        ++lines_;
        std::size_t content = 0;
        std::size_t capitals = 0;
        for (const Token& token : tokens) {
            if (!token.is_term()) continue;
            ++content;
            if (token.shape != Shape::lower) ++capitals;
        }
        if (tokens.size() <= longest_heading + 2 && content <= longest_heading) {
            const std::size_t end = text_.find('\n', tokens.back().end);
            std::string_view raw = text_.substr(
                tokens.front().begin, (end == std::string_view::npos ? text_.size() : end) - tokens.front().begin);
            while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\r' || raw.back() == '\t'))
                raw.remove_suffix(1);
            const bool sentence = raw.ends_with('.') || raw.ends_with(',') || raw.ends_with(';');
            const bool marked = raw.ends_with(':') || raw.ends_with('?');
            // "Requirements: SQL, dbt": a heading and its content on one line.
            const std::size_t colon = marked ? std::string_view::npos : raw.find(':');
            if (colon != std::string_view::npos) {
                if (const auto kind = heading_kind(plain_lower(raw.substr(0, colon)))) {
                    part_ = *kind;
                    seen_heading_ = true;
                }
            } else if (!sentence && !opens_list_item(text_, tokens.front().begin) &&
                       (marked || content <= short_heading)) {
                const std::string lower = plain_lower(raw);
                if (const auto kind = heading_kind(lower)) {
                    part_ = *kind;
                    seen_heading_ = true;
                    return;
                }
                if (marked) {
                    part_ = AdPart::role;
                    seen_heading_ = true;
                    return;
                }
            }
        }
        // The title: the first short lines, before any heading and any sentence.
        if (!seen_heading_) {
            const std::size_t end = text_.find('\n', tokens.back().end);
            std::string_view rest = text_.substr(
                tokens.back().end, (end == std::string_view::npos ? text_.size() : end) - tokens.back().end);
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.remove_suffix(1);
            const bool sentence = rest.ends_with('.') || content > longest_title_line;
            if (part_ == AdPart::title && (lines_ > title_lines || sentence)) part_ = AdPart::other;
        }
        recorded_.clear();
        if (part_ != AdPart::other) {
            std::vector<bool> asked(tokens.size(), false);
            if (!is_about_employer(part_)) cues_.mark_asked(tokens, asked);
            words(tokens, std::move(asked));
            return;
        }
        // Text without headings says sentence by sentence what it is about: the employer, the pay,
        // how to apply, or the job.
        const auto employer = [&](const Token& token) {
            const TermId id = profile_.id_of(token.term);
            if (id == no_term || !token.written_as_name()) return false;
            const AdTerm& term = profile_.terms_[id];
            return term.in_title && term.as_name > 0 && !term.specificity.listed && term.as_abbreviation == 0;
        };
        const auto skill = [&](const Token& token) {
            const SkillList::Kind kind = table_.skills().single(token.term);
            return token.technical || kind == SkillList::Kind::word ||
                   (kind == SkillList::Kind::name && token.written_as_name());
        };
        std::size_t start = 0;
        for (std::size_t k = 1; k <= tokens.size(); ++k) {
            if (k < tokens.size() && !tokens[k].sentence_start) continue;
            const std::span<const Token> sentence = tokens.subspan(start, k - start);
            const std::string_view raw = surface(sentence.front(), sentence.back());
            std::vector<bool> asked(sentence.size(), false);
            cues_.mark_asked(sentence, asked);
            part_ = cues_.sentence_part(sentence, raw, employer, skill, any_of(asked, 0, asked.size()))
                        .value_or(AdPart::other);
            if (is_about_employer(part_)) asked.assign(sentence.size(), false);
            words(sentence, std::move(asked));
            start = k;
        }
        part_ = AdPart::other;
    }

    // The words of a line, or of a sentence of one, in the part of the ad that part_ says; `asked`
    // marks those the ad says it asks for.
    void words(std::span<const Token> tokens, std::vector<bool> asked) {
        current_ = tokens;
        std::vector<TermId> ids(tokens.size(), no_term);
        for (std::size_t k = 0; k < tokens.size(); ++k)
            if (tokens[k].is_term()) ids[k] = intern(tokens[k]);
        // A line in title case ("Senior Backend Engineer, Payments") or in capitals ("HOME DAILY") says
        // nothing by its capitals, as its everyday words show; nor does German, which capitalises every noun.
        std::size_t everyday = 0;
        std::size_t everyday_capitals = 0;
        std::size_t everyday_upper = 0;
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            if (ids[k] == no_term || tokens[k].sentence_start) continue;
            const Specificity& s = profile_.terms_[ids[k]].specificity;
            if (s.listed || s.as_word > everyday_weight) continue;
            ++everyday;
            if (tokens[k].shape != Shape::lower) ++everyday_capitals;
            if (tokens[k].shape == Shape::upper) ++everyday_upper;
        }
        const auto most = [&](std::size_t part) { return everyday >= 2 && part * 10 >= everyday * 6; };
        const bool capitals_tell = language_ != Language::de && !most(everyday_capitals);
        const bool upper_tells = !most(everyday_upper);

        std::vector<bool> named(tokens.size(), false);
        for (std::size_t k = 0; k < tokens.size(); ++k)
            if (ids[k] != no_term) use(tokens[k], ids[k], capitals_tell, upper_tells, asked[k], named, k);
        pairs(tokens, ids);
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            const std::size_t start = ids[k] == no_term ? std::string_view::npos : expansion_start(tokens, k, text_);
            if (start != std::string_view::npos && k - start >= 2)
                record(tokens.subspan(start, k - start + 1), AdPhrase::Kind::defined, false, asked[k]);
        }
        names(tokens, ids, named, asked);
        listed(tokens, asked);
        related(tokens, ids);
        compounds(tokens, ids, asked);
        runs(tokens, ids, asked);
    }

    // The term's number, made at its first use; no_term past the bound.
    TermId intern(const Token& token) {
        if (const auto found = profile_.ids_.find(token.term); found != profile_.ids_.end()) return found->second;
        if (profile_.terms_.size() >= term_limit_) return no_term;
        const auto id = static_cast<TermId>(profile_.terms_.size());
        profile_.ids_.emplace(token.term, id);
        AdTerm term;
        term.term = token.term;
        term.first = ordinal_;
        term.specificity = table_.of(token.term, token.technical);
        profile_.terms_.push_back(std::move(term));
        return id;
    }

    // Whether a word of the words being read stands just after a negation: "no DUI/DWI", "sans diplôme".
    bool negated(std::size_t k) const {
        for (std::size_t back = 1; back <= 2 && back <= k; ++back) {
            const Token& before = current_[k - back];
            if (!before.stop) return false;
            if (is_negation(language_, before.term)) return true;
        }
        return false;
    }

    void use(const Token& token, TermId id, bool capitals_tell, bool upper_tells, bool asked, std::vector<bool>& named,
             std::size_t k) {
        ++profile_.words_;
        ++ordinal_;
        AdTerm& term = profile_.terms_[id];
        ++term.count;
        // In a line of capitals an everyday word is no abbreviation: "HOME DAILY".
        const bool abbreviation = token.shape == Shape::upper && !is_boilerplate_abbreviation(token.term) &&
                                  token.end - token.begin <= 6 &&
                                  (upper_tells || term.specificity.listed || term.specificity.as_word > everyday_weight);
        const bool name = token.shape == Shape::mixed || abbreviation ||
                          (capitals_tell && token.shape == Shape::capitalised && !token.sentence_start);
        if (abbreviation) {
            ++term.as_abbreviation;
            term.specificity.as_name = std::max(term.specificity.as_name, 0.85);
        }
        if (name)
            ++term.as_name;
        else if (token.shape == Shape::lower)
            ++term.as_word;
        if ((token.shape == Shape::capitalised || token.shape == Shape::mixed) && !token.sentence_start)
            ++term.capitalised;
        named[k] = name || token.technical;
        if (part_ == AdPart::title) term.in_title = true;
        if (part_ == AdPart::company) term.in_company = true;
        if (negated(k)) ++term.negated;
        if (!is_about_employer(part_)) ++term.outside_employer;
        if (token.possessive) term.possessive = true;
        // What the ad says it asks for counts as its requirements do, wherever it stands.
        const AdPart part = asked ? AdPart::requirements : part_;
        if (asked) ++term.asked;
        if (part_weight(part) > part_weight(term.best_part)) term.best_part = part;
        term.forms.add(surface(token, token));
    }

    void record(std::span<const Token> run, AdPhrase::Kind kind, bool possessive, bool asked) {
        std::vector<std::string> terms;
        for (const Token& token : run) terms.push_back(token.term);
        auto [found, added] = profile_.phrases_.try_emplace(std::move(terms));
        AdPhrase& phrase = found->second;
        if (added) {
            if (profile_.phrases_.size() > term_limit_) {
                profile_.phrases_.erase(found);
                return;
            }
            phrase.terms = found->first;
            phrase.kind = kind;
            phrase.first = ordinal_;
        } else if (kind == AdPhrase::Kind::listed || kind == AdPhrase::Kind::defined ||
                   (phrase.kind == AdPhrase::Kind::run && kind != AdPhrase::Kind::run)) {
            phrase.kind = kind;
        }
        // The same words read as a name and as a run are one use.
        if (!recorded_.emplace(run.front().begin, run.back().end).second) {
            if (asked && phrase.asked == 0) phrase.asked = 1;
            return;
        }
        ++phrase.count;
        if (asked) ++phrase.asked;
        if (part_ == AdPart::title) phrase.in_title = true;
        if (part_ == AdPart::company) phrase.in_company = true;
        if (!is_about_employer(part_)) ++phrase.outside_employer;
        if (possessive) phrase.possessive = true;
        const AdPart part = asked ? AdPart::requirements : part_;
        if (part_weight(part) > part_weight(phrase.best_part)) phrase.best_part = part;
        if (kind == AdPhrase::Kind::defined) {
            // The words, then the abbreviation in its brackets, closed even where the ad adds to it: "(TLR 2b)".
            const Token& abbreviation = run.back();
            const std::string written = std::string(surface(run.front(), run[run.size() - 2])) + " (" +
                                        std::string(surface(abbreviation, abbreviation)) + ")";
            phrase.forms.add(written);
        } else {
            phrase.forms.add(surface(run.front(), run.back()));
        }
    }

    // Which terms stand side by side, a stop word allowed between them ("assessment for learning").
    void pairs(std::span<const Token> tokens, const std::vector<TermId>& ids) {
        for (std::size_t k = 1; k < tokens.size(); ++k) {
            if (ids[k] == no_term) continue;
            std::size_t before = k - 1;
            if (tokens[before].stop && before > 0) --before;
            // Next to each other, or with one stop word between; not across punctuation ("train, schedule").
            if (ids[before] == no_term || tokens[k].position - tokens[before].position != k - before) continue;
            if (profile_.pairs_.size() < pair_limit_) profile_.pairs_.insert(pair_key(ids[before], ids[k]));
        }
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            if (ids[k] == no_term) continue;
            for (std::size_t j = k + 1; j < tokens.size() && tokens[j].position <= tokens[k].position + near_words; ++j)
                if (ids[j] != no_term && ids[j] != ids[k] && profile_.near_.size() < pair_limit_)
                    profile_.near_.insert(pair_key(std::min(ids[k], ids[j]), std::max(ids[k], ids[j])));
        }
    }

    // Runs of names: "Great Expectations", "City & Guilds 2391", "ISO 20022".
    void names(std::span<const Token> tokens, const std::vector<TermId>& ids, const std::vector<bool>& named,
               const std::vector<bool>& asked) {
        // A capital that starts a sentence still opens a name when a name follows: "Apache Spark or Flink".
        // Not an everyday word that only a sentence's start capitalises: "Keep OSHA 300 logs".
        const auto opens_name = [&](std::size_t k) {
            if (named[k]) return true;
            if (tokens[k].shape != Shape::capitalised || language_ == Language::de || k + 1 >= tokens.size() ||
                tokens[k + 1].position != tokens[k].position + 1 ||
                profile_.terms_[ids[k]].specificity.as_word < everyday_opener)
                return false;
            if (named[k + 1]) return true;
            return k + 2 < tokens.size() && tokens[k + 1].stop && tokens[k + 1].term == "and" && named[k + 2];
        };
        std::size_t k = 0;
        while (k < tokens.size()) {
            if (ids[k] == no_term || !opens_name(k)) {
                ++k;
                continue;
            }
            std::size_t end = k + 1;
            std::size_t words = 1;
            bool possessive = tokens[k].possessive;
            while (end < tokens.size() && tokens[end].position == tokens[end - 1].position + 1) {
                const Token& next = tokens[end];
                // A name says each of its words once: "Terraform Terraform" is two names.
                if (std::any_of(tokens.begin() + static_cast<std::ptrdiff_t>(k),
                                tokens.begin() + static_cast<std::ptrdiff_t>(end),
                                [&](const Token& earlier) { return earlier.term == next.term; }))
                    break;
                if (named[end] || (next.number && !tokens[end - 1].number)) {
                    possessive = possessive || next.possessive;
                    words += next.number ? 0 : 1;
                    ++end;
                    continue;
                }
                // "City & Guilds", "Bill of Materials"; a plain "and" lists two names ("Kafka and Flink").
                const bool joins = next.term != "and" || text_.substr(next.begin, 1) == "&";
                if (next.stop && joins && (is_connector(language_, next.term) || joins_names(language_, next.term)) &&
                    end + 1 < tokens.size() &&
                    named[end + 1] && tokens[end + 1].position == next.position + 1) {
                    end += 2;
                    ++words;
                    continue;
                }
                break;
            }
            if (end - k >= 2 && words <= longest_name)
                record(tokens.subspan(k, end - k), AdPhrase::Kind::name, possessive && tokens[end - 1].possessive,
                       any_of(asked, k, end));
            k = end;
        }
    }

    // Skills of the shipped list, as whole as they are listed.
    void listed(std::span<const Token> tokens, const std::vector<bool>& asked) {
        const SkillList& skills = table_.skills();
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            if (!tokens[k].is_term()) continue;
            for (const std::vector<std::string>& phrase : skills.phrases_from(tokens[k].term)) {
                if (k + phrase.size() > tokens.size()) continue;
                bool same = true;
                for (std::size_t j = 0; j < phrase.size() && same; ++j)
                    same = tokens[k + j].term == phrase[j] &&
                           (j == 0 || tokens[k + j].position == tokens[k + j - 1].position + 1);
                if (same)
                    record(tokens.subspan(k, phrase.size()), AdPhrase::Kind::listed, false,
                           any_of(asked, k, k + phrase.size()));
            }
        }
    }

    // The members of families of related terms the ad names: "critically ill", "ICU".
    void related(std::span<const Token> tokens, const std::vector<TermId>& ids) {
        const SkillList& skills = table_.skills();
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            if (!tokens[k].is_term()) continue;
            for (const SkillList::Relative& member : skills.relatives_from(tokens[k].term)) {
                if (!stands_at(tokens, k, member.terms) || everyday_member(member, tokens[k], ids[k])) continue;
                auto found = profile_.families_.find(member.family);
                if (found == profile_.families_.end()) {
                    if (profile_.families_.size() >= term_limit_) continue;
                    found = profile_.families_.emplace(member.family, FamilyUse{}).first;
                }
                FamilyUse& use = found->second;
                ++use.count;
                if (part_weight(part_) > part_weight(use.best_part)) use.best_part = part_;
                if (std::find(use.members.begin(), use.members.end(), &member) == use.members.end())
                    use.members.push_back(&member);
            }
        }
    }

    // An everyday word on its own says too little to name a family: "pipelines", "lab", "ordering".
    bool everyday_member(const SkillList::Relative& member, const Token& token, TermId id) const {
        if (member.terms.size() > 1 || token.written_as_name() || token.technical || id == no_term) return false;
        const Specificity& s = profile_.terms_[id].specificity;
        return !s.listed && s.as_word < everyday_member_weight;
    }

    bool adjacent(std::span<const Token> tokens, std::size_t a, std::size_t b) const {
        return tokens[b].position == tokens[a].position + 1;
    }

    // A head word as written, or its plural: "testing", "tests" is not one unless listed.
    bool written_as_head(const Token& token) const {
        std::string plain = plain_lower(surface(token, token));
        if (head_words_.contains(plain)) return true;
        if (plain.size() > 3 && plain.back() == 's') plain.pop_back();
        return head_words_.contains(plain);
    }
    bool is_head(const Token& token) const { return heads_.contains(token.term) && written_as_head(token); }
    bool is_leading_head(const Token& token) const {
        return leading_heads_.contains(token.term) && written_as_head(token);
    }

    // Compounds of a head word: "fraud detection", "marketing mix modelling",
    // "gestion de projet", "ventilacao mecanica".
    void compounds(std::span<const Token> tokens, const std::vector<TermId>& ids, const std::vector<bool>& asked) {
        const auto modifier = [&](std::size_t k) {
            return ids[k] != no_term && !tokens[k].number && profile_.terms_[ids[k]].specificity.as_word >= 0.05;
        };
        for (std::size_t k = 1; k < tokens.size(); ++k) {
            if (ids[k] == no_term) continue;
            if (modifier(k - 1) && adjacent(tokens, k - 1, k) && is_head(tokens[k])) {
                record(tokens.subspan(k - 1, 2), AdPhrase::Kind::compound, false, any_of(asked, k - 1, k + 1));
                // Three words when the first is of a kind with the second: not "ideally Salesforce Marketing".
                const bool alike =
                    k >= 2 && (tokens[k - 2].shape == Shape::lower) == (tokens[k - 1].shape == Shape::lower);
                if (alike && modifier(k - 2) && adjacent(tokens, k - 2, k - 1)) {
                    const AdTerm& outer = profile_.terms_[ids[k - 2]];
                    if (outer.specificity.as_word >= 0.25 || is_head(tokens[k - 2]))
                        record(tokens.subspan(k - 2, 3), AdPhrase::Kind::compound, false, any_of(asked, k - 2, k + 1));
                }
            }
            if (!is_romance(language_) || !modifier(k - 1) || !adjacent(tokens, k - 1, k)) continue;
            // The head first: "gestion de projet", or a noun and its adjective.
            if (is_leading_head(tokens[k - 1]) && !leading_heads_.contains(tokens[k].term)) {
                record(tokens.subspan(k - 1, 2), AdPhrase::Kind::compound, false, any_of(asked, k - 1, k + 1));
            } else if (!tokens[k].written_as_name() &&
                       looks_like_adjective(plain_lower(surface(tokens[k], tokens[k])))) {
                record(tokens.subspan(k - 1, 2), AdPhrase::Kind::compound, false, any_of(asked, k - 1, k + 1));
            }
        }
        if (!is_romance(language_)) return;
        for (std::size_t k = 2; k < tokens.size(); ++k) {
            // "gestion de projet", not "contabilidad y ...": a word that joins as "of" does, not "and".
            if (ids[k] == no_term || !tokens[k - 1].stop || !is_connector(language_, tokens[k - 1].term) ||
                is_conjunction(tokens[k - 1].term))
                continue;
            if (adjacent(tokens, k - 2, k - 1) && adjacent(tokens, k - 1, k) && is_leading_head(tokens[k - 2]))
                record(tokens.subspan(k - 2, 3), AdPhrase::Kind::compound, false, any_of(asked, k - 2, k + 1));
        }
        // Elision joins as "de" does: "taux d'occupation", "management d'equipe".
        for (std::size_t k = 1; k < tokens.size(); ++k)
            if (tokens[k].elided && ids[k] != no_term && modifier(k - 1) && adjacent(tokens, k - 1, k) &&
                (is_leading_head(tokens[k - 1]) || is_head(tokens[k - 1])))
                record(tokens.subspan(k - 1, 2), AdPhrase::Kind::compound, false, any_of(asked, k - 1, k + 1));
    }

    static bool any_of(const std::vector<bool>& flags, std::size_t begin, std::size_t end) {
        return std::any_of(flags.begin() + static_cast<std::ptrdiff_t>(begin),
                           flags.begin() + static_cast<std::ptrdiff_t>(end), [](bool flag) { return flag; });
    }

    // Whether a stop word joins the words around it into one name: "City & Guilds", "chaîne du
    // froid", "Fachkraft für Lagerlogistik"; in English "of" only between names ("Bill of Materials").
    bool joins_run(std::span<const Token> tokens, std::size_t k, const std::vector<bool>& named) const {
        const Token& token = tokens[k];
        if (token.term == "and") return text_.substr(token.begin, 1) == "&";
        switch (language_) {
            case Language::en:
                return token.term == "of" && named[k - 1] && k + 1 < tokens.size() && named[k + 1];
            case Language::de:
                return token.term == "fur";
            case Language::fr:
            case Language::es:
            case Language::pt:
                return token.term == "de" || token.term == "d" || token.term == "du" || token.term == "des" ||
                       token.term == "del" || token.term == "da" || token.term == "do" || token.term == "das" ||
                       token.term == "dos";
        }
        return false;
    }

    // Runs of words that stand together between stop words and punctuation, as an ad names a
    // skill it asks for: "tip credit", "Tanker endorsement", "vendor-managed inventory". What
    // says how well or how long ("solid", "experience", "years") is no part of one; where the ad
    // does not say it asks for the run, nor is an everyday word that opens it ("Process biweekly payroll").
    void runs(std::span<const Token> tokens, const std::vector<TermId>& ids, const std::vector<bool>& asked) {
        std::vector<bool> named(tokens.size(), false);
        for (std::size_t k = 0; k < tokens.size(); ++k) named[k] = tokens[k].written_as_name() || tokens[k].technical;
        const auto qualifier = [&](std::size_t k) { return !tokens[k].is_term() || cues_.is_qualifier(tokens[k].term); };
        std::size_t k = 0;
        while (k < tokens.size()) {
            if (ids[k] == no_term) {
                ++k;
                continue;
            }
            std::size_t end = k + 1;
            while (end < tokens.size() && tokens[end].position == tokens[end - 1].position + 1) {
                if (ids[end] != no_term || tokens[end].number) {
                    ++end;
                    continue;
                }
                if (tokens[end].stop && end + 1 < tokens.size() && ids[end + 1] != no_term &&
                    tokens[end + 1].position == tokens[end].position + 1 && joins_run(tokens, end, named)) {
                    end += 2;
                    continue;
                }
                break;
            }
            std::size_t first = k;
            std::size_t last = end;
            const bool is_asked = any_of(asked, first, last);
            // A duty opens with what to do: "Process biweekly payroll"; a requirement with what to
            // know, "Foreign currency translation".
            const bool duties = part_ != AdPart::requirements && part_ != AdPart::nice_to_have;
            const auto everyday_opening = [&](std::size_t j) {
                return !is_asked && duties && tokens[j].sentence_start && ids[j] != no_term &&
                       !tokens[j].written_as_name() &&
                       profile_.terms_[ids[j]].specificity.as_word < everyday_opener &&
                       !profile_.terms_[ids[j]].specificity.listed;
            };
            // Not the first half of a hyphened word: "full-cycle payroll".
            const auto hyphened = [&](std::size_t j) {
                return j + 1 < last && text_.substr(tokens[j].end, 1) == "-" &&
                       tokens[j + 1].begin == tokens[j].end + 1;
            };
            while (first < last && !hyphened(first) &&
                   (qualifier(first) || tokens[first].number || everyday_opening(first)))
                ++first;
            while (last > first && qualifier(last - 1) && !tokens[last - 1].number) --last;
            std::size_t words = 0;
            for (std::size_t j = first; j < last; ++j) words += ids[j] != no_term ? 1 : 0;
            if (words >= 2 && words <= longest_run)
                record(tokens.subspan(first, last - first), AdPhrase::Kind::run, false, any_of(asked, first, last));
            if (words == 1 && !is_about_employer(part_))
                for (std::size_t j = first; j < last; ++j)
                    if (ids[j] != no_term) ++profile_.terms_[ids[j]].alone;
            k = end;
        }
    }

    Tokenizer& tokenizer_;
    const SpecificityTable& table_;
    std::string_view text_;
    AdProfile& profile_;
    Language language_;
    std::size_t term_limit_;
    std::size_t pair_limit_;
    std::unordered_set<std::string> heads_;  // by stem, to find them quickly
    std::unordered_set<std::string> leading_heads_;
    std::unordered_set<std::string> head_words_;  // as written: "testing" is one, "tested" is not
    const AdCues& cues_;
    std::set<std::pair<std::size_t, std::size_t>> recorded_;  // the spans of this line's phrases
    std::span<const Token> current_;                          // the words being read
    AdPart part_ = AdPart::title;
    bool seen_heading_ = false;
    std::size_t lines_ = 0;
    std::size_t ordinal_ = 0;
};

AdProfile AdProfile::read(Tokenizer& tokenizer, const SpecificityTable& table, std::string_view text) {
    AdProfile profile;
    AdReader(tokenizer, table, text, profile).read();
    for (const auto& [terms, phrase] : profile.phrases_) profile.phrase_starts_.insert(terms.front());
    for (TermId id = 0; id < profile.terms_.size(); ++id) {
        const std::string& term = profile.terms_[id].term;
        if (term.size() >= kin_start) profile.by_start_[std::string_view(term).substr(0, kin_start)].push_back(id);
        if (tokenizer.language() == Language::de && !profile.terms_[id].specificity.listed) {
            SpecificityTable::Parts parts = table.compound_parts(term);
            for (std::string* part : {&parts.head, &parts.modifier})
                if (!part->empty() && telling_part(table, *part)) profile.by_part_.try_emplace(std::move(*part), id);
        }
    }
    return profile;
}

TermId AdProfile::compound_kin_of(std::string_view term, const SpecificityTable& table) const {
    if (by_part_.empty()) return no_term;
    if (const auto found = by_part_.find(std::string(term)); found != by_part_.end()) return found->second;
    const SpecificityTable::Parts parts = table.compound_parts(term);
    if (parts.head.empty()) return no_term;
    for (const std::string* part : {&parts.head, &parts.modifier}) {
        if (!telling_part(table, *part)) continue;
        if (const TermId id = id_of(*part); id != no_term) return id;
        if (const auto found = by_part_.find(*part); found != by_part_.end()) return found->second;
    }
    return no_term;
}

TermId AdProfile::kin_of(std::string_view term) const {
    if (term.size() < kin_start + 1) return no_term;
    const auto found = by_start_.find(term.substr(0, kin_start));
    if (found == by_start_.end()) return no_term;
    for (const TermId id : found->second) {
        const std::string_view other = terms_[id].term;
        std::size_t shared = 0;
        while (shared < term.size() && shared < other.size() && term[shared] == other[shared]) ++shared;
        // Most of the shorter word, and all but its last few letters.
        if (shared * 5 >= std::min(term.size(), other.size()) * 4 && std::max(term.size(), other.size()) - shared <= 3)
            return id;
    }
    return no_term;
}

}  // namespace quillory::matching
