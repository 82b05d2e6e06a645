#include "matching/stop_words.h"

#include <unordered_set>

namespace quillory::matching {

namespace {

const std::unordered_set<std::string_view>& stop_words() {
    static const std::unordered_set<std::string_view> words{
        // Function words and their contractions.
        "a", "about", "above", "across", "after", "again", "against", "all", "also", "am", "among", "an", "and",
        "and/or", "another", "any", "are", "aren't", "around", "as", "at", "be", "because", "been", "before", "being",
        "below", "between", "both", "but", "by", "can", "can't", "cannot", "could", "couldn't", "did", "didn't", "do",
        "does", "doesn't", "doing", "don't", "down", "during", "e.g", "each", "either", "else", "etc", "ever",
        "every", "few", "for", "from", "further", "had", "hadn't", "has", "hasn't", "have", "haven't", "having", "he",
        "he'd", "he'll", "he's", "her", "here", "here's", "hers", "herself", "him", "himself", "his", "how", "how's",
        "however", "i", "i'd", "i'll", "i'm", "i've", "i.e", "if", "in", "into", "is", "isn't", "it", "it's", "its",
        "itself", "just", "let's", "may", "me", "might", "mine", "more", "most", "must", "mustn't", "my", "myself",
        "n/a", "need", "needs", "no", "nor", "not", "of", "off", "often", "on", "once", "only", "onto", "or", "other",
        "others", "ought", "our", "ours", "ourselves", "out", "over", "own", "per", "please", "rather", "same",
        "shall", "shan't", "she", "she'd", "she'll", "she's", "should", "shouldn't", "so", "some", "such", "than",
        "that", "that's", "the", "their", "theirs", "them", "themselves", "then", "there", "there's", "these", "they",
        "they'd", "they'll", "they're", "they've", "this", "those", "though", "through", "thus", "to", "too",
        "toward", "towards", "under", "until", "up", "upon", "us", "very", "via", "w/o", "was", "wasn't", "we",
        "we'd", "we'll", "we're", "we've", "were", "weren't", "what", "what's", "when", "when's", "where", "where's",
        "whether", "which", "while", "who", "who's", "whom", "whose", "why", "why's", "will", "with", "within",
        "without", "won't", "would", "wouldn't", "yet", "you", "you'd", "you'll", "you're", "you've", "your",
        "yours", "yourself", "yourselves",
        // What an advertisement says about itself rather than about a skill;
        // left in, these would crowd the words the applicant may be missing.
        "ability", "able", "applicant", "applicants", "apply", "benefits", "bonus", "candidate", "candidates",
        "excellent", "familiar", "familiarity", "hire", "hiring", "ideal", "job", "join", "joining", "looking",
        "nice", "offer", "offers", "opportunities", "opportunity", "plus", "position", "preferred", "proven",
        "qualification", "qualifications", "required", "requirement", "requirements", "responsibilities",
        "responsibility", "role", "salary", "seeking", "skill", "skills", "strong",
    };
    return words;
}

}  // namespace

bool is_stop_word(std::string_view folded) { return stop_words().contains(folded); }

}  // namespace quillory::matching
