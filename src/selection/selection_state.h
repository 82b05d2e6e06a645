#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace quillory::selection {

// One shared yes/no choice: the check box that shows it, the label handlers
// and the section toggle all change the same object. At most one widget
// watches a flag, and is told of changes it did not make itself.
class Flag {
public:
    explicit Flag(bool value) : value_(value) {}
    bool get() const { return value_; }
    void set(bool value) {
        if (value_ == value) return;
        value_ = value;
        if (watcher_) watcher_(value);
    }
    void watch(std::function<void(bool)> watcher) { watcher_ = std::move(watcher); }

private:
    bool value_;
    std::function<void(bool)> watcher_;
};

using FlagPtr = std::shared_ptr<Flag>;

// (section title, key text) under which an item's flag is held.
using ItemKey = std::pair<std::string, std::string>;

// What the user has chosen for the next résumé. The maps are never emptied:
// a rebuild replaces the entries it registers again and leaves the rest.
struct SelectionState {
    std::map<std::string, FlagPtr> section_vars;
    std::map<ItemKey, FlagPtr> subsection_vars;
    std::string selected_objective;
};

}  // namespace quillory::selection
