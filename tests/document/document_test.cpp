// The one document, on a disk in memory.
#include "document/document.h"

#include <gtest/gtest.h>

#include "data/section.h"
#include "json/writer.h"
#include "support/fake_disk.h"
#include "support/json_fixtures.h"
#include "support/result_checks.h"

using namespace quillory;
using document::Change;
using document::CommitResult;
using document::Document;
using document::Draft;
using document::OnDiskChange;
using document::SectionId;
using quillory::testing::error_of;
using quillory::testing::FakeDisk;
using quillory::testing::parse_ok;
using Step = quillory::testing::FakeDisk::Step;
namespace fs = std::filesystem;

namespace {

// Two records; its exact bytes are what later tests expect to find in history files and in the
// before text of changes.
const char* stored =
    R"([{"title": "Personal Information", "content": ["Ann"]}, {"title": "Skills", "content": ["C++"]}])";
const fs::path program = "/opt/quillory";
const fs::path data_file = program / "data.json";
const fs::path history = program / "history";

// Expected file content is produced through the same writer as commits, so comparisons do not
// depend on the spacing of the literal.
std::string written(std::string_view json) { return json::write_json(parse_ok(json)); }

std::string title_at(const Document& document, std::size_t index) {
    // Dereferences the title without a check, so the record at index must have one.
    return std::string(*data::title_of(*document.records().at(index)));
}

// A run in local mode on a disk in memory, with a clock that stands still
// unless a test moves it, and a record of what the document told.
struct OneRun {
    // Members are initialised in declaration order, so disk exists before storage, and storage
    // before document; reordering these fields would hand the document an unconstructed storage.
    FakeDisk disk;
    // Local mode with the program folder /opt/quillory, so data.json and the history folder both
    // live under it.
    data::Storage storage{disk, platform::Locations{platform::RunMode::local, "/home/ann", program, std::nullopt}};
    std::time_t now = 1'800'000'000;
    // The clock reads now through this, so a test moves time just by assigning to now.
    Document document{storage, [this] { return now; }};
    std::vector<Change> told;

    // Passing nullopt starts with no data.json at all; the folders are created first so storage
    // finds its paths.
    explicit OneRun(std::optional<std::string> data = std::string(stored)) {
        disk.folders.insert({"/home", "/home/ann", "/opt", program});
        if (data) disk.add_file(data_file, *data);
        EXPECT_TRUE(document.load().ok());
        // Listening starts only after the load, so told holds only what the test itself causes.
        document.listen([this](const Change& change) { told.push_back(change); });
    }
    std::vector<fs::path> history_files() const {
        std::vector<fs::path> found;
        // Only files directly in the history folder count.
        for (const auto& [path, bytes] : disk.files)
            if (path.parent_path() == history) found.push_back(path);
        return found;
    }
    // Replaces the Skills record with one holding `items`.
    CommitResult save_skills(const char* items, OnDiskChange on_disk = OnDiskChange::stop) {
        // Skills is found by its id, not by position, so the draft must still hold that record;
        // index_of is dereferenced unchecked.
        const SectionId skills = document.ids().at(1);
        return document.commit(
            "Save of Skills",
            [&](Draft& draft) {
                draft.replace(*draft.index_of(skills),
                              parse_ok(std::string(R"({"title": "Skills", "content": )") + items + "}"));
            },
            on_disk);
    }
};

}  // namespace

TEST(Document, LoadGivesEveryRecordAnIdAndKeepsTheBytesAsRead) {
    OneRun run;
    const Document& document = run.document;
    ASSERT_EQ(document.records().size(), 2u);
    EXPECT_NE(document.ids()[0], 0u);
    EXPECT_NE(document.ids()[0], document.ids()[1]);
    EXPECT_EQ(document.find(document.ids()[1]), document.records()[1]);
    // Both the bytes and the text equal the file exactly as read, with no reformatting on load.
    EXPECT_EQ(*document.bytes(), stored);
    EXPECT_EQ(*document.text(), stored);
    EXPECT_FALSE(document.load_failure());
    EXPECT_FALSE(run.document.changed_on_disk());
}

