#pragma once

namespace quillory::editors {

// A window that edits a copy of part of the document: whether it holds
// changes that its Save would write and closing it would lose. While any
// window does, a change made to data.json outside is not reloaded over them.
class EditingWindow {
public:
    virtual ~EditingWindow() = default;
    virtual bool has_unsaved_changes() const = 0;
};

}  // namespace quillory::editors
