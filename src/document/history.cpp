/*
 * Keeps earlier versions of a data file as copies in a history folder beside it, named by the
 * local time they were replaced plus a sequence for repeats within one second. file_name builds
 * those names and parse_name reads them back. entries() lists the folder through parse_name,
 * newest first, and keep_current, prune and find build on it. write_keeping_history fixes the call
 * order: keep_current, then the atomic write, then take_back if the write fails or prune if it
 * succeeds.
 */
#include "document/history.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace quillory::document {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view folder_name = "history";
// "2026-12-14T14-03-22"
constexpr std::size_t time_length = 19;

// Checks shape only: digits, '-' at 4, 7, 13 and 16, and 'T' at 10; field ranges such as a month
// of 13 are not checked.
bool is_time(std::string_view text) {
    if (text.size() != time_length) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool separator = i == 4 || i == 7 || i == 13 || i == 16;
        if (i == 10) {
            if (text[i] != 'T') return false;
        } else if (separator) {
            if (text[i] != '-') return false;
        } else if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

std::string format_time(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    // Zero-padded fields make these 19 characters sort as strings in time order, which newer and
    // keep_current rely on.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H-%M-%S", &local);
    return text;
}

// Later time first, then higher sequence: T14-03-22-2, then T14-03-22, then T14-03-21.
bool newer(const HistoryEntry& a, const HistoryEntry& b) {
    if (a.time != b.time) return a.time > b.time;
    return a.sequence > b.sequence;
}

}  // namespace

std::string HistoryEntry::version() const { return sequence == 1 ? time : time + "-" + std::to_string(sequence); }

// Overwrites positions 10, 13 and 16, so it expects the 19-character time that format_time and
// parse_name produce.
std::string HistoryEntry::display_time() const {
    std::string text = time;
    text[10] = ' ';
    text[13] = ':';
    text[16] = ':';
    if (sequence > 1) text += " (" + std::to_string(sequence) + ")";
    return text;
}

History::History(platform::Disk& disk, fs::path data_file, Clock clock)
    : disk_(disk), data_file_(std::move(data_file)), clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return std::time(nullptr); };
}

fs::path History::folder() const { return data_file_.parent_path() / folder_name; }

std::string History::file_name(const std::string& time, int sequence) const {
    std::string name = data_file_.stem().string();
    name += '-';
    name += time;
    if (sequence > 1) {
        name += '-';
        name += std::to_string(sequence);
    }
    name += data_file_.extension().string();
    return name;
}

std::optional<HistoryEntry> History::parse_name(const std::string& name) const {
    const std::string prefix = data_file_.stem().string() + "-";
    const std::string extension = data_file_.extension().string();
    // The length test ensures the middle holds at least time_length characters. For data.json, the
    // name data-2026-12-14T14-03-22-2.json gives the middle 2026-12-14T14-03-22-2 and the rest -2.
    if (name.size() < prefix.size() + time_length + extension.size() || !name.starts_with(prefix) ||
        !name.ends_with(extension))
        return std::nullopt;
    const std::string_view middle =
        std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - extension.size());
    HistoryEntry entry;
    if (!is_time(middle.substr(0, time_length))) return std::nullopt;
    entry.time = std::string(middle.substr(0, time_length));
    const std::string_view rest = middle.substr(time_length);
    if (!rest.empty()) {
        // "-2" and on; nothing else is one of ours.
        if (rest.size() < 2 || rest.size() > 6 || rest[0] != '-' || rest[1] == '0') return std::nullopt;
        int sequence = 0;
        for (const char c : rest.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
            sequence = sequence * 10 + (c - '0');
        }
        // -1 is refused because file_name writes no suffix for sequence 1, so each version has one
        // accepted name; the six-character limit caps the number at five digits.
        if (sequence < 2) return std::nullopt;
        entry.sequence = sequence;
    }
    entry.path = folder() / name;
    return entry;
}

base::Result<std::vector<HistoryEntry>> History::entries() const {
    if (disk_.kind_of(folder()) == platform::PathKind::nothing) return std::vector<HistoryEntry>{};
    auto names = disk_.list_folder(folder());
    if (!names) return names.failure();
    std::vector<HistoryEntry> found;
    // Other files in the folder fail to parse and are skipped, not reported.
    for (const std::string& name : *names)
        if (auto entry = parse_name(name)) found.push_back(std::move(*entry));
    std::sort(found.begin(), found.end(), newer);
    return found;
}

base::Result<std::optional<HistoryEntry>> History::keep_current() {
    // An absent data file is not a failure: write_keeping_history still writes, with nothing kept.
    if (disk_.kind_of(data_file_) != platform::PathKind::file) return std::optional<HistoryEntry>();
    if (auto made = disk_.make_folders(folder()); !made) return made.failure();
    HistoryEntry entry;
    entry.time = format_time(clock_());
    // A clock set back may have left later names; the new version still sorts first.
    if (const auto existing = entries(); existing && !existing->empty() && existing->front().time > entry.time) {
        // Example: the newest entry is T14-03-22 with sequence 1 and the clock reads T14-03-20,
        // which gives T14-03-22 with sequence 2. A failed listing skips this step and keeps the
        // clock's time.
        entry.time = existing->front().time;
        entry.sequence = existing->front().sequence + 1;
    }
    // The loop ends only on a successful copy or on a failure that left the name free.
    for (;; ++entry.sequence) {
        entry.path = folder() / file_name(entry.time, entry.sequence);
        if (disk_.exists(entry.path)) continue;
        const auto kept = disk_.keep_copy(data_file_, entry.path);
        if (kept) return std::optional<HistoryEntry>(entry);
        // Another process may have taken the name in the meantime.
        if (!disk_.exists(entry.path)) return kept.failure();
    }
}

void History::take_back(const HistoryEntry& entry) { (void)disk_.remove_file(entry.path); }

void History::prune() {
    const auto all = entries();
    if (!all) return;
    // Entries are newest first, so indices from kept_versions on are the oldest; a listing or
    // removal failure leaves files in place.
    for (std::size_t i = kept_versions; i < all->size(); ++i) (void)disk_.remove_file((*all)[i].path);
}

base::Result<HistoryEntry> History::find(std::string_view name) const {
    const auto all = entries();
    if (!all) return all.failure();
    for (const HistoryEntry& entry : *all)
        if (entry.version() == name || entry.path.filename().string() == name) return entry;
    return base::fail("no version '" + std::string(name) + "' in " + folder().string());
}

base::Result<void> write_keeping_history(platform::Disk& disk, History& history, std::string_view bytes) {
    const auto kept = history.keep_current();
    if (!kept) {
        return base::fail("the version it would replace could not be kept in " + history.folder().string() + " (" +
                          kept.error() + ")");
    }
    if (auto written = disk.write_file_atomically(history.data_file(), bytes); !written) {
        if (*kept) history.take_back(**kept);
        return written;
    }
    history.prune();
    return {};
}

}  // namespace quillory::document