TEST(Document, ACommitWritesKeepsTheReplacedVersionAndOnlyThenChangesTheDocument) {
    OneRun run;
    const SectionId personal = run.document.ids()[0];
    const data::SectionPtr untouched = run.document.records()[0];
    // Taken before the commit so the checks below can see that it rose by exactly one.
    const std::uint64_t revision = run.document.revision();

    const CommitResult result = run.save_skills(R"(["C++", "Go"])");
    ASSERT_TRUE(result.written()) << result.reason;
    const std::string expected = written(
        R"([{"title": "Personal Information", "content": ["Ann"]}, {"title": "Skills", "content": ["C++", "Go"]}])");
    EXPECT_EQ(run.disk.text_of(data_file), expected);
    ASSERT_EQ(run.history_files().size(), 1u);
    // The kept copy is the old file as it was on disk, not a re-serialisation of the old records.
    EXPECT_EQ(run.disk.text_of(run.history_files()[0]), stored) << "the replaced version, byte for byte";
    EXPECT_EQ(run.history_files()[0].filename().string().substr(0, 5), "data-");

    EXPECT_EQ(run.document.revision(), revision + 1);
    // Pointer equality: the untouched record is the same shared object after the commit.
    EXPECT_EQ(run.document.records()[0], untouched) << "records the change left alone are shared, not copied";
    EXPECT_EQ(run.document.ids()[0], personal);
    EXPECT_EQ(*run.document.bytes(), expected);
    ASSERT_EQ(run.told.size(), 1u);
    EXPECT_EQ(run.told[0].kind, Change::Kind::committed);
    EXPECT_EQ(run.told[0].description, "Save of Skills");
    EXPECT_EQ(run.told[0].revision, revision + 1);
    EXPECT_EQ(*run.told[0].before, stored);
    EXPECT_EQ(*run.told[0].after, expected);
    EXPECT_FALSE(run.document.changed_on_disk()) << "its own write is what it knows of the disk";
}

