/*
 * Tests Storage and the free functions that decide where the résumé data lives. Most tests use
 * FakeDisk, a disk held in memory whose steps can be made to fail; the StorageOnDisk tests use
 * PosixDisk. In local mode, data.json and default_data.json sit in the program folder. In packaged
 * mode, the user's data.json lives in the app folder, the shipped defaults sit in the resource
 * folder, and mirror_at_startup copies the user's file to the resource folder unless that is a
 * system folder. Loading never writes. Saving over a file that failed to load first keeps that
 * file under a data.unreadable- name, once per distinct broken content.
 */
#include "data/storage.h"

#include <gtest/gtest.h>

#include "json/writer.h"
#include "platform/posix_disk.h"
#include "support/fake_disk.h"
#include "support/result_checks.h"
#include "support/temp_dir.h"

using namespace quillory::base;
using namespace quillory::data;
using namespace quillory::json;
using namespace quillory::platform;
using quillory::testing::error_of;
using quillory::testing::FakeDisk;
using Step = quillory::testing::FakeDisk::Step;
namespace fs = std::filesystem;

namespace {

// The two documents are told apart in checks by their first title, "Shipped" or "Mine".
constexpr const char* shipped_text = "[{\"title\": \"Shipped\", \"content\": []}]";
constexpr const char* user_text = "[{\"title\": \"Mine\", \"content\": [\"x\"]}]";

// The home, program and resource folders of one run, on a disk in memory,
// with the program installed under `prefix`: by default in the user's own home.
struct OneRun {
    FakeDisk disk;
    const fs::path home = "/home/ann";
    // prefix/bin: the folder where the program runs.
    const fs::path program;
    // prefix/share/quillory: where packaged mode finds the shipped default_data.json.
    const fs::path resources;
    // Fixed regardless of prefix and never registered as a folder, so tests can tell whether
    // anything created it.
    const fs::path app = "/home/ann/Documents/QuilloryApp";

    explicit OneRun(const fs::path& prefix = "/home/ann/.local")
        : program(prefix / "bin"), resources(prefix / "share" / "quillory") {
        // Registers every ancestor of the three folders, stopping before the root, so they exist
        // on the fake disk while the app folder does not.
        for (const fs::path& folder : {home, program, resources})
            for (fs::path at = folder; at != at.root_path(); at = at.parent_path()) disk.folders.insert(at);
    }
    // Local mode has no resource folder.
    Locations local() const { return Locations{RunMode::local, home, program, std::nullopt}; }
    Locations packaged() const { return Locations{RunMode::packaged, home, program, resources}; }
};

// Reduces a load result to one comparable string: the failure text, "<empty>", "<no title>" or the
// first record's title.
std::string first_title(const Result<MasterResume>& loaded) {
    if (!loaded) return "<failed: " + loaded.error() + ">";
    if (loaded->empty()) return "<empty>";
    const Value* title = loaded->front()->find("title");
    return title && title->as_string() ? std::string(*title->as_string()) : "<no title>";
}

MasterResume loaded_or_empty(Result<MasterResume> loaded) {
    // A failed load is recorded as a test failure, and the test continues with an empty résumé.
    EXPECT_TRUE(loaded) << error_of(loaded);
    return loaded ? std::move(loaded).value() : MasterResume{};
}

}  // namespace

TEST(Storage, LocalModeResolution) {
    struct Case {
        bool data_file;
        bool default_file;
        const char* loaded;
    };
    // data.json wins whenever present; without it the shipped defaults load; with neither, loading
    // succeeds with an empty résumé rather than failing.
    for (const Case& c : {Case{true, true, "Mine"}, Case{false, true, "Shipped"}, Case{true, false, "Mine"},
                          Case{false, false, "<empty>"}}) {
        OneRun run;
        if (c.data_file) run.disk.add_file(run.program / "data.json", user_text);
        if (c.default_file) run.disk.add_file(run.program / "default_data.json", shipped_text);
        Storage storage(run.disk, run.local());
        EXPECT_EQ(first_title(storage.load_master_resume()), c.loaded);
        EXPECT_EQ(*storage.data_file_path(), run.program / "data.json");
        EXPECT_EQ(*get_file_path(run.disk, run.local(), "anything.json"), run.program / "anything.json");
        // Resolving paths in local mode must never create the app folder.
        EXPECT_FALSE(run.disk.exists(run.app)) << "local mode made the app folder";
    }
}

