/*
 * Sorts the lines and sentences of a job ad into parts, and finds where the ad asks for a skill.
 * heading_kind matches a lower-case, accent-free line against cue words tried in a fixed order,
 * and opens_list_item tells list items from headings. AdCues turns the English cue lists, and
 * those of the tokenizer's language, into that tokenizer's terms once per language; mark_asked and
 * the header's sentence_part only read the resulting tables. mark_asked flags the words after a
 * leading cue up to the end of the clause, and a few words before a trailing one.
 */
#include "matching/ad_parts.h"

#include <array>
#include <memory>
#include <mutex>

namespace quillory::matching {

namespace {

// Tells whether a byte continues a word in the whole-word test: a lower-case ASCII letter, a
// digit, or any byte of 0x80 and up, so the bytes of a UTF-8 sequence join the word. Capitals
// count as boundaries, because heading lines arrive lower-cased.
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80; }

// Whether `words` stands in `line` as whole words; a final "*" lets the last word go on ("responsibilit*").
bool has_words(std::string_view line, std::string_view words) {
    // A cue ending in "*" is searched for without the star, and then only its left edge must be a
    // boundary, so "benefit*" finds "benefits".
    const bool prefix = words.ends_with('*');
    if (prefix) words.remove_suffix(1);
    // Every occurrence is tried, each search resuming one byte past the last. A hit inside a word,
    // such as "offer" in "coffer", therefore does not hide a later whole one.
    for (std::size_t at = line.find(words); at != std::string_view::npos; at = line.find(words, at + 1)) {
        const std::size_t end = at + words.size();
        // The hit must sit at a boundary on both sides. In "we offer", "offer" starts at 3 after a
        // space and ends at the end of the line.
        if ((at == 0 || !is_letter(line[at - 1])) && (prefix || end == line.size() || !is_letter(line[end])))
            return true;
    }
    return false;
}

// Holds one part and its cue words. A part may have more than one rule (role has two), so a rule's
// place in heading_rules, not its part, sets its priority.
struct HeadingRule {
    AdPart part;
    std::initializer_list<std::string_view> words;
};

// Tried in order: "Nice to have" before "have", "Pay and benefits" before "pay", duties before
// "essential" ("Essential functions"), "About the role" before "about".
const HeadingRule heading_rules[] = {
    {AdPart::apply,
     {"how to apply", "to apply", "apply", "apply now", "next steps", "application process", "applying",
      "equal opportunit*", "postuler", "candidature*", "bewerbung", "bewerben", "interesse geweckt", "como aplicar",
      "aplicar", "como postular", "candidaturas", "inscribirte", "inscribete", "candidatar*", "envie a sua candidatura",
      "contact"}},
    {AdPart::nice_to_have,
     {"nice to have", "nice-to-have", "good to have", "desirable", "bonus points", "bonus", "preferred", "would be great",
      "would be a plus", "it would be", "also like to see", "les plus", "atouts", "atout", "souhaite*", "wunschenswert",
      "von vorteil", "pluspunkt*", "se valorara", "valoramos", "valorable", "deseable", "fatores preferenciais",
      "valorizamos", "preferencial", "diferenciais", "diferencial"}},
    {AdPart::benefits,
     {"what we offer", "we offer", "offer", "offers", "benefit*", "perks", "why join", "why us", "what's in it",
      "what is in it", "in it for you", "compensation", "salary", "pay", "our offer", "what you get", "rewards",
      "ce que nous offrons", "nous offrons", "offrons", "proposons", "avantages", "remuneration", "wir bieten",
      "bieten wir", "bieten", "unser angebot", "was dich erwartet", "das erwartet dich", "ofrecemos", "oferecemos",
      "beneficios", "why"}},
    {AdPart::company,
     {"about us", "who we are", "about the company", "our company", "company overview", "company", "our story",
      "qui sommes", "a propos de nous", "l'entreprise", "notre entreprise", "wer wir sind", "uber uns", "das unternehmen",
      "quienes somos", "sobre nosotros", "la empresa", "quem somos", "sobre nos", "a empresa"}},
    {AdPart::role,
     {"responsibilit*", "duties", "functions", "tasks", "what you will do", "what you'll do", "what you will be doing",
      "what you'll work on", "what the job involves", "involves", "day to day", "vos taches", "vos missions", "missions",
      "mission", "aufgaben", "tatigkeit*", "funciones", "responsabilidades", "tus funciones", "que haras",
      "atividades", "actividades", "funcoes", "o que vais fazer"}},
    {AdPart::requirements,
     {"requirement*", "required", "what you bring", "what you'll bring", "looking for", "about you", "essential",
      "you have", "your profile", "qualification*", "who you are", "must have", "you will need", "what you need",
      "what you'll need", "skills", "experience", "profil*", "anforderungen", "mitbringst", "mitbringen",
      "requisitos", "perfil", "you bring", "what we need", "competences", "competencias", "procuramos", "buscamos"}},
    {AdPart::role,
     {"the role", "role", "rolle", "the job", "job", "position", "overview", "summary", "the team", "your role",
      "you will", "the opportunity", "in this role", "doing", "le poste", "poste", "la vaga", "vaga", "a funcao",
      "el puesto", "puesto"}},
};

// Tokens as the tokenizer gives them, for a list of cue words.
std::vector<std::vector<std::string>> term_lists(Tokenizer& tokenizer,
                                                 std::initializer_list<std::string_view> phrases) {
    std::vector<std::vector<std::string>> out;
    for (const std::string_view phrase : phrases) {
        std::vector<std::string> terms;
        // Each phrase is tokenized the way the ad's text will be, so a cue's terms compare equal
        // to the ad's tokens. A phrase that gives no terms is dropped, which lets callers take
        // front() of every list.
        for (const Token& token : tokenizer.tokenize(phrase)) terms.push_back(token.term);
        if (!terms.empty()) out.push_back(std::move(terms));
    }
    return out;
}

// Holds one language's cue lists as written. The AdCues constructor keeps every entry of `before`
// as a sequence of terms, but keeps only one-term entries from the other lists.
struct LanguageCues {
    // What the reader is told to have or know, before the skill: "experience with", "Kenntnisse in".
    std::initializer_list<std::string_view> before;
    // After the skill: "required", "certification", "licence".
    std::initializer_list<std::string_view> after;
    std::initializer_list<std::string_view> reader;    // "you", "your"
    std::initializer_list<std::string_view> employer;  // "we", "our"
    std::initializer_list<std::string_view> benefit;   // "salary", "pension", "holiday"
    std::initializer_list<std::string_view> apply;     // "CV", "interview"
    std::initializer_list<std::string_view> breaks;    // "which", "because": a new clause
    // Words that say how well or how long; they are trimmed from the edges of runs of words.
    std::initializer_list<std::string_view> qualifiers;
};

// English words stand in every language's list too: ads in every language borrow them.
const LanguageCues english = {
    {"experience with",   "experience in",     "experience of",     "experience using",    "experienced in",
     "experienced with",  "knowledge of",      "knowledge in",      "understanding of",    "familiarity with",
     "familiar with",     "proficiency in",    "proficiency with",  "proficient in",       "proficient with",
     "skilled in",        "skills in",         "expertise in",      "expertise with",      "competence in",
     "competent in",      "competent with",    "confident with",    "confident in",        "confident using",
     "comfortable with",  "comfortable using", "fluent in",         "fluency in",          "trained in",
     "training in",       "certified in",      "qualified in",      "background in",       "exposure to",
     "command of",        "grasp of",          "track record in",   "know your way around", "hands-on with",
     "you hold",          "you will hold",     "must hold",         "hold a",              "hold an",
     "holding a",         "degree in",         "qualification in",  "certification in",    "use of",
     "worked with",       "experience"},
    {"required", "essential", "mandatory", "certification", "certified", "certificate", "licence", "license",
     "endorsement", "registration", "accreditation", "experience", "skills", "knowledge", "training", "background"},
    {"you", "your", "you'll", "you're", "you've", "yourself", "looking", "seeking", "expect", "person"},
    {"we", "our", "us", "we're", "we've", "we'll", "ours"},
    {"salary", "pension", "holiday", "holidays", "vacation", "pto", "bonus", "discount", "perks", "allowance"},
    {"cv", "interview", "interviews", "shortlisted", "applicants", "recruitment", "equal", "discrimination",
     "regardless"},
    {"you", "we", "which", "that", "because", "since", "while", "where", "when", "who", "so", "but", "if", "our",
     "your", "as"},
    {"strong", "solid", "good", "excellent", "proven", "working", "hands-on", "practical", "sound", "thorough",
     "deep", "relevant", "previous", "prior", "demonstrable", "demonstrated", "confident", "current", "valid",
     "active", "recent", "up-to-date",
     "basic", "full", "experience", "knowledge", "skills", "background", "understanding", "exposure", "proficiency",
     "expertise", "familiarity", "years", "year", "yrs", "able", "ability", "plus", "some", "ideally", "preferably",
     "including", "e.g", "etc", "minimum", "least", "verifiable", "similar", "equivalent"},
};

// Like the other non-English lists, it is written without accents and merged by the constructor
// after the English lists, which are read first.
const LanguageCues french = {
    {"experience en", "experience dans", "experience de", "experience avec", "experience du", "experience des",
     "connaissance de", "connaissance des", "connaissance du", "connaissances en", "connaissances de",
     "connaissances des", "maitrise de", "maitrise des", "maitrise du", "maitrisez", "maitriser", "vous avez",
     "vous possedez", "vous disposez de", "titulaire de", "titulaire du", "titulaire d", "diplome de", "diplome d",
     "formation en", "formation de", "competences en", "pratique de", "pratique du", "a l'aise avec", "familiarise avec",
     "forme a", "formee a"},
    {"obligatoire", "exige", "exigee", "requis", "requise", "indispensable", "imperatif", "certificat", "certification",
     "permis", "habilitation"},
    {"vous", "votre", "vos", "tu", "ton", "ta", "tes", "recherchons", "cherchons"},
    {"nous", "notre", "nos"},
    {"salaire", "remuneration", "mutuelle", "conges", "prime", "primes", "avantages", "tickets", "brut", "annuel"},
    {"cv", "entretien", "entretiens", "candidature", "candidatures", "postuler", "egalite", "discrimination"},
    {"vous", "nous", "qui", "que", "car", "lorsque", "quand", "afin", "pour", "dont", "ou"},
    {"bonne", "bon", "bons", "bonnes", "solide", "solides", "excellente", "excellent", "premiere", "reussie",
     "experience", "experiences", "connaissance", "connaissances", "maitrise", "ans", "annees", "minimum", "idealement",
     "significative", "confirmee", "avere", "averee", "pratique", "notions"},
};

// German cues, in LanguageCues' order: before, after, reader, employer, benefit, apply, breaks,
// qualifiers.
const LanguageCues german = {
    {"kenntnisse in", "kenntnisse im", "kenntnisse von", "kenntnisse der", "kenntnisse mit", "kenntnisse uber",
     "erfahrung mit", "erfahrung in", "erfahrung im", "erfahrungen mit", "erfahrungen in", "erfahrungen im",
     "berufserfahrung in", "berufserfahrung im", "berufserfahrung als", "umgang mit", "know-how in", "vertraut mit",
     "verfugen uber", "verfugst uber", "bringst du", "bringen sie", "ausbildung als", "ausbildung zum",
     "ausbildung zur", "abschluss als", "abschluss in", "qualifikation als", "praxis in", "sicher in",
     "sicherheit im", "beherrschst", "beherrschen"},
    {"erforderlich", "zwingend", "voraussetzung", "zertifizierung", "zertifikat", "fuhrerschein", "schein",
     "nachweis", "pflicht"},
    {"du", "dein", "deine", "deinen", "deinem", "deiner", "dich", "dir", "sie", "ihr", "ihre", "ihren", "ihrem",
     "ihrer", "suchen"},
    {"wir", "uns", "unser", "unsere", "unseren", "unserem", "unserer"},
    {"gehalt", "vergutung", "urlaub", "urlaubstage", "zuschuss", "altersvorsorge", "pramie", "bonus", "jobrad",
     "tarif", "tarifliche", "betriebliche"},
    {"bewerbung", "bewerbungsunterlagen", "bewerben", "bewirb", "vorstellungsgesprach", "lebenslauf", "gleichbehandlung"},
    {"du", "sie", "wir", "die", "der", "das", "welche", "weil", "da", "wenn", "damit", "um"},
    {"gute", "guter", "gutes", "sehr", "fundierte", "fundiertes", "fundierter", "sichere", "sicherer", "sicheren",
     "erste", "mehrjahrige", "mehrjahriger", "kenntnisse", "erfahrung", "erfahrungen", "berufserfahrung", "jahre",
     "idealerweise", "mindestens", "praktische", "einschlagige", "einschlagiger", "vergleichbare"},
};

// Spanish cues, in the same order. A word may sit in two lists, such as "tienes" in both `before`
// and `reader`.
const LanguageCues spanish = {
    {"experiencia en", "experiencia con", "experiencia de", "experiencia demostrable en", "conocimientos de",
     "conocimientos en", "conocimiento de", "conocimiento del", "conocimiento en", "dominio de", "dominio del",
     "manejo de", "manejo del", "formacion en", "titulacion en", "titulado en", "titulada en", "experto en",
     "experta en", "cuentas con", "tienes", "dominas", "manejas"},
    {"imprescindible", "requisito", "obligatorio", "obligatoria", "certificacion", "certificado", "carne", "carnet",
     "licencia", "acreditacion"},
    {"tu", "tus", "te", "usted", "tienes", "seras", "haras", "trabajaras", "reportaras", "dependeras", "buscamos"},
    {"nosotros", "nuestra", "nuestras", "nuestro", "nuestros", "somos", "ofrecemos", "contamos"},
    {"salario", "retribucion", "bruto", "vacaciones", "seguro", "ticket", "beneficios", "teletrabajo"},
    {"cv", "curriculum", "entrevista", "candidatura", "candidaturas", "inscribete", "inscribirte", "igualdad",
     "discriminacion"},
    {"tu", "que", "porque", "donde", "cuando", "para", "como"},
    {"buen", "buena", "buenos", "buenas", "solidos", "solida", "solidas", "amplia", "amplio", "demostrable",
     "experiencia", "conocimientos", "conocimiento", "dominio", "anos", "minimo", "avanzado", "practico", "practica",
     "preferiblemente", "valorable"},
};

// Portuguese cues, in the same order; "tens" likewise stands in both `before` and `reader`.
const LanguageCues portuguese = {
    {"experiencia em", "experiencia com", "experiencia de", "experiencia na", "experiencia no", "conhecimentos de",
     "conhecimentos em", "conhecimento de", "conhecimento em", "conhecimento do", "conhecimento da", "dominio de",
     "dominio do", "dominio da", "formacao em", "licenciatura em", "mestrado em", "pratica em", "manuseamento de",
     "tens", "possuis", "dominas", "vivencia em"},
    {"obrigatorio", "obrigatoria", "imprescindivel", "indispensavel", "certificacao", "certificado", "inscricao"},
    {"tu", "teu", "tua", "teus", "tuas", "te", "voce", "vais", "tens", "seras", "faras", "procuramos"},
    {"nos", "nossa", "nossas", "nosso", "nossos", "somos", "oferecemos", "contamos"},
    {"salario", "remuneracao", "ferias", "seguro", "subsidio", "beneficios", "bonus", "premio"},
    {"cv", "curriculo", "entrevista", "candidatura", "candidaturas", "candidatar", "igualdade", "discriminacao"},
    {"tu", "que", "porque", "onde", "quando", "para", "como"},
    {"boa", "bom", "boas", "bons", "solida", "solidos", "solidas", "ampla", "amplo", "comprovada", "experiencia",
     "conhecimentos", "conhecimento", "dominio", "anos", "minimo", "avancado", "avancados", "pratica", "preferencialmente"},
};

// English, and any value the switch does not name, get the English lists.
const LanguageCues& cues_of(Language language) {
    switch (language) {
        case Language::fr:
            return french;
        case Language::de:
            return german;
        case Language::es:
            return spanish;
        case Language::pt:
            return portuguese;
        case Language::en:
            break;
    }
    return english;
}

// The longest stretch a cue speaks for, in words.
constexpr std::size_t longest_asked = 14;

}  // namespace

