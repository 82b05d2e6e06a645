#pragma once

#include <QLineEdit>

namespace quillory::ui {

// A single-line field that asks for room for `characters` average characters
// and gives way down to `fewest` of them when its row is narrow, so that it
// never pushes the buttons beside it out of the window or under itself.
class SizedField : public QLineEdit {
public:
    SizedField(const QString& text, int characters, int fewest, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int characters_;
    int fewest_;
};

}  // namespace quillory::ui