TEST(Storage, PackagedFirstRunLoadsShippedDataAndWritesToAppFolder) {
    OneRun run;
    run.disk.add_file(run.resources / "default_data.json", shipped_text);
    Storage storage(run.disk, run.packaged());

    // On a first packaged run, the app folder is created and returned as the persistent path.
    // There is no user data.json yet, so nothing is mirrored.
    const auto persistent = storage.mirror_at_startup();
    ASSERT_TRUE(persistent) << error_of(persistent);
    EXPECT_EQ(**persistent, run.app / "data.json");
    EXPECT_EQ(run.disk.kind_of(run.app), PathKind::folder);
    EXPECT_FALSE(run.disk.exists(run.resources / "data.json")) << "no mirror without a data.json";

    const MasterResume loaded = loaded_or_empty(storage.load_master_resume());
    ASSERT_EQ(loaded.size(), 1u);
    // Loading the shipped defaults does not write a data.json.
    EXPECT_FALSE(run.disk.exists(run.app / "data.json"));

    ASSERT_TRUE(storage.write_master_resume(loaded));
    // The first save writes the defaults to the app folder as JSON indented by four spaces.
    EXPECT_EQ(run.disk.text_of(run.app / "data.json"),
              "[\n    {\n        \"title\": \"Shipped\",\n        \"content\": []\n    }\n]");
}

TEST(Storage, PackagedResolutionNeverLoadsMirrorOrAppFolderDefaults) {
    OneRun run;
    run.disk.add_file(run.resources / "default_data.json", shipped_text);
    run.disk.add_file(run.resources / "data.json", user_text);  // left by an earlier mirror
    run.disk.add_file(run.app / "default_data.json", "[{\"title\": \"Placed by hand\", \"content\": []}]");
    Storage storage(run.disk, run.packaged());

    // Loading still picks the shipped resource file, even though the resource folder holds an
    // earlier mirror's data.json and the app folder holds a default_data.json.
    EXPECT_EQ(first_title(storage.load_master_resume()), "Shipped");
    // get_file_path picks the app folder's file if it exists, then the resource folder's, and
    // otherwise the app folder path: data.json resolves to resources, default_data.json to app,
    // and an unknown name to app.
    EXPECT_EQ(*get_file_path(run.disk, run.packaged(), "data.json"), run.resources / "data.json");
    EXPECT_EQ(*get_file_path(run.disk, run.packaged(), "default_data.json"), run.app / "default_data.json");
    EXPECT_EQ(*get_file_path(run.disk, run.packaged(), "nowhere.json"), run.app / "nowhere.json");

    run.disk.add_file(run.app / "data.json", user_text);
    EXPECT_EQ(first_title(storage.load_master_resume()), "Mine");
    // Once the app folder has a data.json, both loading and path resolution use it.
    EXPECT_EQ(*get_file_path(run.disk, run.packaged(), "data.json"), run.app / "data.json");
}

TEST(Storage, MirrorCopiesAppDataToResourcesAndIgnoresFailure) {
    OneRun run;
    run.disk.add_file(run.app / "data.json", "[\r\n1\r\n]");
    Storage storage(run.disk, run.packaged());
    ASSERT_TRUE(storage.mirror_at_startup());
    // The mirror turns CRLF line ends into LF.
    EXPECT_EQ(run.disk.text_of(run.resources / "data.json"), "[\n1\n]");

    OneRun blocked;
    blocked.disk.add_file(blocked.app / "data.json", user_text);
    // The mirror's write is made to fail; mirror_at_startup must still succeed and leave no file
    // behind.
    blocked.disk.fail_at(Step::write, "Read-only file system", blocked.resources / "data.json");
    Storage blocked_storage(blocked.disk, blocked.packaged());
    EXPECT_TRUE(blocked_storage.mirror_at_startup());
    EXPECT_FALSE(blocked.disk.exists(blocked.resources / "data.json"));
}