// A line with any digit is no heading. Otherwise the rules go in array order and the words in list
// order, and the first match wins. "essential functions" meets "functions" in the first role rule
// before "essential" in requirements, and "about the role" meets only "the role", in the last
// rule.
std::optional<AdPart> heading_kind(std::string_view line) {
    // "Full-time, 4 days a week, £34,000 plus tips" is a line of the title, not a heading.
    if (line.find_first_of("0123456789") != std::string_view::npos) return std::nullopt;
    for (const HeadingRule& rule : heading_rules)
        for (const std::string_view words : rule.words)
            if (has_words(line, words)) return rule.part;
    // "About Brightwell": what follows is about the employer.
    if (line.starts_with("about ") || line.starts_with("uber ") || line.starts_with("sobre ")) return AdPart::company;
    // There was no cue word and no leading "about ", "uber " or "sobre " (checked only after every
    // rule), so the line is not a known heading.
    return std::nullopt;
}

bool opens_list_item(std::string_view text, std::size_t first_word) {
    // rfind looks at or before its position, so starting one byte before the word finds the
    // newline that ends the previous line; npos means the word is on the first line. In "Skills:"
    // followed by a line "- SQL", "SQL" begins at 10, the newline is at 7, and the lead is "- ".
    std::size_t start = text.rfind('\n', first_word == 0 ? 0 : first_word - 1);
    start = start == std::string_view::npos ? 0 : start + 1;
    std::string_view lead = text.substr(start, first_word - start);
    while (!lead.empty() && (lead.front() == ' ' || lead.front() == '\t')) lead.remove_prefix(1);
    // Only indentation stands before the word, so there is no marker.
    if (lead.empty()) return false;
    // An opening question or exclamation mark, a bracket or a quote starts a heading or a sentence, not an item.
    for (const std::string_view opener : {"\xC2\xBF", "\xC2\xA1", "(", "\"", "'", "\xE2\x80\x9C", "\xE2\x80\x98"})
        if (lead.starts_with(opener)) return false;
    // Any other lead counts as a marker, and its characters are not checked: "- ", "1. " or
    // anything else standing before the word.
    return true;
}

