#include "matching/missing_skills.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <string>
#include <string_view>
#include <unordered_set>

#include "matching/word_form.h"

namespace quillory::matching {

namespace {

// Below this a word on its own is an everyday word, however often the ad says it.
constexpr double least_specific = 0.4;
// Below this it is not worth a line in the list.
constexpr double least_important = 0.28;
constexpr double listed_phrase = 1.0;
// A run of words the ad asks for counts as at least this specific; one it does not, only when a word is this specific.
constexpr double asked_run = 0.45;
constexpr double asked_credential = 0.75;
constexpr double least_specific_run = 0.5;
// Teamwork and the like count for this much of their importance.
constexpr double general_missing = 0.6;

double importance_of(double specific, AdPart part, std::uint32_t count) {
    return std::min(1.0, specific * part_weight(part) * (1.0 + 0.3 * std::log(static_cast<double>(count))) / 1.2);
}

struct Candidate {
    std::vector<std::string> terms;  // the terms that make it up, connectors left out
    std::string form;
    std::uint32_t count = 0;
    double importance = 0;
    std::size_t first = 0;
    // A word the ad names on its own somewhere ("knowledge of Terraform and Terraform modules"); or a
    // run of words, which does not take the place of such a word.
    bool alone = false;
    bool run = false;
    // Names a licence or a certificate: "Registered Nurse license" is a skill, though it names a role.
    bool credential = false;
};

// Where and how long one studied, or who may apply, rather than what one can do: "High school diploma",
// "CSWE-accredited program", "a degree in a related field", "Australian citizenship". A named
// degree ("Master of Social Work") is kept: it tells the field; so is a programme one runs
// ("medication synchronization programs").
bool is_schooling(std::string_view form) {
    static const std::unordered_set<std::string_view> words{
        "diploma", "diplomas", "degree", "degrees", "coursework", "accredited", "citizenship", "citizen", "citizens"};
    std::string plain;
    for (const char c : form) plain.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    std::string_view last;
    std::size_t k = 0;
    while (k < plain.size()) {
        const std::size_t end = plain.find_first_of(" -/", k);
        const std::string_view word = std::string_view(plain).substr(k, end == std::string::npos ? end : end - k);
        if (words.contains(word)) return true;
        if (!word.empty()) last = word;
        if (end == std::string::npos) break;
        k = end + 1;
    }
    return last == "field" || last == "fields";
}

// A level of the common European scale on its own says how well one speaks a language, not which: "B1".
bool is_language_level(std::string_view term) {
    return term.size() == 2 && (term[0] == 'a' || term[0] == 'b' || term[0] == 'c') && (term[1] == '1' || term[1] == '2');
}

// The kind of employer or customer, not a skill: "wellness industry", "home-service businesses",
// "empresas industriales". A name of such words ("Ley de Contratos del Sector Público") is not read so.
bool names_a_sector(std::string_view form) {
    static const std::unordered_set<std::string_view> last_words{
        "industry", "industries", "sector", "sectors", "businesses", "companies", "firms", "market", "markets",
        "branche", "branchen"};
    static const std::unordered_set<std::string_view> first_words{"empresas", "entreprises", "companies",
                                                                  "unternehmen", "firmen"};
    std::string plain;
    for (const char c : form) plain.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    const std::size_t first_end = plain.find(' ');
    const std::size_t last_start = plain.rfind(' ');
    if (first_end == std::string::npos) return false;
    const std::string_view text(plain);
    return first_words.contains(text.substr(0, first_end)) || last_words.contains(text.substr(last_start + 1));
}

// Whether `inner` stands, in order and side by side, inside `outer`.
bool holds(const std::vector<std::string>& outer, const std::vector<std::string>& inner) {
    if (inner.empty() || inner.size() > outer.size()) return false;
    return std::search(outer.begin(), outer.end(), inner.begin(), inner.end()) != outer.end();
}

// An e-mail or web address: where to apply, not what to know.
bool is_address(std::string_view term) {
    return term.find('@') != std::string_view::npos || term.find("://") != std::string_view::npos ||
           term.starts_with("www.");
}

// A time of day written with its unit: "7h", "18h30", "9am".
bool is_time_of_day(std::string_view term) {
    std::size_t digits = 0;
    while (digits < term.size() && term[digits] >= '0' && term[digits] <= '9') ++digits;
    if (digits == 0 || digits > 2) return false;
    std::string_view rest = term.substr(digits);
    for (const std::string_view unit : {"h", "am", "pm"}) {
        if (!rest.starts_with(unit)) continue;
        const std::string_view minutes = rest.substr(unit.size());
        return minutes.empty() || (minutes.size() == 2 && std::all_of(minutes.begin(), minutes.end(), [](char c) {
                                       return c >= '0' && c <= '9';
                                   }));
    }
    return false;
}

// An ordinal, "2nd", "3rd": a shift or a floor, not a skill.
bool is_ordinal(std::string_view term) {
    std::size_t digits = 0;
    while (digits < term.size() && term[digits] >= '0' && term[digits] <= '9') ++digits;
    const std::string_view rest = term.substr(digits);
    return digits > 0 && (rest == "st" || rest == "nd" || rest == "rd" || rest == "th" || rest == "e" ||
                          rest == "er" || rest == "o" || rest == "a");
}

// Whom the job is, or works with, rather than what it asks them to know: "mentor", "intensivists",
// "Responsable de Contabilidad": a phrase whose first or last word names a person's role, or is
// the ad's abbreviation of one ("Sales Development Representative (SDR)" ... "outbound SDRs").
bool is_role(std::string_view form, const std::unordered_set<std::string>& role_abbreviations = {}) {
    static const std::unordered_set<std::string_view> roles{
        "director",    "directeur",    "directrice",  "directora",    "diretor",      "diretora",     "responsable",
        "responsavel", "leiter",       "leiterin",    "mentor",       "supervisor",   "superviseur",  "coordinator",
        "coordinateur", "assistant",   "officer",     "recruiter",    "intensivist",  "intensivista", "carer",
        "learner",     "gerente",      "team",         "staff",        "crew",         "engineer",
        "technician",  "chef",         "colleague",   "representative", "specialist", "analyst",      "developer",
        "associate",   "head",         "partner",     "worker",       "nurse",        "agent",        "member",
        "kollege",     "kollegin",     "kollegen",    "kolleginnen",  "mitarbeiter",  "mitarbeiterin", "mitarbeitende",
        "equipe",      "equipo",       "equipa",      "colaboradores", "jefe",        "jefa",         "encargado",
        "encargada",   "chefe",        "ingeniero",   "ingenieur",    "engenheiro",   "gestor",       "gestora",
        "asesor",      "asesora",      "consultant",  "consultor",    "consultora"};
    // German writes the role into one word with what it is for: "Entwicklungsteams", "Lagerleiter".
    static const std::string_view german_endings[] = {"team",  "teams",     "leiter",      "leiterin",
                                                      "kollegen", "kolleginnen", "mitarbeiter", "mitarbeitende"};
    const auto is_one = [&](std::string_view word) {
        std::string plain;
        for (const char c : word) plain.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        plain = without_accents(plain);
        if (roles.contains(plain)) return true;
        if (std::any_of(std::begin(german_endings), std::end(german_endings), [&](std::string_view ending) {
                return plain.size() > ending.size() + 3 && plain.ends_with(ending);
            }))
            return true;
        if (role_abbreviations.contains(plain)) return true;
        if (plain.size() > 3 && plain.back() == 's') plain.pop_back();
        return roles.contains(plain) || role_abbreviations.contains(plain);
    };
    // The abbreviation in brackets after the words is their other name: "Sales Representative (SDR)".
    if (form.ends_with(')') && form.rfind(" (") != std::string_view::npos) form = form.substr(0, form.rfind(" ("));
    const std::size_t first_end = form.find(' ');
    const std::size_t last_start = form.rfind(' ');
    return is_one(form.substr(0, first_end)) ||
           (last_start != std::string_view::npos && is_one(form.substr(last_start + 1)));
}

// Whether the résumé holds the distinctive word of a name, a known tool, and nothing else of
// weight tells the two apart: "Microsoft Excel" against "Excel"; not "OSHA 30" against "OSHA 10",
// nor "Manhattan WMS" against "Oracle WMS".
bool told_by_held_word(const AdProfile& ad, const ResumeWords& resume, const std::vector<std::string>& terms,
                       TermId distinctive) {
    return distinctive != no_term && resume.has(distinctive) &&
           (ad.term(distinctive).specificity.listed || ad.term(distinctive).as_abbreviation > 0) &&
           std::none_of(terms.begin(), terms.end(), [&](const std::string& t) {
               const TermId id = ad.id_of(t);
               if (id == no_term) return !t.empty() && t.front() >= '0' && t.front() <= '9';
               return id != distinctive && !resume.has(id) && ad.term(id).weight() >= 0.5;
           });
}

// Whether a word of the phrase stands in the title and only ever with a capital: the employer's
// or the place's name ("Fulbrook Park" after "Fulbrook Park Distribution Centre").
bool shares_title_name(const AdProfile& ad, const std::vector<std::string>& content) {
    return std::any_of(content.begin(), content.end(), [&](const std::string& t) {
        const TermId id = ad.id_of(t);
        return id != no_term && ad.term(id).in_title && ad.term(id).as_word == 0 && ad.term(id).capitalised > 0 &&
               !ad.term(id).specificity.listed && ad.term(id).as_abbreviation == 0;
    });
}

}  // namespace

ResumeWords::ResumeWords(const AdProfile& ad)
    : ad_(ad), as_name_(ad.term_count(), false), as_word_(ad.term_count(), false) {}

void ResumeWords::add(const std::vector<Token>& tokens, const std::vector<bool>& name_sense,
                      const std::vector<TermId>& ids) {
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (!tokens[k].is_term()) continue;
        const TermId id = ids.empty() ? ad_.id_of(tokens[k].term) : ids[k];
        if (id == no_term) continue;
        (name_sense[k] ? as_name_ : as_word_)[id] = true;
    }
    // The ad's phrases that stand here whole, word for word.
    const auto& phrases = ad_.phrases();
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (!ad_.starts_phrase(tokens[k].term)) continue;
        const auto from = phrases.lower_bound(std::vector<std::string>{tokens[k].term});
        for (auto it = from; it != phrases.end() && it->first.front() == tokens[k].term; ++it) {
            const std::vector<std::string>& phrase = it->first;
            if (phrases_found_.contains(&phrase) || k + phrase.size() > tokens.size()) continue;
            bool same = true;
            for (std::size_t j = 1; j < phrase.size() && same; ++j)
                same = tokens[k + j].term == phrase[j] && tokens[k + j].position == tokens[k + j - 1].position + 1;
            if (same) phrases_found_.insert(&phrase);
        }
    }
}

