#pragma once

#include <QString>
#include <string>

#include "data/master_resume.h"
#include "json/value.h"
#include "selection/selection_state.h"

class QWidget;

namespace quillory::app {

// What the Match window needs of the main window, and nothing more.
class MatchHost {
public:
    virtual ~MatchHost() = default;

    // The window the Match window belongs to.
    virtual QWidget* match_owner() = 0;
    // The résumé as it is now.
    virtual const data::MasterResume& current_resume() = 0;
    // The panel's flags: reading one says whether its item is ticked, setting one ticks it.
    virtual selection::SelectionState& item_flags() = 0;
    // Adds `text` to the first Core Competencies section (made after the last
    // section when there is none) and saves the document. False when it was
    // not saved; the user has been told why.
    virtual bool add_competency(const std::string& text) = 0;
    // A line in the main window's status line.
    virtual void show_status(const QString& text) = 0;
};

}  // namespace quillory::app
