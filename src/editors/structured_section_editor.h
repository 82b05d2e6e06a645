#pragma once

#include <QWidget>

#include "data/value.h"
#include "editors/editor_host.h"

namespace quillory::editors {

class StructuredSectionEditor : public QWidget {
    Q_OBJECT
public:
    StructuredSectionEditor(EditorHost& host, data::SectionPtr section);
};

}  // namespace quillory::editors
