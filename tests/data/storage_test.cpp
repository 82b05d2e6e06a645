#include <gtest/gtest.h>

#include "data/json_writer.h"
#include "data/storage.h"
#include "../support/temp_dir.h"

using namespace quillory::data;
using quillory::testing::folder_listing;
using quillory::testing::read_text;
using quillory::testing::TempDir;
using quillory::testing::write_text;
namespace fs = std::filesystem;

namespace {

constexpr const char* shipped_text = "[{\"title\": \"Shipped\", \"content\": []}]";
constexpr const char* user_text = "[{\"title\": \"Mine\", \"content\": [\"x\"]}]";

// Stand-ins for the home, program and resource folders of one run.
struct Folders {
    TempDir root;
    fs::path home() const { return root / "home"; }
    fs::path program() const { return root / "program"; }
    fs::path resources() const { return root / "resources"; }
    fs::path app() const { return home() / "Documents" / "QuilloryApp"; }

    Folders() {
        fs::create_directories(home());
        fs::create_directories(program());
        fs::create_directories(resources());
    }
    Locations local() const { return Locations{RunMode::local, home(), program(), std::nullopt}; }
    Locations packaged() const { return Locations{RunMode::packaged, home(), program(), resources()}; }
};

std::string first_title(const MasterResume& resume) {
    if (resume.empty()) return "<empty>";
    const Value* title = resume.front()->find("title");
    return title && title->as_string() ? std::string(*title->as_string()) : "<no title>";
}

}  // namespace

TEST(Storage, LocalModeResolution) {
    struct Case {
        bool data_file;
        bool default_file;
        const char* loaded;
    };
    for (const Case& c : {Case{true, true, "Mine"}, Case{false, true, "Shipped"}, Case{true, false, "Mine"},
                          Case{false, false, "<empty>"}}) {
        Folders folders;
        if (c.data_file) write_text(folders.program() / "data.json", user_text);
        if (c.default_file) write_text(folders.program() / "default_data.json", shipped_text);
        Storage storage(folders.local());
        const auto loaded = storage.load_master_resume();
        EXPECT_EQ(first_title(loaded.resume), c.loaded);
        EXPECT_FALSE(loaded.error) << *loaded.error;
        EXPECT_EQ(*storage.data_file_path(), folders.program() / "data.json");
        EXPECT_EQ(*get_file_path(folders.local(), "anything.json"), folders.program() / "anything.json");
        EXPECT_FALSE(fs::exists(folders.app())) << "local mode made the app folder";
    }
}

TEST(Storage, PackagedFirstRunLoadsShippedDataAndWritesToAppFolder) {
    Folders folders;
    write_text(folders.resources() / "default_data.json", shipped_text);
    Storage storage(folders.packaged());

    const auto persistent = storage.mirror_at_startup();
    ASSERT_TRUE(persistent) << persistent.error();
    EXPECT_EQ(**persistent, folders.app() / "data.json");
    EXPECT_TRUE(fs::is_directory(folders.app()));
    EXPECT_FALSE(fs::exists(folders.resources() / "data.json")) << "no mirror without a data.json";

    auto loaded = storage.load_master_resume();
    EXPECT_EQ(first_title(loaded.resume), "Shipped");
    EXPECT_FALSE(fs::exists(folders.app() / "data.json"));

    ASSERT_TRUE(storage.write_master_resume(loaded.resume).ok);
    EXPECT_EQ(read_text(folders.app() / "data.json"), "[\n    {\n        \"title\": \"Shipped\",\n        \"content\": []\n    }\n]");
}

TEST(Storage, PackagedResolutionNeverLoadsMirrorOrAppFolderDefaults) {
    Folders folders;
    write_text(folders.resources() / "default_data.json", shipped_text);
    write_text(folders.resources() / "data.json", user_text);  // left by an earlier mirror
    write_text(folders.app() / "default_data.json", "[{\"title\": \"Placed by hand\", \"content\": []}]");
    Storage storage(folders.packaged());

    EXPECT_EQ(first_title(storage.load_master_resume().resume), "Shipped");
    EXPECT_EQ(*get_file_path(folders.packaged(), "data.json"), folders.resources() / "data.json");
    EXPECT_EQ(*get_file_path(folders.packaged(), "default_data.json"), folders.app() / "default_data.json");
    EXPECT_EQ(*get_file_path(folders.packaged(), "nowhere.json"), folders.app() / "nowhere.json");

    write_text(folders.app() / "data.json", user_text);
    EXPECT_EQ(first_title(storage.load_master_resume().resume), "Mine");
    EXPECT_EQ(*get_file_path(folders.packaged(), "data.json"), folders.app() / "data.json");
}

TEST(Storage, MirrorCopiesAppDataToResourcesAndIgnoresFailure) {
    Folders folders;
    write_text(folders.app() / "data.json", "[\r\n1\r\n]");
    Storage storage(folders.packaged());
    ASSERT_TRUE(storage.mirror_at_startup());
    EXPECT_EQ(read_text(folders.resources() / "data.json"), "[\n1\n]");

    Folders blocked;
    write_text(blocked.app() / "data.json", user_text);
    fs::create_directories(blocked.resources() / "data.json");  // nothing can be written there
    Storage blocked_storage(blocked.packaged());
    EXPECT_TRUE(blocked_storage.mirror_at_startup());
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
        Folders folders;
        write_text(folders.program() / "data.json", c.bytes);
        write_text(folders.program() / "default_data.json", shipped_text);
        Storage storage(folders.local());
        const auto loaded = storage.load_master_resume();
        EXPECT_TRUE(loaded.resume.empty());
        ASSERT_TRUE(loaded.error);
        EXPECT_EQ(*loaded.error, c.reason);
        EXPECT_EQ(read_text(folders.program() / "data.json"), c.bytes) << "loading changed the file";
    }
}

