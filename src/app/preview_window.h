#pragma once

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>

#include "render/pages.h"
#include "resume/look.h"
#include "resume/selected_section.h"

namespace quillory::app {

class PageStack;

// The résumé's pages as they will print, one below the other, at screen
// resolution and a chosen zoom. It shows whatever `source` gives: the
// sections the main window would hand to Generate, in the design and on the
// paper `look` gives, both asked for again at each refresh. Its "Design" and
// "Paper" choices show that look and hand a new one to `change_look`, which
// changes the document; the window follows at its next refresh.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    using Source = std::function<resume::SelectedSections()>;
    using LookSource = std::function<resume::DocumentChoice()>;
    using LookChange = std::function<void(const resume::DocumentChoice&)>;

    PreviewWindow(QWidget* owner, Source source, LookSource look, LookChange change_look);

    // Lays the pages out again once the events in hand are done: any number
    // of requests before then make one refresh.
    void request_refresh();
    // Lays the pages out now.
    void refresh();
    bool refresh_pending() const { return refresh_timer_.isActive(); }

    // Zoom in percent of the pages' real size.
    int zoom() const { return zoom_; }
    void set_zoom(int percent);
    void zoom_in();
    void zoom_out();

    // "Copy as Text": the résumé as plain text on the clipboard, for an
    // application portal's text box; the window says so.
    void copy_as_text();

    const render::Pages& pages() const { return pages_; }
    // Page `index` as the window shows it at the current zoom.
    QImage page_image(std::size_t index);
    double pixels_per_point() const;

private:
    void show_zoom();
    void show_look(const resume::DocumentChoice& choice);
    void look_chosen();

    Source source_;
    LookSource look_;
    LookChange change_look_;
    render::Pages pages_;
    int zoom_ = 100;
    QTimer refresh_timer_;
    QScrollArea* scroll_area_;
    PageStack* stack_;
    QLabel* zoom_label_;
    QLabel* page_count_;
    QPushButton* zoom_out_;
    QPushButton* zoom_in_;
    QComboBox* design_;
    QComboBox* paper_;
    QLabel* copied_;
};

// The widget inside the preview's scroll area: draws the pages it is shown,
// each drawn into an image the first time it comes into view and kept until
// the pages or the zoom change.
class PageStack : public QWidget {
    Q_OBJECT
public:
    explicit PageStack(PreviewWindow* preview);

    // Forgets the drawn pages and takes the size of the current ones.
    void reset();
    QImage page_image(std::size_t index);
    QRect page_rect(std::size_t index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PreviewWindow* preview_;
    std::map<std::size_t, QImage> drawn_;
};

}  // namespace quillory::app
