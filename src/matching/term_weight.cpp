#include "matching/term_weight.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <unordered_set>

#include "matching/word_form.h"

namespace quillory::matching {

namespace {

// A word of another language's dictionary that is neither everyday nor general: less than a
// specific word, as it may be a form of a common one the stemmer does not bring together.
constexpr double dictionary_weight = 0.38;

// A word's weight from how common it is: SCOWL's sizes for English, the same
// sizes for the other languages' everyday and general words, a little more for
// any other word of their dictionaries, most for a word no list has.
double by_commonness(Language language, const WordFacts& facts) {
    if (facts.commonness == 0) return 0.8;
    if (language != Language::en && facts.commonness == dictionary_commonness) return dictionary_weight;
    switch (facts.commonness) {
        case 10:
            return 0.05;
        case 20:
            return 0.12;
        case 35:
            return 0.25;
        case 40:
            return 0.32;
        case 50:
            return 0.42;
        case 55:
            return 0.5;
        case 60:
            return 0.55;
        default:
            return 0.65;
    }
}

// An uncommon word written as a name is most likely a product, a tool or a
// method; an everyday one so written is a team's or a title's word.
constexpr double name_weight = 0.75;
constexpr double listed_weight = 0.9;
constexpr double listed_common_weight = 0.15;
constexpr double technical_weight = 0.95;
constexpr double uncommon = 0.25;
constexpr int common_enough_for_two_senses = 35;
constexpr std::size_t long_compound = 12;
// A German compound has at least this many letters, each of its words at least the other number.
constexpr std::size_t shortest_compound = 8;
constexpr std::size_t shortest_part = 4;
constexpr std::size_t shortest_head = 3;

constexpr double maker_weight = 0.0;
constexpr double calendar_weight = 0.05;
// Makers whose name stands before their products' names.
constexpr std::string_view makers[] = {"apache", "microsoft", "google", "amazon", "adobe", "ibm", "atlassian", "meta"};

// What jobs of every field ask for, in the five languages, as any ad may write them: the languages
// people speak and how well, office software, driving, working in a team and talking with people.
constexpr std::string_view general_words[] = {
    // Languages, and how well one speaks them.
    "english", "french", "german", "spanish", "portuguese", "italian", "dutch", "polish", "russian", "ukrainian",
    "romanian", "greek", "turkish", "arabic", "hebrew", "persian", "farsi", "urdu", "hindi", "punjabi", "bengali",
    "tamil", "chinese", "mandarin", "cantonese", "japanese", "korean", "vietnamese", "tagalog", "hmong", "khmer",
    "thai", "somali", "swahili", "swedish", "danish", "norwegian", "finnish", "czech", "hungarian", "catalan",
    "bilingual", "multilingual", "conversational", "fluent", "fluency", "native", "intermediate",
    "anglais", "francais", "allemand", "espagnol", "portugais", "italien", "arabe", "chinois", "bilingue",
    "courant", "courante", "englisch", "deutsch", "franzosisch", "spanisch", "italienisch", "turkisch", "russisch",
    "polnisch", "arabisch", "fliessend", "verhandlungssicher", "grundkenntnisse", "ingles", "frances", "aleman",
    "espanol", "portugues", "italiano", "catalan", "fluido", "nativo", "fluente", "alemao", "espanhol", "frances",
    "a1", "a2", "b1", "b2", "c1", "c2",
    // Office software.
    "excel", "word", "powerpoint", "outlook", "office", "spreadsheet", "spreadsheets", "tableur", "ms",
    // Driving, and working with others.
    "driving", "driver", "licence", "license", "fuhrerschein", "permis", "carnet", "team", "teamwork",
    "teamfahigkeit", "teamgeist", "equipe", "equipo", "equipa", "communication", "kommunikation", "comunicacion",
    "comunicacao", "interpersonal",
};

// Days, months and times of day, in the five languages, measures and grades.
constexpr std::string_view calendar_words[] = {
    "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday", "january", "february", "march",
    "april", "may", "june", "july", "august", "september", "october", "november", "december", "a.m", "p.m",
    "hrs", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche", "janvier", "fevrier", "mars",
    "avril", "mai", "juin", "juillet", "aout", "septembre", "octobre", "novembre", "decembre", "montag",
    "dienstag", "mittwoch", "donnerstag", "freitag", "samstag", "sonntag", "januar", "februar", "marz", "juni",
    "juli", "oktober", "dezember", "lunes", "martes", "miercoles", "jueves", "viernes", "sabado", "domingo",
    "enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre",
    "noviembre", "diciembre", "segunda-feira", "terca-feira", "quarta-feira", "quinta-feira", "sexta-feira",
    "janeiro", "fevereiro", "marco", "maio", "junho", "julho", "setembro", "outubro", "dezembro",
    "jan", "feb", "apr", "jun", "jul", "aug", "sep", "sept", "oct", "nov", "dec", "mon", "tue", "tues", "wed",
    "thu", "thur", "thurs", "fri", "sat", "sun", "weekend", "weekends", "wochenende", "week", "weeks", "semaine",
    "semaines", "woche", "wochen", "semana", "semanas",
    // Measures and amounts: how much, how far, how long, never what the job asks one to know.
    "lbs", "lb", "kg", "kgs", "km", "kms", "mph", "kph", "ft", "sq", "mins", "min", "hr", "yrs", "yr", "pcs",
    // Grades of a job: "Engineer II", "Analyst III".
    "ii", "iii",
};

// What names a credential, in the five languages: a licence, a certificate, a registration.
constexpr std::string_view credential_words[] = {
    "licence", "license", "licensed", "licensure", "certificate", "certification", "certified", "registration",
    "card", "accreditation", "accredited", "endorsement", "permit", "permis", "certificat", "habilitation",
    "attestation", "carte", "fuhrerschein", "schein", "zertifikat", "zertifizierung", "lizenz", "berechtigung",
    "carne", "carnet", "licencia", "certificado", "certificacion", "acreditacion", "colegiacion", "carta",
    "licenca", "certificacao", "cedula", "acreditacao",
};

}  // namespace

const SpecificityTable::WordSets& SpecificityTable::word_sets(Language language) {
    static std::array<std::unique_ptr<WordSets>, 5> sets;
    static std::array<std::once_flag, 5> made;
    const auto k = static_cast<std::size_t>(language);
    std::call_once(made[k], [&] {
        auto words = std::make_unique<WordSets>();
        if (auto stemmer = Stemmer::create(language)) {
            for (const std::string_view maker : makers) words->makers.insert(stemmer->stem(maker));
            for (const std::string_view word : general_words) words->general.insert(stemmer->stem(word));
            for (const std::string_view word : credential_words) words->credential.insert(stemmer->stem(word));
            for (const std::string_view word : calendar_words) {
                words->calendar.insert(stemmer->stem(word));
                words->calendar.insert(std::string(word));  // as a technical term is kept: "a.m"
            }
        }
        sets[k] = std::move(words);
    });
    return *sets[k];
}

SpecificityTable::SpecificityTable(Language language, const SkillList& skills)
    : language_(language),
      lexicon_(Lexicon::of(language)),
      skills_(skills),
      makers_(word_sets(language).makers),
      general_(word_sets(language).general),
      calendar_(word_sets(language).calendar),
      credential_(word_sets(language).credential) {
    if (language == Language::de)
        if (auto stemmer = Stemmer::create(language)) stemmer_.emplace(std::move(stemmer).value());
}

Specificity SpecificityTable::of(std::string_view term, bool technical) const {
    if (technical)
        return {technical_weight,
                technical_weight,
                false,
                false,
                skills_.single(term) != SkillList::Kind::none,
                general_.contains(std::string(term)),
                calendar_.contains(std::string(term))};
    WordFacts facts = lexicon_.find(term);
    // In French, Spanish and Portuguese an unknown word is more often a form the stemmer leaves
    // apart from its dictionary word ("situações", "inscríbete") than a rare one; written as a
    // name, it is still most likely one. (German's unknown words are its compounds.)
    bool near = false;
    if (facts.commonness == 0 && language_ != Language::en && language_ != Language::de) {
        const WordFacts other_form = lexicon_.find_near(term);
        if (other_form.commonness > 0) {
            facts = other_form;
            near = true;
        }
    }
    double base = by_commonness(language_, facts);
    // German writes a skill as one long compound ("Personaleinsatzplanung"), each one specific.
    if (language_ == Language::de && facts.commonness > 0 && term.size() >= long_compound) base = std::max(base, 0.5);
    Specificity s{base, base >= uncommon || near ? std::max(base, name_weight) : base, false, false, false, false,
                  false};
    s.calendar = calendar_.contains(std::string(term));
    // When, how much, which grade: as telling as the commonest words.
    if (s.calendar) s.as_word = s.as_name = std::min(s.as_word, calendar_weight);
    s.credential = credential_.contains(std::string(term));
    s.proper_name = facts.commonness == 0 && facts.also_a_name;
    s.listed = skills_.single(term) != SkillList::Kind::none;
    s.general = general_.contains(std::string(term));
    // A maker's name says nothing on its own: "Apache Kafka" and "Apache Airflow" share nothing that matters.
    if (makers_.contains(std::string(term))) {
        s.as_name = std::min(s.as_name, maker_weight);
        return s;
    }
    switch (skills_.single(term)) {
        case SkillList::Kind::word:
            // A listed skill whose stem is an everyday word ("sourcing", "budgeting") is the skill only
            // now and then; its stem stands for the everyday word ("source", "budget") as often.
            s.as_word =
                std::max(base, facts.commonness > 0 && facts.commonness <= 20 ? listed_common_weight : listed_weight);
            s.as_name = std::max(s.as_name, s.as_word);
            break;
        case SkillList::Kind::name:
            s.as_name = listed_weight;
            s.two_senses = facts.commonness > 0 && facts.commonness <= common_enough_for_two_senses;
            if (!s.two_senses) s.as_word = std::max(base, listed_weight);
            break;
        case SkillList::Kind::none:
            break;
    }
    return s;
}

SpecificityTable::Parts SpecificityTable::compound_parts(std::string_view term) const {
    if (language_ != Language::de || !stemmer_ || term.size() < shortest_compound || lexicon_.find(term).commonness > 0)
        return {};
    // The compound is stemmed whole, so its head stands as a stem ("plan" of "Tourenplanung");
    // what comes before stands as written ("sicherheits"), and is stemmed once its joint is off.
    const auto known_stem = [&](std::string_view word) { return lexicon_.find(word).commonness > 0; };
    for (std::size_t at = shortest_part; at + shortest_head <= term.size(); ++at) {
        const std::string_view head = term.substr(at);
        if (!known_stem(head)) continue;
        const std::string_view modifier = term.substr(0, at);
        for (const std::string_view joint : {"", "s", "n", "en", "es", "e"}) {
            if (!modifier.ends_with(joint) || modifier.size() - joint.size() < shortest_part) continue;
            const std::string word = stemmer_->stem(modifier.substr(0, modifier.size() - joint.size()));
            if (known_stem(word)) return {std::string(head), word};
        }
    }
    return {};
}

bool is_boilerplate_abbreviation(std::string_view term) {
    static const std::unordered_set<std::string_view> words{
        "cv",  "hr",   "ceo", "cto", "cfo", "coo",  "cmo", "vp",  "uk",  "us", "usa", "eu",   "uae", "llc", "ltd",
        "plc", "gmbh", "ag",  "sa",  "sas", "sarl", "sl",  "lda", "inc", "co", "faq", "asap", "pto", "ote", "doe",
        "cdi", "cdd",  "mwd", "tbc", "hq",  "fte",  "ref", "id",  "tv",  "h",  "f",   "m",    "w",   "d",   "ii",
        "m/w/d", "w/m/d", "m/f/d", "m/w/x", "h/f", "f/h", "m/f", "f/m", "un/a", "o/a", "a/o", "el/la",
        // Degrees of any field, and learning in general.
        "ba", "bsc", "ma", "msc", "mba", "phd", "beng", "meng", "llb", "llm", "cpd",
    };
    return words.contains(term);
}

}  // namespace quillory::matching
