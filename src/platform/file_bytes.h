#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace quillory::platform {

// A whole file's bytes, read-only, for as long as the object (or a copy of it)
// lives: either a copy held in memory or memory that something else keeps
// valid, such as a read-only mapping of the file, released with the last copy.
class FileBytes {
public:
    FileBytes() = default;
    explicit FileBytes(std::string bytes) {
        // Held apart from the object, so that moving the object leaves the view valid.
        auto held = std::make_shared<const std::string>(std::move(bytes));
        view_ = *held;
        keeper_ = std::move(held);
    }
    // `bytes` stay valid for as long as `keeper` lives.
    FileBytes(std::string_view bytes, std::shared_ptr<const void> keeper)
        : keeper_(std::move(keeper)), view_(bytes) {}

    std::string_view view() const { return view_; }
    operator std::string_view() const { return view_; }

private:
    std::shared_ptr<const void> keeper_;
    std::string_view view_;
};

}  // namespace quillory::platform