AdCues::AdCues(Tokenizer& tokenizer) {
    // English is read first, then the tokenizer's language. For English both pointers name one
    // list, and the check at the end of the loop stops a second pass.
    for (const LanguageCues* cues : {&english, &cues_of(tokenizer.language())}) {
        // Every cue of `before`, however many terms it has, is filed under its first term, and
        // both languages add to the same lists.
        for (auto& terms : term_lists(tokenizer, cues->before)) before_[terms.front()].push_back(std::move(terms));
        for (auto& terms : term_lists(tokenizer, cues->after))
            if (terms.size() == 1) after_.insert(terms.front());
        const std::pair<std::initializer_list<std::string_view>, Talk> talks[] = {
            {cues->reader, Talk::reader},
            {cues->employer, Talk::employer},
            {cues->benefit, Talk::benefit},
            {cues->apply, Talk::apply}};
        for (const auto& [words, talk] : talks)
            for (auto& terms : term_lists(tokenizer, words))
                if (terms.size() == 1) talk_.try_emplace(terms.front(), talk);
        for (auto& terms : term_lists(tokenizer, cues->breaks))
            if (terms.size() == 1) clause_breaks_.insert(terms.front());
        for (auto& terms : term_lists(tokenizer, cues->qualifiers))
            if (terms.size() == 1) qualifiers_.insert(terms.front());
        if (cues == &cues_of(tokenizer.language())) break;
    }
    // The same signs serve every language and are set after both passes; sentence_part searches
    // the raw sentence for each of them byte by byte.
    money_ = {"\xC2\xA3", "$", "\xE2\x82\xAC"};
}

