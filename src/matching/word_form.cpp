/*
 * Turns words into the forms that matching compares. without_accents strips combining marks by
 * decomposing to NFD, dropping the marks and recomposing to NFC. Stemmer wraps one libstemmer
 * stemmer in an Engine owned through a unique_ptr, and comparable_stem case-folds and
 * NFC-normalises a word before handing it to Stemmer::stem. For English the accents go before
 * stemming; for other languages the stemmer sees the accented word and the accents go from its
 * stem.
 */
#include "matching/word_form.h"

#include <libstemmer.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace quillory::matching {

std::string without_accents(std::string_view folded) {
    // Text made of ASCII bytes alone has no accents, so it is returned without a trip through ICU.
    if (std::all_of(folded.begin(), folded.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(folded);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    // Both getters share one status, so if either instance cannot be had the word comes back
    // unchanged.
    if (U_FAILURE(status)) return std::string(folded);
    const icu::UnicodeString word =
        icu::UnicodeString::fromUTF8(icu::StringPiece(folded.data(), static_cast<int32_t>(folded.size())));
    icu::UnicodeString decomposed = nfd->normalize(word, status);
    if (U_FAILURE(status)) return std::string(folded);
    icu::UnicodeString kept;
    // Walks by code points: char32At reads a surrogate pair as one code point, and U16_LENGTH
    // steps past both of its units.
    for (int32_t k = 0; k < decomposed.length();) {
        const UChar32 c = decomposed.char32At(k);
        k += U16_LENGTH(c);
        // U+0300 to U+036F is the Combining Diacritical Marks block. After NFD, "é" is "e"
        // followed by U+0301, so dropping the mark leaves "e". Marks outside this block stay.
        if (c >= 0x0300 && c <= 0x036F) continue;
        kept.append(c);
    }
    icu::UnicodeString composed = nfc->normalize(kept, status);
    std::string out;
    (U_FAILURE(status) ? kept : composed).toUTF8String(out);
    return out;
}

struct Stemmer::Engine {
    sb_stemmer* stemmer = nullptr;
    // English rules know no accents: "résumé" is stemmed as "resume" is.
    bool accents_first = false;
    // The Engine owns the libstemmer stemmer and frees it when the Stemmer that holds it is
    // destroyed.
    ~Engine() { sb_stemmer_delete(stemmer); }
};

base::Result<Stemmer> Stemmer::create(Language language) {
    auto engine = std::make_unique<Engine>();
    engine->stemmer = sb_stemmer_new(stemmer_name(language), "UTF_8");
    engine->accents_first = language == Language::en;
    if (!engine->stemmer)
        return base::fail(std::string("the ") + stemmer_name(language) + " stemmer of libstemmer could not be created");
    return Stemmer(std::move(engine));
}

Stemmer::Stemmer(std::unique_ptr<Engine> engine) : engine_(std::move(engine)) {}
Stemmer::Stemmer(Stemmer&&) noexcept = default;
Stemmer& Stemmer::operator=(Stemmer&&) noexcept = default;
Stemmer::~Stemmer() = default;

// For English, a word whose accents were removed is stemmed in its plain form ("résumé" as
// "resume"), and that stem is returned as it is. Any other word is stemmed as given, and its
// accents are taken from the stem afterwards.
std::string Stemmer::stem(std::string_view folded) {
    if (engine_->accents_first) {
        const std::string plain = without_accents(folded);
        // The size test is a quick check before the bytes are compared.
        if (plain.size() != folded.size() || plain != folded) {
            const sb_symbol* stemmed = sb_stemmer_stem(
                engine_->stemmer, reinterpret_cast<const sb_symbol*>(plain.data()), static_cast<int>(plain.size()));
            if (!stemmed) return plain;
            // The returned buffer belongs to the stemmer, and sb_stemmer_length gives the length
            // of the last stem, so the stem is copied out into a string here.
            return std::string(reinterpret_cast<const char*>(stemmed),
                               static_cast<std::size_t>(sb_stemmer_length(engine_->stemmer)));
        }
    }
    const sb_symbol* stemmed = sb_stemmer_stem(engine_->stemmer, reinterpret_cast<const sb_symbol*>(folded.data()),
                                               static_cast<int>(folded.size()));
    // A word that cannot be stemmed is still returned without accents.
    if (!stemmed) return without_accents(folded);
    return without_accents(std::string_view(reinterpret_cast<const char*>(stemmed),
                                            static_cast<std::size_t>(sb_stemmer_length(engine_->stemmer))));
}

std::string comparable_stem(Stemmer& stemmer, std::string_view word) {
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(word.data(), static_cast<int32_t>(word.size())));
    // Unicode case folding, unlike lowering ASCII, also covers letters such as "ß" and the Greek
    // capitals before the stemmer sees the word.
    text.foldCase();
    UErrorCode status = U_ZERO_ERROR;
    if (const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status); U_SUCCESS(status))
        text = nfc->normalize(text, status);
    std::string folded;
    text.toUTF8String(folded);
    return stemmer.stem(folded);
}

}  // namespace quillory::matching
