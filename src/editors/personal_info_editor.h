#pragma once

#include <QWidget>

#include "data/value.h"
#include "editors/editor_host.h"

namespace quillory::editors {

class PersonalInfoEditor : public QWidget {
    Q_OBJECT
public:
    PersonalInfoEditor(EditorHost& host, data::SectionPtr section);
};

}  // namespace quillory::editors