bool ResumeWords::has(TermId id) const {
    const AdTerm& term = ad_.term(id);
    if (!term.specificity.two_senses) return as_name_[id] || as_word_[id];
    return (term.uses_sense(true) && as_name_[id]) || (term.uses_sense(false) && as_word_[id]);
}

std::vector<MissingTerm> missing_skills(const AdProfile& ad, const ResumeWords& resume, std::size_t limit) {
    std::vector<Candidate> candidates;
    for (TermId id = 0; id < ad.term_count(); ++id) {
        const AdTerm& term = ad.term(id);
        if (resume.has(id)) continue;
        const double specific = term.weight();
        if (specific < least_specific || is_boilerplate_abbreviation(term.term)) continue;
        const Specificity& s = term.specificity;
        if (s.calendar || is_address(term.term)) continue;
        const bool known = s.listed || s.as_word >= 0.95;  // on the skill list, or technical
        if (!known && term.term.size() < 2) continue;      // a lone letter: "X on your license"
        if (s.credential && !s.listed) continue;           // "licensure", "certification": of what?
        if (term.negated == term.count) continue;          // "no DUI in 7 years"
        if (!known && s.proper_name) continue;             // a place, a person, a people
        // An employer's, a product's or a place's name: written only with a capital, and in the title,
        // owning something, or only where the employer speaks of itself.
        // So is a name the ad gives where it speaks of the employer, though it names it again where it
        // speaks of the job ("Kestrel also runs BackStrong" ... "run two BackStrong classes").
        if (!known && term.as_word == 0 &&
            (term.in_title || term.in_company || term.possessive || term.outside_employer == 0))
            continue;
        // A word of the title the ad writes mostly as a name is the employer's, though it may write it
        // in lower case once ("Ribeira Mobilidade" ... "empresas de mobilidade").
        if (!known && term.in_title && term.as_name > term.as_word) continue;
        if (is_time_of_day(term.term)) continue;
        // Teamwork and languages are asked of people in every field; they stay, for less.
        const double general = s.general ? general_missing : 1.0;
        candidates.push_back({{term.term},
                              term.forms.usual(),
                              term.count,
                              general * importance_of(specific, term.best_part, term.count),
                              term.first,
                              term.alone > 0,
                              false,
                              s.credential});
    }
    for (const auto& [terms, phrase] : ad.phrases()) {
        if (resume.has(terms)) continue;
        std::vector<std::string> content;  // without the connectors, with the numbers ("ISO 20022")
        double strongest = 0;
        double weakest = 1;
        bool all_held = true;
        bool credential = false;
        TermId distinctive = no_term;
        // Written in lower case, its words weigh as words, whatever else the ad writes with a capital
        // ("empresas de mobilidade" beside "Ribeira Mobilidade").
        const std::string form = phrase.forms.usual();
        const bool lower = std::none_of(form.begin(), form.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        for (const std::string& t : terms) {
            const TermId id = ad.id_of(t);
            if (id == no_term) {
                if (!t.empty() && t.front() >= '0' && t.front() <= '9') content.push_back(t);
                continue;
            }
            content.push_back(t);
            const double w = lower && !ad.term(id).specificity.two_senses ? ad.term(id).specificity.as_word
                                                                           : ad.term(id).weight();
            if (w > strongest) {
                strongest = w;
                distinctive = id;
            }
            weakest = std::min(weakest, w);
            all_held = all_held && resume.has(id);
            credential = credential || ad.term(id).specificity.credential;
        }
        if (content.size() < 2 && phrase.kind != AdPhrase::Kind::name) continue;
        if ((phrase.kind == AdPhrase::Kind::run || phrase.kind == AdPhrase::Kind::compound) && names_a_sector(form))
            continue;
        // Everyday words around a day or a week say when: "fins de semana", "week one".
        if (phrase.kind == AdPhrase::Kind::run && strongest < least_specific &&
            std::any_of(content.begin(), content.end(), [&](const std::string& t) {
                const TermId id = ad.id_of(t);
                return id != no_term && ad.term(id).specificity.calendar;
            }))
            continue;
        double specific = 0;
        switch (phrase.kind) {
            case AdPhrase::Kind::listed:
                specific = listed_phrase;
                break;
            case AdPhrase::Kind::defined:
                // Held under either name: "AWS" for "Amazon Web Services (AWS)".
                if (all_held || (ad.id_of(terms.back()) != no_term && resume.has(ad.id_of(terms.back())))) continue;
                specific = 0.9;
                break;
            case AdPhrase::Kind::name:
                // The employer's names, and teams and titles made of everyday words.
                // A name of everyday words is a team's or a place's, unless the ad asks for it by name
                // ("Training in Structured Decision Making").
                if (phrase.in_title || phrase.in_company || phrase.possessive || phrase.outside_employer == 0 ||
                    (strongest < 0.5 && phrase.asked == 0))
                    continue;
                if (shares_title_name(ad, content)) continue;
                if (told_by_held_word(ad, resume, terms, distinctive)) continue;
                specific = std::max(strongest, 0.75);
                break;
            case AdPhrase::Kind::compound:
                if (strongest < 0.1) continue;
                // Its words may stand apart in the résumé; the skill they name together is still missing.
                specific = std::min(0.9, 0.55 + 0.4 * strongest) * (all_held ? 0.75 : 1.0);
                break;
            case AdPhrase::Kind::run:
                // Words the ad asks for whole name a skill even when each is an everyday word ("tip
                // credit"); words it merely uses together do when one of them is specific.
                if (phrase.in_title || phrase.possessive || phrase.outside_employer == 0 ||
                    shares_title_name(ad, content))
                    continue;
                if (phrase.asked == 0 &&
                    (strongest < least_specific_run || all_held || told_by_held_word(ad, resume, terms, distinctive)))
                    continue;
                // A licence, a card, an endorsement the ad asks for by name is a qualification it needs.
                specific =
                    (phrase.asked > 0 ? std::max(strongest, credential ? asked_credential : asked_run) : strongest) *
                    (all_held ? 0.75 : 1.0);
                break;
        }
        candidates.push_back({content, form, phrase.count,
                              importance_of(specific, phrase.best_part, phrase.count), phrase.first, false,
                              phrase.kind == AdPhrase::Kind::run, credential});
    }

    // The abbreviations the ad gives for a role, in its own words.
    std::unordered_set<std::string> role_abbreviations;
    for (const auto& [terms, phrase] : ad.phrases()) {
        if (phrase.kind != AdPhrase::Kind::defined || terms.size() < 2) continue;
        const bool credential = std::any_of(terms.begin(), terms.end(), [&](const std::string& t) {
            const TermId id = ad.id_of(t);
            return id != no_term && ad.term(id).specificity.credential;
        });
        if (!credential && is_role(phrase.forms.usual())) role_abbreviations.insert(terms.back());
    }
    std::erase_if(candidates, [&](const Candidate& candidate) {
        return is_address(candidate.form) || (is_role(candidate.form, role_abbreviations) && !candidate.credential) ||
               is_schooling(candidate.form) ||
               (candidate.terms.size() == 1 &&
                (is_ordinal(candidate.terms.front()) || is_language_level(candidate.terms.front())));
    });
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.importance != b.importance) return a.importance > b.importance;
        if (a.terms.size() != b.terms.size()) return a.terms.size() > b.terms.size();
        return a.first < b.first;
    });
    // A run of words is one use of a word the ad also names on its own: "Terraform modules" beside "Terraform".
    const auto aspect = [](const Candidate& run, const Candidate& word) {
        return run.run && word.alone && word.terms.size() == 1 && holds(run.terms, word.terms);
    };
    std::vector<Candidate> kept;
    for (Candidate& candidate : candidates) {
        if (candidate.importance < least_important || kept.size() >= limit) break;
        const auto run = std::find_if(kept.begin(), kept.end(), [&](const Candidate& k) { return aspect(k, candidate); });
        if (run != kept.end()) {
            candidate.importance = std::max(candidate.importance, run->importance);
            *run = std::move(candidate);
            continue;
        }
        // A skill of several words is kept whole: its parts are not listed again, and it takes their place.
        if (std::any_of(kept.begin(), kept.end(), [&](const Candidate& k) {
                return holds(k.terms, candidate.terms) || aspect(candidate, k);
            }))
            continue;
        const auto part =
            std::find_if(kept.begin(), kept.end(), [&](const Candidate& k) { return holds(candidate.terms, k.terms); });
        if (part != kept.end()) {
            candidate.importance = std::max(candidate.importance, part->importance);
            *part = std::move(candidate);
            kept.erase(std::remove_if(std::next(part), kept.end(),
                                      [&](const Candidate& k) { return holds(part->terms, k.terms); }),
                       kept.end());
            continue;
        }
        kept.push_back(std::move(candidate));
    }
    std::vector<MissingTerm> out;
    for (Candidate& candidate : kept)
        out.push_back({std::move(candidate.form), candidate.count, std::round(candidate.importance * 100) / 100});
    return out;
}

}  // namespace quillory::matching
