#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "data/storage.h"
#include "document/history.h"
#include "document/section_ids.h"
#include "json/value.h"
#include "platform/disk.h"

namespace quillory::document {

// The bytes of one version of data.json, shared by the document and whatever
// remembers that version (Undo, a window that shows it).
using Version = std::shared_ptr<const std::string>;

// A copy of the records for a change to work on, each with its id. A change
// replaces records and never changes one in place: the document and the
// windows that showed it still share them.
struct Draft {
    data::MasterResume records;
    std::vector<SectionId> ids;  // 0 for a record the change adds

    std::optional<std::size_t> index_of(SectionId id) const;
    void replace(std::size_t index, json::Value record);
    void insert(std::size_t index, json::Value record);
};

// What the document tells its listeners after it changed.
struct Change {
    enum class Kind { committed, reloaded };
    Kind kind = Kind::committed;
    std::uint64_t revision = 0;
    // The commit's own words, e.g. "Save of Core Competencies"; empty for a reload.
    std::string description;
    Version before;  // data.json's bytes before the change; null when they were never known
    Version after;
};

// How a commit ended.
struct CommitResult {
    enum class Status { written, changed_on_disk, failed };
    Status status = Status::written;
    std::string reason;  // why it failed

    bool written() const { return status == Status::written; }
};

// Whether a commit stops when data.json is no longer what was last read or
// written (another program changed it), so that the user can be asked.
enum class OnDiskChange { stop, overwrite };

// The master résumé in memory, the one every window shows and commits to:
// the records with an id each for the whole run, a revision that every change
// raises, and what data.json was on disk when last read or written (its
// stamp and a hash of its bytes). Every write goes through commit: the change
// is made on a copy, written atomically, the version it replaces kept in the
// history, and only then does the copy become the document. A failed write
// changes nothing in memory.
class Document {
public:
    // `clock` names the versions kept in the history; the system's time when empty.
    explicit Document(data::Storage& storage, History::Clock clock = {});

    // Reads data.json, or the shipped file while there is none. When the file
    // cannot be read or parsed, the document is empty and the reason is
    // returned; the bytes that were read stay, for the raw editor to repair.
    base::Result<void> load();

    const data::MasterResume& records() const { return records_; }
    const std::vector<SectionId>& ids() const { return ids_; }
    std::optional<std::size_t> index_of(SectionId id) const;
    // The record that has the id now; null when it is gone.
    data::SectionPtr find(SectionId id) const;
    std::uint64_t revision() const { return revision_; }

    // The bytes the records were read from or last written as ("[]" when
    // there was no file at all); null when the file could not be read.
    const Version& bytes() const { return bytes_; }
    // Those bytes as text, checked to be UTF-8, with LF line ends; fails with
    // the reason when there are none or they are not text.
    base::Result<std::string> text() const;
    // Why the records could not be read from the bytes, if they could not.
    const std::optional<std::string>& load_failure() const { return load_failure_; }

    // Whether data.json on disk is no longer what was last read or written.
    bool changed_on_disk();

    // Applies `change` to a copy of the records and writes the result.
    CommitResult commit(std::string description, const std::function<void(Draft&)>& change,
                        OnDiskChange on_disk = OnDiskChange::stop);
    // Writes `bytes` as they are and reads the records from them (none, with
    // the reason, when they do not hold a list of sections). With
    // `resolved_copy`, the resolved copy of the raw editor and the reset is
    // written first, as they always did.
    CommitResult commit_bytes(std::string description, Version bytes, OnDiskChange on_disk = OnDiskChange::stop,
                              bool resolved_copy = false);

    // How a reload takes a file it cannot use.
    enum class Reading {
        // As a load does: the shipped file while there is no data.json, and
        // an empty document, with the reason, for a file that cannot be read.
        as_loaded,
        // Not at all: a missing, half-written or broken file never replaces
        // what the windows show, and the reload fails with the reason.
        whole_files_only,
    };
    // Reads data.json again, after another program changed it. True when the
    // document changed; false when the file holds what the document holds.
    base::Result<bool> reload(Reading reading);

    // The earlier versions of data.json; null until a load formed its path.
    History* history() { return history_ ? &*history_ : nullptr; }

    using Listener = std::function<void(const Change&)>;
    std::size_t listen(Listener listener);
    void stop_listening(std::size_t token);

private:
    struct Identity {
        std::optional<platform::FileStamp> stamp;  // none: there was no data.json
        std::optional<std::size_t> hash;       // none: its bytes could not be read
    };

    CommitResult write(std::string description, Version bytes, base::Result<data::MasterResume> records,
                       std::vector<SectionId> ids, OnDiskChange on_disk, bool resolved_copy);
    void adopt(Change::Kind kind, std::string description, Version bytes, base::Result<data::MasterResume> records,
               std::vector<SectionId> ids);
    Identity identity_of_data_file(const std::optional<std::size_t>& hash);
    std::vector<SectionId> carried_ids(const data::MasterResume& records);

    data::Storage& storage_;
    History::Clock clock_;
    std::optional<History> history_;
    data::MasterResume records_;
    std::vector<SectionId> ids_;
    SectionId next_id_ = 1;
    std::uint64_t revision_ = 0;
    Version bytes_;
    std::optional<std::string> load_failure_;
    Identity on_disk_;
    std::vector<std::pair<std::size_t, Listener>> listeners_;
    std::size_t next_token_ = 1;
};

// The hash the document keeps of data.json's bytes.
std::size_t hash_bytes(std::string_view bytes);

}  // namespace quillory::document
