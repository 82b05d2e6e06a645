#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "editors/editor_host.h"
#include "ui/file_dialogs.h"

namespace quillory::app {

// Import…, Export… and Start Empty: the master résumé brought in from another
// format, taken out to one, or started afresh. Every change goes through the
// one document, so it is kept in the history and Undo takes it back; the
// window settings of the first section stay as they were.
class ResumeExchange {
public:
    using StatusLine = std::function<void(const QString&)>;

    ResumeExchange(editors::EditorHost& host, ui::FileDialogs& dialogs, StatusLine status);

    // Asks for a JSON Resume file or a LinkedIn data archive (told apart by
    // content), imports it, asks before it replaces the master résumé, and
    // shows the report. A file that cannot be imported is said so and
    // changes nothing.
    void import_resume();
    // Asks where to write the master résumé as a JSON Resume file, and writes it.
    void export_resume();
    // Replaces the master résumé with the standard sections, empty.
    void start_empty();

    // Whether the document is byte for byte the shipped sample: data.json is
    // a copy of it, or there is no data.json yet and the sample is shown.
    bool holds_shipped_sample();

private:
    // Replaces the records with `records`, keeping the window settings; whether it was written.
    bool replace_resume(const std::string& description, const data::MasterResume& records);

    editors::EditorHost& host_;
    ui::FileDialogs& dialogs_;
    StatusLine status_;
    // The shipped sample's bytes, read once: it does not change while the program runs.
    std::optional<std::optional<std::string>> shipped_;
};

}  // namespace quillory::app
