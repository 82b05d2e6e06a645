#pragma once

#include <QFrame>

namespace quillory::app {

// The bar above the sections while the data is the shipped sample: it tells
// a new user so and offers the two ways to make the résumé theirs, an
// import and a start from empty sections. It says what was asked; the main
// window does it.
class SampleBar : public QFrame {
    Q_OBJECT
public:
    explicit SampleBar(QWidget* parent = nullptr);

signals:
    void import_requested();
    void start_empty_requested();
    void close_requested();
};

}  // namespace quillory::app