// Keeps one slot and one once_flag per language, indexed by the enum's value, so that value must
// be below five. The first caller for a language builds the cues with its own tokenizer. Later
// callers get that object whatever tokenizer they pass, and it lives until the program ends.
const AdCues& AdCues::of(Tokenizer& tokenizer) {
    static std::array<std::unique_ptr<AdCues>, 5> cues;
    static std::array<std::once_flag, 5> made;
    const auto k = static_cast<std::size_t>(tokenizer.language());
    // Uses new rather than std::make_unique, because the constructor is private and only a member
    // such as this one can call it.
    std::call_once(made[k], [&] { cues[k].reset(new AdCues(tokenizer)); });
    return *cues[k];
}

// `asked` must hold one entry per token. Flags are only ever set, never cleared, so earlier marks
// stay.
void AdCues::mark_asked(std::span<const Token> tokens, std::vector<bool>& asked) const {
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        // A cue that follows the skill: the words that stand just before it, side by side.
        if (after_.contains(tokens[k].term) && k > 0) {
            std::size_t first = k;
            while (first > 0 && tokens[first - 1].is_term() && tokens[first].position == tokens[first - 1].position + 1 &&
                   k - first < 4 && !tokens[first].sentence_start)
                --first;
            for (std::size_t j = first; j < k; ++j) asked[j] = true;
        }
        // The token's term may start some cues of `before`; the longest of them that matches wins.
        const auto found = before_.find(tokens[k].term);
        if (found == before_.end()) continue;
        std::size_t longest = 0;
        for (const std::vector<std::string>& cue : found->second) {
            // Only a longer cue is worth testing, and a cue running past the last token cannot
            // match. Its first term already matched through the map key.
            if (cue.size() <= longest || k + cue.size() > tokens.size()) continue;
            bool same = true;
            for (std::size_t j = 1; j < cue.size() && same; ++j)
                same = tokens[k + j].term == cue[j] && tokens[k + j].position == tokens[k + j - 1].position + 1;
            // For "experience with Kafka", both "experience" and "experience with" match; longest
            // becomes 2, so marking starts at "Kafka".
            if (same) longest = cue.size();
        }
        if (longest == 0) continue;
        // What follows, to the end of the clause: "with curing, smoking and pickling, or with menu development".
        // Cues within it are looked at in turn: "confident with fish butchery and know your way around sous vide".
        std::size_t j = k + longest;
        // Marks up to longest_asked tokens after the cue. The outer loop still visits the marked
        // tokens, so a cue among them starts a stretch of its own that can reach further.
        for (std::size_t words = 0; j < tokens.size() && words < longest_asked; ++j, ++words) {
            // A sentence start always ends the stretch. A clause-break word ends it too, unless it
            // stands straight after the cue, where it is marked and the stretch goes on.
            if (tokens[j].sentence_start || (words > 0 && clause_breaks_.contains(tokens[j].term))) break;
            asked[j] = true;
        }
    }
}

}  // namespace quillory::matching
