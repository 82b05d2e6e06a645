#include "document/document.h"

#include <algorithm>
#include <new>

#include "data/section.h"
#include "json/utf8.h"
#include "json/writer.h"
#include "platform/line_ends.h"

namespace quillory::document {

namespace fs = std::filesystem;

namespace {

Version share(std::string bytes) { return std::make_shared<const std::string>(std::move(bytes)); }

// The bytes of `records` as data.json holds them.
base::Result<std::string> bytes_of(const data::MasterResume& records) {
    try {
        return platform::to_platform_line_ends(json::write_json(records));
    } catch (const std::bad_alloc&) {
        return base::fail("not enough memory to write the document");
    }
}

}  // namespace

std::size_t hash_bytes(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

std::optional<std::size_t> Draft::index_of(SectionId id) const {
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end()) return std::nullopt;
    return static_cast<std::size_t>(found - ids.begin());
}

void Draft::replace(std::size_t index, json::Value record) {
    records.at(index) = std::make_shared<json::Value>(std::move(record));
}

void Draft::insert(std::size_t index, json::Value record) {
    index = std::min(index, records.size());
    records.insert(records.begin() + static_cast<std::ptrdiff_t>(index),
                   std::make_shared<json::Value>(std::move(record)));
    ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(index), 0);
}

Document::Document(data::Storage& storage, History::Clock clock) : storage_(storage), clock_(std::move(clock)) {}

base::Result<void> Document::load() {
    const auto data_file = storage_.data_file_path();
    if (!data_file) return data_file.failure();
    history_.emplace(storage_.disk(), *data_file, clock_);
    auto loaded = storage_.load_data();
    if (!loaded) return loaded.failure();

    // With no file at all, the document is the empty list, as it would be written.
    if (!loaded->source) loaded->bytes = platform::to_platform_line_ends(json::write_json(data::MasterResume{}));
    bytes_ = loaded->bytes ? share(std::move(*loaded->bytes)) : nullptr;
    const bool from_data_file = loaded->source && *loaded->source == *data_file;
    on_disk_ =
        from_data_file ? identity_of_data_file(bytes_ ? std::optional(hash_bytes(*bytes_)) : std::nullopt) : Identity{};
    load_failure_.reset();
    records_.clear();
    if (loaded->records)
        records_ = std::move(loaded->records).value();
    else
        load_failure_ = loaded->records.error();
    ids_.clear();
    for (std::size_t i = 0; i < records_.size(); ++i) ids_.push_back(next_id_++);
    ++revision_;
    if (load_failure_) return base::fail(*load_failure_);
    return {};
}

std::optional<std::size_t> Document::index_of(SectionId id) const {
    const auto found = std::find(ids_.begin(), ids_.end(), id);
    if (found == ids_.end()) return std::nullopt;
    return static_cast<std::size_t>(found - ids_.begin());
}

data::SectionPtr Document::find(SectionId id) const {
    const auto index = index_of(id);
    return index ? records_[*index] : nullptr;
}

base::Result<std::string> Document::text() const {
    if (!bytes_) return base::fail(load_failure_.value_or("data.json could not be read"));
    if (const auto bad = json::utf8::validate(*bytes_))
        return base::fail("The file is not valid UTF-8 text: " + bad->reason);
    return json::utf8::normalize_line_ends(*bytes_);
}

Document::Identity Document::identity_of_data_file(const std::optional<std::size_t>& hash) {
    const auto data_file = storage_.data_file_path();
    if (!data_file) return {};
    Identity identity;
    identity.stamp = storage_.disk().stamp(*data_file);
    if (identity.stamp) identity.hash = hash;
    return identity;
}

bool Document::changed_on_disk() {
    const auto data_file = storage_.data_file_path();
    if (!data_file) return false;
    const auto now = storage_.disk().stamp(*data_file);
    if (!now || !on_disk_.stamp) return now.has_value() != on_disk_.stamp.has_value();
    if (now->size != on_disk_.stamp->size) return true;
    // The content decides: a file written again with the same bytes is no
    // change, and a time stamp can miss one made within its resolution.
    if (!on_disk_.hash) return *now != *on_disk_.stamp;
    const auto bytes = storage_.disk().read_bytes(*data_file);
    return !bytes || hash_bytes(bytes->view()) != *on_disk_.hash;
}

std::vector<SectionId> Document::carried_ids(const data::MasterResume& records) {
    return carry_ids(records_, ids_, records, next_id_);
}

