#include "editors/simple_section_editor.h"

namespace quillory::editors {

SimpleSectionEditor::SimpleSectionEditor(EditorHost& host, data::SectionPtr) : QWidget(host.main_window(), Qt::Window) {}

}  // namespace quillory::editors
