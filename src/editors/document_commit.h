#pragma once

#include <QString>
#include <functional>
#include <string>

#include "document/document.h"
#include "editors/editor_host.h"

namespace quillory::editors {

// Commits through the host's document, as every Save does. When another
// program changed data.json since it was last read or written, asks "File
// Changed on Disk" first; No writes nothing. A failed write shows the error
// box `failure` followed by the reason. Whether the change was written.
bool commit_change(EditorHost& host, const std::string& description,
                   const std::function<void(document::Draft&)>& change, const QString& failure);
// The same for bytes written as they are (the raw editor's text, a reset, an undone version).
bool commit_bytes(EditorHost& host, const std::string& description, const document::Version& bytes,
                  const QString& failure, bool resolved_copy = false);

// Asks the Cancel question of a window that discards its changes, "Discard changes?".
bool confirm_discard(ui::Prompts& prompts);

// A section's title in a question: “Skills”.
QString quoted(const QString& title);

}  // namespace quillory::editors