TEST(Document, AFailedWriteChangesNothingInMemoryOrOnDisk) {
    struct Case {
        const char* name;
        Step step;
        fs::path path;
        const char* reason;
    };
    // One case per step of a commit; an empty path is passed to fail_at as nullopt.
    const Case cases[] = {
        {"history folder cannot be made", Step::make_folders, history, "Permission denied"},
        {"earlier version cannot be kept", Step::keep_copy, {}, "No space left on device"},
        {"new file cannot be written", Step::write, data_file, "No space left on device"},
        {"new file cannot replace the old", Step::replace, data_file, "Read-only file system"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneRun run;
        const data::MasterResume before = run.document.records();
        const std::uint64_t revision = run.document.revision();
        run.disk.fail_at(c.step, c.reason, c.path.empty() ? std::nullopt : std::optional(c.path));
        const CommitResult result = run.save_skills(R"(["Lost?"])");
        EXPECT_EQ(result.status, CommitResult::Status::failed);
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
        // Neither the records, the revision, the bytes nor the listeners see anything of a failed
        // commit.
        EXPECT_EQ(run.document.records(), before);
        EXPECT_EQ(run.document.revision(), revision);
        EXPECT_EQ(*run.document.bytes(), stored);
        EXPECT_TRUE(run.told.empty());
        EXPECT_EQ(run.disk.text_of(data_file), stored);
        EXPECT_TRUE(run.history_files().empty()) << "a version kept for a write that failed is taken back";
        EXPECT_FALSE(run.document.changed_on_disk());
    }
}

TEST(Document, AChangeMadeOutsideStopsACommitUntilItMayOverwrite) {
    struct Case {
        const char* name;
        std::function<void(FakeDisk&)> outside;
        bool changed;
    };
    // Writing the same bytes again is no change, while other bytes of the same size are, so
    // detection compares content and not just size.
    const Case cases[] = {
        {"the same bytes written again", [](FakeDisk& disk) { disk.add_file(data_file, stored); }, false},
        {"other bytes of the same size",
         [](FakeDisk& disk) {
             std::string text = stored;
             // Swaps the A of Ann for E, keeping the length.
             text[text.find("Ann")] = 'E';
             disk.files[data_file] = text;
         },
         true},
        {"another document", [](FakeDisk& disk) { disk.add_file(data_file, "[]"); }, true},
        {"the file removed", [](FakeDisk& disk) { disk.files.erase(data_file); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneRun run;
        c.outside(run.disk);
        EXPECT_EQ(run.document.changed_on_disk(), c.changed);
        // Snapshot of the disk, or of the file's absence, to prove the stopped commit did not
        // touch it.
        const auto on_disk =
            run.disk.files.contains(data_file) ? std::optional(run.disk.text_of(data_file)) : std::nullopt;
        const CommitResult stopped = run.save_skills(R"(["Mine"])");
        if (!c.changed) {
            EXPECT_TRUE(stopped.written());
            continue;
        }
        EXPECT_EQ(stopped.status, CommitResult::Status::changed_on_disk);
        EXPECT_EQ(run.disk.files.contains(data_file) ? std::optional(run.disk.text_of(data_file)) : std::nullopt,
                  on_disk);
        EXPECT_TRUE(run.told.empty());

        // With overwrite the commit goes through, and whatever was on disk becomes the kept
        // version.
        ASSERT_TRUE(run.save_skills(R"(["Mine"])", OnDiskChange::overwrite).written());
        EXPECT_NE(run.disk.text_of(data_file).find("Mine"), std::string::npos);
        // When the file was removed there is nothing on disk to keep.
        if (on_disk) {
            ASSERT_EQ(run.history_files().size(), 1u);
            EXPECT_EQ(run.disk.text_of(run.history_files()[0]), *on_disk) << "their version is kept";
        }
    }
}

TEST(Document, RawBytesAreWrittenAsTheyAreAndRecordsKeepTheirIds) {
    OneRun run;
    const SectionId personal = run.document.ids()[0];
    const SectionId skills = run.document.ids()[1];
    // Reordered, the skills changed, a section added.
    const std::string text =
        "[{\"title\": \"Skills\", \"content\": []},\r\n {\"title\": \"Talks\"},\r\n"
        " {\"title\": \"Personal Information\", \"content\": [\"Ann\"]}]";
    ASSERT_TRUE(run.document.commit_bytes("Advanced JSON Editor", std::make_shared<const std::string>(text)).written());
    // The CRLF text lands on disk unchanged, not re-serialised.
    EXPECT_EQ(run.disk.text_of(data_file), text);
    ASSERT_EQ(run.document.records().size(), 3u);
    // Skills keeps its id although it moved and its content changed; Talks gets an id matching
    // neither old record.
    EXPECT_EQ(run.document.ids()[0], skills);
    EXPECT_EQ(run.document.ids()[2], personal);
    EXPECT_NE(run.document.ids()[1], personal);
    EXPECT_NE(run.document.ids()[1], skills);
    EXPECT_EQ(title_at(run.document, 1), "Talks");
}

TEST(Document, BytesThatHoldNoListAreWrittenAndLeaveAnEmptyDocumentThatSaysWhy) {
    OneRun run;
    ASSERT_TRUE(run.document.commit_bytes("Advanced JSON Editor", std::make_shared<const std::string>("{}")).written());
    EXPECT_EQ(run.disk.text_of(data_file), "{}");
    EXPECT_TRUE(run.document.records().empty());
    // The write still succeeds; only the parse into records fails, and the reason names the
    // top-level JSON kind.
    EXPECT_EQ(run.document.load_failure(), "The file does not hold a list of sections: its top level is an object");
    EXPECT_EQ(*run.document.text(), "{}") << "the raw editor can still show it";
}

TEST(Document, AReloadTakesAnOutsideChangeButNeverABrokenOrMissingFile) {
    OneRun run;
    const SectionId skills = run.document.ids()[1];
    run.disk.add_file(data_file, R"([{"title": "Skills", "content": ["Go"]}])");
    const auto reloaded = run.document.reload(Document::Reading::whole_files_only);
    ASSERT_TRUE(reloaded.ok());
    // The value tells whether the reload found anything new; the second reload finds nothing and
    // tells no one.
    EXPECT_TRUE(*reloaded);
    ASSERT_EQ(run.document.records().size(), 1u);
    EXPECT_EQ(run.document.ids()[0], skills);
    ASSERT_EQ(run.told.size(), 1u);
    EXPECT_EQ(run.told[0].kind, Change::Kind::reloaded);
    EXPECT_EQ(*run.told[0].before, stored);
    EXPECT_FALSE(run.document.changed_on_disk());
    EXPECT_FALSE(*run.document.reload(Document::Reading::whole_files_only)) << "nothing new the second time";

    const data::MasterResume shown = run.document.records();
    // Both a truncated file and a non-list are refused whole, and the shown records stay as they
    // were.
    for (const char* broken : {"[{\"title\": ", "{}"}) {
        run.disk.add_file(data_file, broken);
        EXPECT_FALSE(run.document.reload(Document::Reading::whole_files_only).ok());
        EXPECT_EQ(run.document.records(), shown);
    }
    run.disk.files.erase(data_file);
    EXPECT_EQ(error_of(run.document.reload(Document::Reading::whole_files_only)), "the file is no longer there");
    EXPECT_EQ(run.document.records(), shown);
    // Failed reloads send no change, so only the first reload was told.
    EXPECT_EQ(run.told.size(), 1u);
}

TEST(Document, BeforeTheFirstSaveTheShippedFileIsTheDocumentAndNothingIsKept) {
    // No data.json on disk, so the second load below reads the shipped default_data.json instead.
    OneRun run(std::nullopt);
    run.disk.add_file(program / "default_data.json", stored);
    ASSERT_TRUE(run.document.load().ok());
    EXPECT_EQ(*run.document.text(), stored);
    EXPECT_FALSE(run.document.changed_on_disk());
    ASSERT_TRUE(run.save_skills(R"(["Go"])").written());
    EXPECT_TRUE(run.history_files().empty()) << "there was no data.json to keep";
    // The shipped text is the before of the first commit, although no history file was written.
    EXPECT_EQ(*run.told.at(0).before, stored) << "Undo can still bring the shipped document back";
}

TEST(Document, WithNoFileAtAllTheDocumentIsTheEmptyList) {
    OneRun run(std::nullopt);
    EXPECT_TRUE(run.document.records().empty());
    EXPECT_EQ(*run.document.text(), "[]");
    EXPECT_FALSE(run.document.changed_on_disk());
}

TEST(Document, AnUnreadableFileLeavesAnEmptyDocumentThatSaysWhyAndIsKeptBeforeTheFirstWrite) {
    OneRun run;
    run.disk.add_file(data_file, "[{\"title\": ");
    EXPECT_FALSE(run.document.load().ok());
    EXPECT_TRUE(run.document.records().empty());
    ASSERT_TRUE(run.document.load_failure());
    EXPECT_EQ(*run.document.text(), "[{\"title\": ") << "the raw editor can repair it";
    EXPECT_FALSE(run.document.changed_on_disk());
    // Committing over an unreadable file keeps its broken bytes in history first.
    ASSERT_TRUE(
        run.document.commit("Save", [](Draft& draft) { draft.insert(0, parse_ok(R"({"title": "New"})")); }).written());
    ASSERT_EQ(run.history_files().size(), 1u);
    EXPECT_EQ(run.disk.text_of(run.history_files()[0]), "[{\"title\": ");
    EXPECT_TRUE(run.storage.new_kept_copy()) << "and beside it, as every write over an unreadable file does";
}

TEST(Document, TheHistoryKeepsTheNewestFiftyVersionsWithUniqueNamesInOneSecond) {
    OneRun run;
    // 53 saves keep 53 versions: stored, then v0 to v51, the version replaced by each later save.
    // Saves 40 to 52 fall in the later second, 13 of them, so the newest kept version has sequence
    // 13 and holds v51. Keeping 50 drops stored, v0 and v1, so the oldest left holds v2.
    for (int i = 0; i < 53; ++i) {
        if (i == 40) run.now += 1;
        ASSERT_TRUE(run.save_skills(("[\"v" + std::to_string(i) + "\"]").c_str()).written());
    }
    const auto entries = run.document.history()->entries();
    ASSERT_TRUE(entries.ok());
    ASSERT_EQ(entries->size(), 50u);
    EXPECT_EQ(run.history_files().size(), 50u);
    EXPECT_EQ(entries->front().sequence, 13) << "the thirteenth version replaced in the later second";
    EXPECT_NE(run.disk.text_of(entries->front().path).find("v51"), std::string::npos);
    EXPECT_NE(run.disk.text_of(entries->back().path).find("v2"), std::string::npos) << "the three oldest went";
}

TEST(Document, PackagedModeAlsoWritesTheResolvedCopyWhenAsked) {
    FakeDisk disk;
    // A bundle the user unpacked: a resource folder that may hold the copy (a system one never does).
    const fs::path resources = "/home/ann/bundle/share/quillory";
    const fs::path app = "/home/ann/Documents/QuilloryApp";
    disk.folders.insert({"/home", "/home/ann", "/home/ann/bundle", "/home/ann/bundle/share", resources});
    disk.add_file(resources / "default_data.json", stored);
    disk.add_file(resources / "data.json", stored);  // left by an earlier start
    data::Storage storage(
        disk, platform::Locations{platform::RunMode::packaged, "/home/ann", "/home/ann/bundle/bin", resources});
    Document document(storage);
    ASSERT_TRUE(document.load().ok());
    // Cleared so that writes() lists only what the commit wrote.
    disk.calls.clear();
    // The final true asks for the resolved copy too; the expected order is the resource copy
    // first, then the app folder copy.
    ASSERT_TRUE(document.commit_bytes("Reset Data", std::make_shared<const std::string>("[]"), OnDiskChange::stop, true)
                    .written());
    EXPECT_EQ(disk.writes(), (std::vector<fs::path>{resources / "data.json", app / "data.json"}));
    EXPECT_EQ(disk.text_of(resources / "data.json"), "[]");
    EXPECT_EQ(disk.text_of(app / "data.json"), "[]");
}

TEST(Document, ARefreshReadsTheFileAsStartUpWould) {
    OneRun run;
    run.disk.add_file(program / "default_data.json", R"([{"title": "Shipped"}])");
    struct Case {
        const char* name;
        std::function<void(FakeDisk&)> outside;
        std::size_t records;
        bool failure;
    };
    // The cases run in order on the same run: a broken file gives an empty document with its
    // failure while the reload still counts as done, unlike whole_files_only; then removing the
    // file falls back to the shipped default.
    const Case cases[] = {
        {"broken", [](FakeDisk& disk) { disk.add_file(data_file, "[{"); }, 0, true},
        {"removed", [](FakeDisk& disk) { disk.files.erase(data_file); }, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.outside(run.disk);
        const auto reloaded = run.document.reload(Document::Reading::as_loaded);
        ASSERT_TRUE(reloaded.ok());
        EXPECT_TRUE(*reloaded);
        EXPECT_EQ(run.document.records().size(), c.records);
        EXPECT_EQ(run.document.load_failure().has_value(), c.failure);
        EXPECT_EQ(run.told.back().kind, Change::Kind::reloaded);
    }
    EXPECT_EQ(title_at(run.document, 0), "Shipped") << "the shipped file while there is no data.json";
    EXPECT_FALSE(run.document.changed_on_disk());
}