TEST(Storage, WriteThenLoadGivesTheSameDocument) {
    Folders folders;
    write_text(folders.program() / "data.json",
               "[{\"title\": \"Personal Information\", \"content\": [\"Zo\\u00eb\"], \"extra\": {\"b\": 1E2, \"a\": NaN}}]");
    Storage storage(folders.local());
    const auto first = storage.load_master_resume();
    ASSERT_TRUE(storage.write_master_resume(first.resume).ok);
    const auto second = storage.load_master_resume();
    EXPECT_TRUE(same_content(first.resume, second.resume));
    EXPECT_EQ(read_text(folders.program() / "data.json"), write_json(first.resume));
}

TEST(Storage, FailedWriteKeepsOldFileAndSaysWhy) {
    Folders folders;
    write_text(folders.program() / "data.json", user_text);
    struct FailReplace : WriteFaults {
        std::optional<std::string> fail_at(WriteStage stage) override {
            return stage == WriteStage::replace ? std::optional<std::string>("Input/output error") : std::nullopt;
        }
    } faults;
    Storage storage(folders.local(), &faults);
    auto loaded = storage.load_master_resume();
    loaded.resume.front()->set("title", Value("Changed"));
    const auto written = storage.write_master_resume(loaded.resume);
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.error, "Input/output error");
    EXPECT_EQ(read_text(folders.program() / "data.json"), user_text);
    EXPECT_EQ(folder_listing(folders.program()), "data.json\n");
}

TEST(Storage, SaveOverUnreadableFileKeepsACopyOnce) {
    Folders folders;
    const std::string broken = "[{\"title\": \"Almost right\", \"content\": [\"a\",]}]";
    write_text(folders.program() / "data.json", broken);
    Storage storage(folders.local());
    ASSERT_TRUE(storage.load_master_resume().error);

    const auto written = storage.write_master_resume({});
    ASSERT_TRUE(written.ok) << written.error;
    ASSERT_TRUE(written.kept_copy);
    EXPECT_EQ(written.kept_copy->parent_path(), folders.program());
    EXPECT_EQ(written.kept_copy->filename().string().rfind("data.unreadable-", 0), 0u);
    EXPECT_EQ(read_text(*written.kept_copy), broken);
    EXPECT_EQ(read_text(folders.program() / "data.json"), "[]");

    // The file is readable now: later saves keep no further copies.
    EXPECT_FALSE(storage.write_master_resume({}).kept_copy);
    EXPECT_FALSE(storage.load_master_resume().error);
    EXPECT_FALSE(storage.write_master_resume({}).kept_copy);
}

TEST(Storage, BrokenDefaultsAreNotCopiedWhenDataFileIsWritten) {
    Folders folders;
    write_text(folders.program() / "default_data.json", "not json");
    Storage storage(folders.local());
    ASSERT_TRUE(storage.load_master_resume().error);
    const auto written = storage.write_master_resume({});
    EXPECT_TRUE(written.ok);
    EXPECT_FALSE(written.kept_copy);
    EXPECT_EQ(read_text(folders.program() / "default_data.json"), "not json");
}

TEST(Storage, AppFolderPathOccupiedByAFile) {
    Folders folders;
    write_text(folders.app(), "a file where the folder should be");
    write_text(folders.resources() / "default_data.json", shipped_text);
    Storage storage(folders.packaged());
    EXPECT_EQ(*get_app_directory(folders.packaged()), folders.app());
    EXPECT_EQ(first_title(storage.load_master_resume().resume), "Shipped");
    const auto written = storage.write_master_resume({});
    EXPECT_FALSE(written.ok);
    EXPECT_NE(written.error.find("Not a directory"), std::string::npos) << written.error;
}

TEST(Storage, AppFolderIsCreatedWithItsParents) {
    Folders folders;
    ASSERT_FALSE(fs::exists(folders.home() / "Documents"));
    EXPECT_EQ(*get_app_directory(folders.local()), folders.app());
    EXPECT_TRUE(fs::is_directory(folders.app()));
}

TEST(Storage, DetectsPackagedModeFromTheInstalledLayout) {
    Folders folders;
    const fs::path bin = folders.root / "prefix" / "bin";
    fs::create_directories(bin);
    EXPECT_EQ(detect_locations(bin, folders.home()).mode, RunMode::local);
    write_text(folders.root / "prefix" / "share" / "quillory" / "default_data.json", shipped_text);
    const Locations installed = detect_locations(bin, folders.home());
    EXPECT_EQ(installed.mode, RunMode::packaged);
    EXPECT_EQ(installed.resource_directory, folders.root / "prefix" / "share" / "quillory");
}

TEST(Storage, PathsThatCannotBeExaminedCountAsMissing) {
    Folders folders;
    // A name longer than any file system allows: looking at it fails rather than finding nothing.
    const fs::path unreachable = folders.program() / std::string(300, 'x');
    Storage storage(Locations{RunMode::local, folders.home(), unreachable, std::nullopt});
    Storage::Loaded loaded;
    EXPECT_NO_THROW(loaded = storage.load_master_resume());
    EXPECT_TRUE(loaded.resume.empty());
    EXPECT_FALSE(loaded.error);
    const auto written = storage.write_master_resume({});
    EXPECT_FALSE(written.ok);
    EXPECT_NE(written.error.find("File name too long"), std::string::npos) << written.error;
}