TEST(Storage, SystemFoldersAreThoseUnderUsrAndOpt) {
    const struct {
        const char* folder;
        bool system;
    } cases[] = {
        {"/usr/share/quillory", true},
        {"/usr/local/share/quillory", true},
        {"/opt/quillory/share/quillory", true},
        {"/usr/bin/../share/quillory", true},
        {"/usr", true},
        {"/home/ann/.local/share/quillory", false},
        {"/usr/../home/ann/share/quillory", false},
        {"/usrx/share/quillory", false},
        {"/optional/share/quillory", false},
        {"usr/share/quillory", false},
    };
    // Paths are normalised lexically before the test, so "/usr/bin/.." counts and "/usr/../home"
    // does not. Components are compared whole, so /usrx and /optional do not count, and a relative
    // path never counts.
    for (const auto& [folder, system] : cases) EXPECT_EQ(is_system_folder(folder), system) << folder;
}

// A resource folder that every account shares never gets a copy of the
// user's data, and a data.json found there (an earlier mirror's) is never
// opened, reset over or saved to: the app folder's stands in its place.
TEST(Storage, ASystemResourceFolderGetsNoMirrorAndItsDataJsonIsNeverUsed) {
    constexpr const char* mirrored_text = "[{\"title\": \"Root's\", \"content\": []}]";
    // Each prefix puts the resource folder under /usr or /opt.
    for (const char* prefix : {"/usr", "/usr/local", "/opt/quillory"}) {
        SCOPED_TRACE(prefix);
        OneRun run(prefix);
        run.disk.add_file(run.resources / "default_data.json", shipped_text);
        run.disk.add_file(run.resources / "data.json", mirrored_text);
        run.disk.add_file(run.app / "data.json", user_text);
        Storage storage(run.disk, run.packaged());

        const auto persistent = storage.mirror_at_startup();
        ASSERT_TRUE(persistent) << error_of(persistent);
        EXPECT_EQ(**persistent, run.app / "data.json");
        // No write at all means no mirror was made.
        EXPECT_TRUE(run.disk.writes().empty());

        // Removing the user's file shows that resolution and loading skip the resource folder's
        // data.json.
        run.disk.files.erase(run.app / "data.json");
        EXPECT_EQ(*get_file_path(run.disk, run.packaged(), "data.json"), run.app / "data.json");
        EXPECT_EQ(*get_file_path(run.disk, run.packaged(), "default_data.json"), run.resources / "default_data.json");
        // With no data.json of the user's, a start reads the shipped file, never the old copy.
        const auto loaded = storage.load_data();
        ASSERT_TRUE(loaded) << error_of(loaded);
        ASSERT_TRUE(loaded->source);
        EXPECT_EQ(*loaded->source, run.resources / "default_data.json");
        // The raw editor and a reset write no second copy there.
        const auto copy = storage.resolved_copy_path();
        ASSERT_TRUE(copy) << error_of(copy);
        // The result succeeds with an empty optional: there is no second copy path.
        EXPECT_FALSE(*copy);

        const auto shipped = storage.read_default_text();
        ASSERT_TRUE(shipped) << error_of(shipped);
        ASSERT_TRUE(storage.write_data_bytes(*shipped));
        EXPECT_EQ(run.disk.text_of(run.app / "data.json"), shipped_text);
        ASSERT_TRUE(storage.write_data_bytes("[]"));
        EXPECT_EQ(run.disk.text_of(run.app / "data.json"), "[]");
        // Every write went to the app folder, and the resource folder's old data.json is
        // unchanged.
        for (const fs::path& written : run.disk.writes()) EXPECT_EQ(written, run.app / "data.json");
        EXPECT_EQ(run.disk.text_of(run.resources / "data.json"), mirrored_text);
    }
}

