/*
 * Keeps fixed word sets for five languages, one slot per `Language` value: function words, words
 * that job advertisements use about themselves, and connectors. `is_stop_word` looks in a merged
 * set. That set joins a language's function words, its advertisement words and the English
 * function words, which fill slot 0. `is_connector` looks only in that language's small connector
 * set. Every set is a function-local static, built on first use and then only read. All words are
 * stored as folded text: lowercase, without accents ("etre", "fur", "tambien", "nao"), with
 * straight apostrophes.
 */
#include "matching/stop_words.h"

#include <array>
#include <unordered_set>

namespace quillory::matching {

namespace {

using WordSet = std::unordered_set<std::string_view>;

// Function words and their contractions; English ones stand in every language.
const std::array<WordSet, 5>& function_words() {
    // Slots run English, French, German, Spanish, Portuguese, the order in which `index_of` must
    // map languages. A lookup compares the whole folded word. An entry such as "and/or", "e.g" or
    // "aren't" only matches a word that is exactly that text. The French single letters ("c", "d",
    // "j", "l", "qu") stand for elided forms.
    static const std::array<WordSet, 5> words{
        WordSet{
            "a",        "about",      "above",  "across",    "after",     "again",   "against",    "all",
            "also",     "am",         "among",  "an",        "and",       "and/or",  "another",    "any",
            "are",      "aren't",     "around", "as",        "at",        "be",      "because",    "been",
            "before",   "being",      "below",  "between",   "both",      "but",     "by",         "can",
            "can't",    "cannot",     "could",  "couldn't",  "did",       "didn't",  "do",         "does",
            "doesn't",  "doing",      "don't",  "down",      "during",    "e.g",     "each",       "either",
            "else",     "etc",        "ever",   "every",     "few",       "for",     "from",       "further",
            "had",      "hadn't",     "has",    "hasn't",    "have",      "haven't", "having",     "he",
            "he'd",     "he'll",      "he's",   "her",       "here",      "here's",  "hers",       "herself",
            "him",      "himself",    "his",    "how",       "how's",     "however", "i",          "i'd",
            "i'll",     "i'm",        "i've",   "i.e",       "if",        "in",      "into",       "is",
            "isn't",    "it",         "it's",   "its",       "itself",    "just",    "let's",      "may",
            "me",       "might",      "mine",   "more",      "most",      "must",    "mustn't",    "my",
            "myself",   "n/a",        "need",   "needs",     "no",        "nor",     "not",        "of",
            "off",      "often",      "on",     "once",      "only",      "onto",    "or",         "other",
            "others",   "ought",      "our",    "ours",      "ourselves", "out",     "over",       "own",
            "per",      "please",     "rather", "same",      "shall",     "shan't",  "she",        "she'd",
            "she'll",   "she's",      "should", "shouldn't", "so",        "some",    "such",       "than",
            "that",     "that's",     "the",    "their",     "theirs",    "them",    "themselves", "then",
            "there",    "there's",    "these",  "they",      "they'd",    "they'll", "they're",    "they've",
            "this",     "those",      "though", "through",   "thus",      "to",      "too",        "toward",
            "towards",  "under",      "until",  "up",        "upon",      "us",      "very",       "via",
            "w/o",      "was",        "wasn't", "we",        "we'd",      "we'll",   "we're",      "we've",
            "were",     "weren't",    "what",   "what's",    "when",      "when's",  "where",      "where's",
            "whether",  "which",      "while",  "who",       "who's",     "whom",    "whose",      "why",
            "why's",    "will",       "with",   "within",    "without",   "won't",   "would",      "wouldn't",
            "yet",      "you",        "you'd",  "you'll",    "you're",    "you've",  "your",       "yours",
            "yourself", "yourselves",
        },
        WordSet{
            "a",       "au",       "aux",    "avec",    "ce",     "ces",    "cet",    "cette",  "dans",   "de",
            "des",     "du",       "elle",   "elles",   "en",     "et",     "est",    "etre",   "il",     "ils",
            "je",      "la",       "le",     "les",     "leur",   "leurs",  "lui",    "ma",     "mais",   "me",
            "meme",    "mes",      "moi",    "mon",     "ne",     "nos",    "notre",  "nous",   "on",     "ou",
            "par",     "pas",      "pour",   "qu",      "que",    "qui",    "sa",     "se",     "ses",    "son",
            "sont",    "sur",      "ta",     "te",      "tes",    "toi",    "ton",    "tu",     "un",     "une",
            "vos",     "votre",    "vous",   "c",       "d",      "j",      "l",      "m",      "n",      "s",
            "t",       "y",        "ete",    "sera",    "seront", "etes",   "sommes", "avez",   "avons",  "ont",
            "ai",      "aussi",    "tout",   "tous",    "toute",  "toutes", "tres",   "plus",   "moins",  "si",
            "sans",    "sous",     "chez",   "entre",   "vers",   "afin",   "ainsi",  "dont",   "lors",   "depuis",
            "pendant", "selon",    "comme",  "car",     "donc",   "ni",     "soit",   "cela",   "ceci",   "celui",
            "celle",   "ceux",     "celles", "autre",   "autres", "chaque", "quel",   "quelle", "quels",  "quelles",
            "peut",    "peuvent",  "doit",   "doivent", "faire",  "fait",   "etc",    "jusqu",  "lorsqu", "puisqu",
            "quelque", "quelques", "sein",
        },
        WordSet{
            "der",       "die",     "das",     "des",     "dem",    "den",     "ein",     "eine",    "einer",
            "eines",     "einem",   "einen",   "und",     "oder",   "aber",    "mit",     "von",     "vom",
            "zu",        "zum",     "zur",     "im",      "in",     "am",      "an",      "auf",     "aus",
            "bei",       "beim",    "fur",     "uber",    "unter",  "nach",    "vor",     "um",      "durch",
            "gegen",     "ohne",    "als",     "wie",     "auch",   "noch",    "nur",     "sehr",    "ist",
            "sind",      "war",     "sein",    "seine",   "seiner", "seinen",  "ihr",     "ihre",    "ihren",
            "ihrem",     "ihrer",   "ihres",   "sie",     "wir",    "uns",     "unser",   "unsere",  "unseren",
            "unserem",   "unserer", "unseres", "du",      "dein",   "deine",   "er",      "es",      "ich",
            "man",       "sich",    "nicht",   "kein",    "keine",  "keinen",  "dass",    "da",      "wenn",
            "so",        "dies",    "diese",   "dieser",  "dieses", "diesem",  "diesen",  "werden",  "wird",
            "wurde",     "haben",   "hat",     "habe",    "kann",   "konnen",  "mochten", "sollten", "soll",
            "muss",      "mussen",  "bzw",     "z",       "b",      "usw",     "etc",     "sowie",   "gerne",
            "gern",      "m",       "w",       "d",       "ggf",    "jeder",   "jede",    "jedes",   "jeden",
            "alle",      "allen",   "aller",   "alles",   "mehr",   "viel",    "viele",   "vielen",  "neben",
            "innerhalb", "bis",     "seit",    "wahrend", "welche", "welcher", "welches", "was",     "wer",
            "wo",        "dann",    "denn",    "doch",    "hier",   "ab",
        },
        WordSet{
            "a",        "al",      "algo",     "algunos", "algunas",  "ante",    "como",  "con",     "contra", "cual",
            "cuando",   "de",      "del",      "desde",   "donde",    "durante", "e",     "el",      "ella",   "ellas",
            "ellos",    "en",      "entre",    "era",     "es",       "esa",     "ese",   "eso",     "esta",   "estas",
            "este",     "esto",    "estos",    "fue",     "ha",       "han",     "hasta", "hay",     "la",     "las",
            "le",       "les",     "lo",       "los",     "mas",      "me",      "mi",    "mis",     "muy",    "nos",
            "nosotros", "nuestra", "nuestras", "nuestro", "nuestros", "o",       "os",    "otra",    "otras",  "otro",
            "otros",    "para",    "pero",     "poco",    "por",      "porque",  "que",   "quien",   "se",     "sea",
            "ser",      "si",      "sin",      "sobre",   "son",      "su",      "sus",   "tambien", "te",     "tiene",
            "tienen",   "todo",    "todos",    "toda",    "todas",    "tu",      "tus",   "u",       "un",     "una",
            "unas",     "uno",     "unos",     "usted",   "vosotros", "y",       "ya",    "cada",    "segun",  "tras",
            "etc",
        },
        WordSet{
            "a",      "ao",    "aos",  "as",   "com",  "como",  "da",   "das",   "de",    "do",     "dos",   "e",
            "ela",    "elas",  "ele",  "eles", "em",   "entre", "era",  "esta",  "estas", "este",   "esse",  "essa",
            "isso",   "isto",  "foi",  "ha",   "ja",   "la",    "lhe",  "mais",  "mas",   "me",     "mesmo", "meu",
            "minha",  "muito", "na",   "nas",  "nao",  "nem",   "no",   "nos",   "nossa", "nossas", "nosso", "nossos",
            "num",    "numa",  "o",    "os",   "ou",   "para",  "pela", "pelas", "pelo",  "pelos",  "por",   "qual",
            "quando", "que",   "quem", "se",   "sem",  "ser",   "seu",  "seus",  "sua",   "suas",   "so",    "tambem",
            "te",     "tem",   "ter",  "um",   "uma",  "umas",  "uns",  "voce",  "sao",   "sera",   "todo",  "todos",
            "toda",   "todas", "cada", "ate",  "apos", "sobre", "sob",  "etc",  "atraves", "durante", "mediante",
            "enquanto", "onde", "conforme",
        },
    };
    // The array is built at the first call; later calls return the same object.
    return words;
}

// What an advertisement says about itself rather than about a skill; left
// in, these would crowd the words the applicant may be missing.
const std::array<WordSet, 5>& advertisement_words() {
    // These words say nothing about a skill in an ad, so they only ever join the stop words.
    // `is_connector` never sees them. Some repeat a function word of the same slot ("etc" and
    // "within" in English), and the merged set keeps one copy.
    static const std::array<WordSet, 5> words{
        WordSet{
            "ability",        "able",
            "applicant",      "applicants",
            "apply",          "benefits",
            "bonus",          "candidate",
            "candidates",     "excellent",
            "familiar",       "familiarity",
            "hire",           "hiring",
            "ideal",          "job",
            "join",           "joining",
            "looking",        "nice",
            "offer",          "offers",
            "opportunities",  "opportunity",
            "plus",           "position",
            "preferred",      "proven",
            "qualification",  "qualifications",
            "required",       "requirement",
            "requirements",   "responsibilities",
            "responsibility", "role",
            "salary",         "seeking",
            "skill",          "skills",
            "strong",         "company",
            "employer",       "etc",
            "years",          "year",
            "including",      "include",
            "ensure",         "within",
        },
        WordSet{
            "poste",         "postes",       "candidat",   "candidate",   "candidats",
            "candidature",   "candidatures", "profil",     "offre",       "offrons",
            "proposons",     "recherchons",  "recrutons",  "rejoindre",   "rejoignez",
            "cdi",           "cdd",          "h",          "f",           "salaire",
            "remuneration",  "avantages",    "experience", "experiences", "an",
            "ans",           "annee",        "annees",     "souhaite",    "souhaitee",
            "souhaitable",   "apprecie",     "appreciee",  "idealement",  "indispensable",
            "requis",        "requise",      "atout",      "niveau",      "connaissance",
            "connaissances", "maitrise",     "capacite",   "sens",        "gout",
            "bonne",         "bon",          "bons",       "bonnes",      "excellent",
            "excellente",    "excellentes",  "fort",       "forte",       "entreprise",
            "societe",       "travail",      "temps",      "plein",       "partiel",
            "semaine",       "heures",       "mois",       "jour",        "jours",
            "postuler",      "envoyez",      "cv",         "lettre",      "motivation",
            "reference",     "possible",     "rattache",   "rattachee",   "qualites",
            "mission",       "missions",     "vos",        "votre",
        },
        WordSet{
            "aufgaben",
            "profil",
            "bieten",
            "suchen",
            "stelle",
            "bewerbung",
            "bewerbungsunterlagen",
            "kenntnisse",
            "erfahrung",
            "erfahrungen",
            "berufserfahrung",
            "idealerweise",
            "wunschenswert",
            "vorteil",
            "sicherer",
            "sicheren",
            "umgang",
            "gute",
            "guter",
            "gutes",
            "gut",
            "hohe",
            "hohes",
            "hoher",
            "mehrjahrige",
            "mehrjahriger",
            "abgeschlossene",
            "abgeschlossener",
            "vergleichbare",
            "vergleichbaren",
            "qualifikation",
            "vollzeit",
            "teilzeit",
            "unbefristet",
            "unbefristetes",
            "befristet",
            "standort",
            "gehalt",
            "vergutung",
            "urlaub",
            "tage",
            "tagen",
            "mitarbeitende",
            "mitarbeitenden",
            "mitarbeiter",
            "mitarbeiterin",
            "team",
            "unternehmen",
            "ansprechpartner",
            "ansprechpartnerin",
            "interesse",
            "freuen",
            "senden",
            "jahr",
            "jahre",
            "jahren",
            "mindestens",
            "mwd",
            "ideal",
            "wer",
            "ihres",
        },
        WordSet{
            "puesto",     "puestos",   "candidato",      "candidata", "candidatos",      "candidatas",  "candidaturas",
            "buscamos",   "ofrecemos", "requisitos",     "funciones", "perfil",          "experiencia", "conocimientos",
            "valorara",   "valora",    "imprescindible", "deseable",  "minimo",          "anos",        "ano",
            "salario",    "contrato",  "indefinido",     "jornada",   "completa",        "empresa",     "incorporacion",
            "sede",       "envia",     "curriculum",     "cv",        "referencia",      "persona",     "personas",
            "dependeras", "sera",      "seras",          "buen",      "buena",           "buenos",      "alto",
            "alta",       "solidos",   "demostrable",    "nivel",     "preferiblemente",
        },
        WordSet{
            "funcao",      "perfil",        "pretendido", "procuramos",      "oferecemos",
            "candidatura", "candidaturas",  "candidato",  "candidata",       "candidatos",
            "experiencia", "conhecimentos", "requisitos", "preferenciais",   "fatores",
            "minimo",      "anos",          "ano",        "remuneracao",     "salario",
            "contrato",    "empresa",       "envie",      "curriculo",       "cv",
            "referencia",  "integrara",     "capacidade", "disponibilidade", "boa",
            "bom",         "boas",          "bons",
        },
    };
    // Read only through `stop_words`, which copies each slot once.
    return words;
}

// Function words that may stand inside a skill's name. Each one is also in its own language's
// function words, so it is always a stop word too.
const std::array<WordSet, 5>& connectors() {
    // Unlike the stop words, a slot gets no English connectors. "of" is a connector for English
    // only, while "of" is a stop word in every language.
    static const std::array<WordSet, 5> words{
        WordSet{"of", "and"},      WordSet{"de", "d", "du", "des", "et", "en"},        WordSet{"fur", "nach", "und"},
        WordSet{"de", "del", "y"}, WordSet{"de", "da", "do", "das", "dos", "e", "em"},
    };
    // Same slot order as `function_words`.
    return words;
}

// Casts the value straight to a slot, so `Language` values must run 0 to 4 in the order of the
// sets above.
std::size_t index_of(Language language) { return static_cast<std::size_t>(language); }

// Each language's stop words in one set, looked up once a word.
const std::array<WordSet, 5>& stop_words() {
    // Built once by a lambda called in place, so each later word costs one hash lookup rather than
    // three. The function words are copied first, then the advertisement words and the English
    // function words are inserted. For slot 0 the last insert adds nothing. For the German slot it
    // adds "the", so `is_stop_word` is true for "the" in German text.
    static const std::array<WordSet, 5> words = [] {
        std::array<WordSet, 5> all;
        for (std::size_t k = 0; k < all.size(); ++k) {
            all[k] = function_words()[k];
            all[k].insert(advertisement_words()[k].begin(), advertisement_words()[k].end());
            all[k].insert(function_words()[0].begin(), function_words()[0].end());
        }
        return all;
    }();
    return words;
}

}  // namespace

// `folded` must already be folded. "Tambien" or "también" is not found, while "tambien" is.
bool is_stop_word(Language language, std::string_view folded) {
    return stop_words()[index_of(language)].contains(folded);
}

// A connector lookup for one language: "de" is a connector in French and not in English.
bool is_connector(Language language, std::string_view folded) {
    return connectors()[index_of(language)].contains(folded);
}

}  // namespace quillory::matching
