#pragma once

#include <QComboBox>
#include <QString>
#include <QWidget>
#include <vector>

#include "selection/remembered_choices.h"

namespace quillory::app {

// The bottom bar's second line: the remembered résumés, newest first, with
// "Apply" and "Forget" for the one chosen in the list.
class RememberedBar : public QWidget {
    Q_OBJECT
public:
    explicit RememberedBar(QWidget* parent = nullptr);

    void set_entries(const std::vector<selection::RememberedChoices>& entries);
    QComboBox* list() const { return list_; }

signals:
    void apply_requested(const QString& name);
    void forget_requested(const QString& name);

private:
    QComboBox* list_;
    QWidget* apply_;
    QWidget* forget_;
};

}  // namespace quillory::app