TEST(Storage, UnreadableDataFileGivesReasonAndIsNotReplacedByDefaults) {
    struct Case {
        const char* bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"", "Expecting value: line 1 column 1 (char 0)"},
        {"[{\"title\": \"A\",\n  \"content\": [}]", "Expecting value: line 2 column 15 (char 30)"},
        {"{\"title\": \"A\"}", "The file does not hold a list of sections: its top level is an object"},
        {"\"text\"", "The file does not hold a list of sections: its top level is a string"},
        {"[\"\xff\"]", "The file is not valid UTF-8 text: byte 0xff at position 2 cannot start a character"},
    };
    for (const Case& c : cases) {
        OneRun run;
        run.disk.add_file(run.program / "data.json", c.bytes);
        run.disk.add_file(run.program / "default_data.json", shipped_text);
        Storage storage(run.disk, run.local());
        EXPECT_EQ(error_of(storage.load_master_resume()), c.reason);
        // An unreadable data.json is not replaced by the defaults, and loading writes nothing.
        EXPECT_TRUE(run.disk.writes().empty()) << "loading wrote a file";
    }
}

TEST(Storage, AFileThatCannotBeReadIsReportedWithItsPath) {
    OneRun run;
    run.disk.add_file(run.program / "data.json", user_text);
    const std::string reason = "Permission denied: '" + (run.program / "data.json").string() + "'";
    // The read failure's text comes back unchanged, path included.
    run.disk.fail_at(Step::read, reason);
    Storage storage(run.disk, run.local());
    EXPECT_EQ(error_of(storage.load_master_resume()), reason);
}

TEST(Storage, FailureAtAnyStepOfAWriteKeepsTheOldFileAndSaysWhy) {
    // Every step of a write is made to fail in turn: making folders, creating the temporary file,
    // writing, flushing and replacing.
    for (const Step step : {Step::make_folders, Step::create_temporary, Step::write, Step::flush, Step::replace}) {
        OneRun run;
        run.disk.add_file(run.program / "data.json", user_text);
        Storage storage(run.disk, run.local());
        MasterResume resume = loaded_or_empty(storage.load_master_resume());
        // The title is changed so that a write which went through would show in the file.
        resume.front()->set("title", Value("Changed"));
        run.disk.fail_at(step, "Input/output error");
        EXPECT_EQ(error_of(storage.write_master_resume(resume)), "Input/output error");
        EXPECT_EQ(run.disk.text_of(run.program / "data.json"), user_text);
    }
}

TEST(Storage, SaveOverUnreadableFileKeepsACopyOnce) {
    OneRun run;
    const std::string broken = "[{\"title\": \"Almost right\", \"content\": [\"a\",]}]";
    run.disk.add_file(run.program / "data.json", broken);
    Storage storage(run.disk, run.local());
    ASSERT_FALSE(storage.load_master_resume());

    // Saving after a failed load first keeps the broken file beside data.json under a
    // "data.unreadable-" name; new_kept_copy reports it on repeated calls.
    ASSERT_TRUE(storage.write_master_resume({}));
    ASSERT_TRUE(storage.new_kept_copy());
    const fs::path copy = *storage.new_kept_copy();
    EXPECT_EQ(copy.parent_path(), run.program);
    EXPECT_EQ(copy.filename().string().rfind("data.unreadable-", 0), 0u);
    EXPECT_EQ(run.disk.text_of(copy), broken);
    EXPECT_EQ(run.disk.text_of(run.program / "data.json"), "[]");

    // The file is readable now: later saves keep no further copies.
    ASSERT_TRUE(storage.write_master_resume({}));
    // A readable data.json makes later saves keep no copy.
    EXPECT_FALSE(storage.new_kept_copy());
    EXPECT_TRUE(storage.load_master_resume());
    ASSERT_TRUE(storage.write_master_resume({}));
    EXPECT_FALSE(storage.new_kept_copy());
}

