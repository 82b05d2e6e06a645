#include "editors/structured_section_editor.h"

namespace quillory::editors {

StructuredSectionEditor::StructuredSectionEditor(EditorHost& host, data::SectionPtr) : QWidget(host.main_window(), Qt::Window) {}

}  // namespace quillory::editors