CommitResult Document::commit(std::string description, const std::function<void(Draft&)>& change,
                              OnDiskChange on_disk) {
    Draft draft{records_, ids_};
    change(draft);
    auto bytes = bytes_of(draft.records);
    if (!bytes) return {CommitResult::Status::failed, bytes.error()};
    for (SectionId& id : draft.ids)
        if (id == 0) id = next_id_++;
    return write(std::move(description), share(std::move(bytes).value()), std::move(draft.records),
                 std::move(draft.ids), on_disk, false);
}

CommitResult Document::commit_bytes(std::string description, Version bytes, OnDiskChange on_disk, bool resolved_copy) {
    if (!bytes) return {CommitResult::Status::failed, "there is nothing to write"};
    auto records = data::parse_master_resume(*bytes);
    std::vector<SectionId> ids = records ? carried_ids(*records) : std::vector<SectionId>{};
    return write(std::move(description), std::move(bytes), std::move(records), std::move(ids), on_disk, resolved_copy);
}

CommitResult Document::write(std::string description, Version bytes, base::Result<data::MasterResume> records,
                             std::vector<SectionId> ids, OnDiskChange on_disk, bool resolved_copy) {
    if (!history_) return {CommitResult::Status::failed, "the document was never loaded"};
    if (on_disk == OnDiskChange::stop && changed_on_disk()) return {CommitResult::Status::changed_on_disk, {}};
    if (resolved_copy) {
        const auto copy = storage_.resolved_copy_path();
        if (!copy) return {CommitResult::Status::failed, copy.error()};
        if (*copy) {
            if (auto written = storage_.disk().write_file_atomically(**copy, *bytes); !written)
                return {CommitResult::Status::failed, written.error()};
        }
    }

    std::optional<HistoryEntry> kept;
    const auto written = storage_.write_data_bytes(*bytes, [&](const fs::path&) -> base::Result<void> {
        auto made = history_->keep_current();
        if (!made) {
            return base::fail("the version it would replace could not be kept in " + history_->folder().string() +
                              " (" + made.error() + ")");
        }
        kept = *made;
        return {};
    });
    if (!written) {
        if (kept) history_->take_back(*kept);
        return {CommitResult::Status::failed, written.error()};
    }
    history_->prune();
    adopt(Change::Kind::committed, std::move(description), std::move(bytes), std::move(records), std::move(ids));
    return {};
}

base::Result<bool> Document::reload(Reading reading) {
    const auto data_file = storage_.data_file_path();
    if (!data_file) return data_file.failure();
    if (reading == Reading::whole_files_only && storage_.disk().kind_of(*data_file) != platform::PathKind::file)
        return base::fail("the file is no longer there");
    auto loaded = storage_.load_data();
    if (!loaded) return loaded.failure();
    if (reading == Reading::whole_files_only && !loaded->records) return loaded->records.failure();

    if (!loaded->source) loaded->bytes = platform::to_platform_line_ends(json::write_json(data::MasterResume{}));
    Version bytes = loaded->bytes ? share(std::move(*loaded->bytes)) : nullptr;
    const bool same = bytes && bytes_ && *bytes == *bytes_ && loaded->records.ok() == !load_failure_;
    if (same) {
        on_disk_ = identity_of_data_file(hash_bytes(*bytes_));
        return false;
    }
    std::vector<SectionId> ids = loaded->records ? carried_ids(*loaded->records) : std::vector<SectionId>{};
    adopt(Change::Kind::reloaded, {}, std::move(bytes), std::move(loaded->records), std::move(ids));
    return true;
}

void Document::adopt(Change::Kind kind, std::string description, Version bytes,
                     base::Result<data::MasterResume> records, std::vector<SectionId> ids) {
    Change change{kind, 0, std::move(description), bytes_, bytes};
    bytes_ = std::move(bytes);
    on_disk_ = identity_of_data_file(bytes_ ? std::optional(hash_bytes(*bytes_)) : std::nullopt);
    if (records) {
        records_ = std::move(records).value();
        ids_ = std::move(ids);
        load_failure_.reset();
    } else {
        records_.clear();
        ids_.clear();
        load_failure_ = records.error();
    }
    change.revision = ++revision_;
    // A copy: a listener may stop listening while it is told.
    const auto listeners = listeners_;
    for (const auto& [token, listener] : listeners) listener(change);
}

std::size_t Document::listen(Listener listener) {
    listeners_.emplace_back(next_token_, std::move(listener));
    return next_token_++;
}

void Document::stop_listening(std::size_t token) {
    std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
}

}  // namespace quillory::document