TEST(Storage, FailingSavesOverTheSameUnreadableFileKeepOneCopyAndSayWhereItIs) {
    OneRun run;
    const std::string broken = "[oops]";
    run.disk.add_file(run.program / "data.json", broken);
    Storage storage(run.disk, run.local());
    ASSERT_FALSE(storage.load_master_resume());

    // The copy is made, then the save fails: the copy is still reported.
    run.disk.fail_at(Step::replace, "No space left on device", run.program / "data.json");
    EXPECT_FALSE(storage.write_master_resume({}));
    ASSERT_TRUE(storage.new_kept_copy());
    const fs::path copy = *storage.new_kept_copy();
    EXPECT_EQ(run.disk.text_of(copy), broken);

    // A refresh reloads the same broken file; the next failing save makes no second copy.
    ASSERT_FALSE(storage.load_master_resume());
    run.disk.fail_at(Step::replace, "No space left on device", run.program / "data.json");
    EXPECT_FALSE(storage.write_master_resume({}));
    // Reloading the same broken content makes no second copy, and exactly one data.unreadable-
    // file exists.
    EXPECT_FALSE(storage.new_kept_copy());
    std::size_t copies = 0;
    for (const auto& [path, bytes] : run.disk.files) copies += path.filename().string().starts_with("data.unreadable-");
    EXPECT_EQ(copies, 1u);

    // Broken differently: that file is kept too.
    run.disk.files[run.program / "data.json"] = "[still oops]";
    ASSERT_FALSE(storage.load_master_resume());
    ASSERT_TRUE(storage.write_master_resume({}));
    ASSERT_TRUE(storage.new_kept_copy());
    EXPECT_NE(*storage.new_kept_copy(), copy);
    EXPECT_EQ(run.disk.text_of(*storage.new_kept_copy()), "[still oops]");
}

TEST(Storage, NoCopyNoSave) {
    OneRun run;
    run.disk.add_file(run.program / "data.json", "[oops]");
    Storage storage(run.disk, run.local());
    ASSERT_FALSE(storage.load_master_resume());
    // Failing every write also fails the copy, so the save is refused with a message starting with
    // the copy's reason, data.json stays as it was, and no copy is reported.
    run.disk.fail_at(Step::write, "Disk quota exceeded");
    const std::string error = error_of(storage.write_master_resume({}));
    EXPECT_EQ(error.rfind("could not keep a copy of the unreadable data.json (Disk quota exceeded)", 0), 0u) << error;
    EXPECT_EQ(run.disk.text_of(run.program / "data.json"), "[oops]");
    EXPECT_FALSE(storage.new_kept_copy());
}

// Only a broken data.json is kept; broken defaults are neither copied nor changed by a save.
TEST(Storage, BrokenDefaultsAreNotCopiedWhenDataFileIsWritten) {
    OneRun run;
    run.disk.add_file(run.program / "default_data.json", "not json");
    Storage storage(run.disk, run.local());
    ASSERT_FALSE(storage.load_master_resume());
    EXPECT_TRUE(storage.write_master_resume({}));
    EXPECT_FALSE(storage.new_kept_copy());
    EXPECT_EQ(run.disk.text_of(run.program / "default_data.json"), "not json");
}

TEST(Storage, AppFolderPathOccupiedByAFile) {
    OneRun run;
    run.disk.add_file(run.app, "a file where the folder should be");
    run.disk.add_file(run.resources / "default_data.json", shipped_text);
    Storage storage(run.disk, run.packaged());
    // get_app_directory still returns the path, loading works from the shipped defaults, and only
    // the save fails, with "Not a directory".
    EXPECT_EQ(*get_app_directory(run.disk, run.packaged()), run.app);
    EXPECT_EQ(first_title(storage.load_master_resume()), "Shipped");
    const std::string error = error_of(storage.write_master_resume({}));
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
}

