#include "editors/personal_info_editor.h"

namespace quillory::editors {

PersonalInfoEditor::PersonalInfoEditor(EditorHost& host, data::SectionPtr) : QWidget(host.main_window(), Qt::Window) {}

}  // namespace quillory::editors
