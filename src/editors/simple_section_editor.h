#pragma once

#include <QWidget>

#include "data/value.h"
#include "editors/editor_host.h"

namespace quillory::editors {

class SimpleSectionEditor : public QWidget {
    Q_OBJECT
public:
    SimpleSectionEditor(EditorHost& host, data::SectionPtr section);
};

}  // namespace quillory::editors