TEST(Storage, AppFolderIsCreatedWithItsParents) {
    OneRun run;
    // Neither Documents nor the app folder exists yet; get_app_directory creates both.
    ASSERT_FALSE(run.disk.exists(run.home / "Documents"));
    EXPECT_EQ(*get_app_directory(run.disk, run.local()), run.app);
    EXPECT_EQ(run.disk.kind_of(run.app), PathKind::folder);
    EXPECT_EQ(run.disk.kind_of(run.home / "Documents"), PathKind::folder);
}

TEST(Storage, DetectsPackagedModeFromTheInstalledLayout) {
    OneRun run;
    // Without default_data.json in share/quillory beside the program's bin folder, the mode is
    // local; once it exists, the mode is packaged and that folder becomes the resource folder.
    EXPECT_EQ(detect_locations(run.disk, run.program, run.home).mode, RunMode::local);
    run.disk.add_file(run.resources / "default_data.json", shipped_text);
    const Locations installed = detect_locations(run.disk, run.program, run.home);
    EXPECT_EQ(installed.mode, RunMode::packaged);
    EXPECT_EQ(installed.resource_directory, run.resources);
}

// On the real disk: what the file system itself does.
TEST(StorageOnDisk, WriteThenLoadGivesTheSameDocument) {
    const quillory::testing::TempDir dir;
    quillory::testing::write_text(
        dir / "data.json",
        "[{\"title\": \"Personal Information\", \"content\": [\"Zo\\u00eb\"], \"extra\": {\"b\": 1E2, \"a\": NaN}}]");
    PosixDisk disk;
    Storage storage(disk, Locations{RunMode::local, dir / "home", dir.path(), std::nullopt});
    const MasterResume first = loaded_or_empty(storage.load_master_resume());
    ASSERT_TRUE(storage.write_master_resume(first));
    const MasterResume second = loaded_or_empty(storage.load_master_resume());
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(*first[i] == *second[i]) << "record " << i;
    EXPECT_EQ(quillory::testing::read_text(dir / "data.json"), write_json(first));
    EXPECT_EQ(quillory::testing::folder_listing(dir.path()), "data.json\n");
}

TEST(StorageOnDisk, PathsThatCannotBeExaminedCountAsMissing) {
    const quillory::testing::TempDir dir;
    // A name longer than any file system allows: looking at it fails rather than finding nothing.
    const fs::path unreachable = dir / std::string(300, 'x');
    PosixDisk disk;
    Storage storage(disk, Locations{RunMode::local, dir / "home", unreachable, std::nullopt});
    const auto loaded = storage.load_master_resume();
    ASSERT_TRUE(loaded) << error_of(loaded);
    EXPECT_TRUE(loaded->empty());
    const std::string error = error_of(storage.write_master_resume({}));
    EXPECT_NE(error.find("File name too long"), std::string::npos) << error;
}

TEST(Storage, LoadDataKeepsTheBytesItReadAndAWriteCanBeStoppedJustBeforeItReplaces) {
    OneRun run;
    run.disk.add_file(run.program / "data.json", "[oops]");
    Storage storage(run.disk, run.local());
    const auto loaded = storage.load_data();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->source, run.program / "data.json");
    // load_data returns the source path and the raw bytes even though the records failed to parse.
    EXPECT_EQ(loaded->bytes, "[oops]") << "for the raw editor to repair";
    EXPECT_FALSE(loaded->records.ok());

    fs::path seen;
    // The second argument is called with the target just before the replacement; returning an
    // error stops the write, and that error is reported unchanged.
    const auto stopped = storage.write_data_bytes("[]", [&](const fs::path& target) -> Result<void> {
        seen = target;
        return fail("the earlier version could not be kept");
    });
    EXPECT_EQ(error_of(stopped), "the earlier version could not be kept");
    EXPECT_EQ(seen, run.program / "data.json");
    EXPECT_EQ(run.disk.text_of(run.program / "data.json"), "[oops]");
    // The broken file was kept before the callback ran, as happens before any write.
    EXPECT_TRUE(storage.new_kept_copy()) << "the unreadable file was kept first, as before any write";
}
