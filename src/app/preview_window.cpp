/*
 * Shows the résumé's laid-out pages in a scroll area with zoom, design, paper and copy controls.
 * PreviewWindow asks its sources for the sections and the look at each refresh, lays the pages out
 * through the page renderer and keeps them. PageStack sizes itself from those pages and the zoom,
 * then draws each page into an image the first time it is painted. Any change to the pages or the
 * zoom must be followed by PageStack::reset, which refresh and set_zoom both call.
 */
#include "app/preview_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "app/page_renderer.h"
#include "plaintext/plain_text.h"
#include "render/page_image.h"
#include "ui/widgets.h"

namespace quillory::app {

namespace {

// Zoom percents in ascending order. zoom_in and zoom_out step through them by binary search, and
// set_zoom clamps to the first and last.
constexpr std::array<int, 8> zoom_steps{50, 67, 75, 90, 100, 125, 150, 200};
constexpr int page_gap = 16;  // pixels around and between pages

}  // namespace

PreviewWindow::PreviewWindow(QWidget* owner, Source source, LookSource look, LookChange change_look)
    : source_(std::move(source)), look_(std::move(look)), change_look_(std::move(change_look)) {
    setObjectName(QStringLiteral("preview_window"));
    ui::make_owned_window(this, owner, QStringLiteral("Preview"), 900, 950);
    ui::close_on_escape(this);
    // A single-shot timer with no delay fires once control returns to the event loop, so requests
    // made while handling the same events merge into one refresh.
    refresh_timer_.setSingleShot(true);
    refresh_timer_.setInterval(0);
    connect(&refresh_timer_, &QTimer::timeout, this, [this] { refresh(); });

    auto* column = new QVBoxLayout(ui::window_body(this));
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    zoom_out_ = ui::add_button(row, QStringLiteral("Zoom Out"), "zoom_out_button");
    zoom_label_ = new QLabel;
    zoom_label_->setObjectName(QStringLiteral("zoom_label"));
    row->addWidget(zoom_label_);
    zoom_in_ = ui::add_button(row, QStringLiteral("Zoom In"), "zoom_in_button");
    row->addSpacing(16);
    // show_look sets each box's index from the enum's integer value, while look_chosen reads
    // all_designs or all_papers at that index. The two agree only while those lists hold the
    // values in enum order.
    const auto add_choice = [&](const QString& label_text, const char* name, const auto& values, auto name_of) {
        auto* label = new QLabel(label_text);
        row->addWidget(label);
        auto* box = new QComboBox;
        box->setObjectName(QString::fromLatin1(name));
        for (const auto value : values) box->addItem(ui::to_qstring(name_of(value)));
        ui::label_control(label, box);
        row->addWidget(box);
        // Only a choice the user makes changes the document; showing the current one does not.
        connect(box, &QComboBox::activated, this, [this] { look_chosen(); });
        return box;
    };
    design_ = add_choice(QStringLiteral("Design:"), "design_choice", resume::all_designs, resume::design_name);
    paper_ = add_choice(QStringLiteral("Paper:"), "paper_choice", resume::all_papers, resume::paper_name);
    row->addSpacing(16);
    connect(ui::add_button(row, QStringLiteral("Copy as Text"), "copy_text_button"), &QPushButton::clicked, this,
            [this] { copy_as_text(); });
    copied_ = new QLabel;
    copied_->setObjectName(QStringLiteral("copy_text_status"));
    row->addWidget(copied_);
    row->addStretch(1);
    page_count_ = new QLabel;
    page_count_->setObjectName(QStringLiteral("page_count"));
    row->addWidget(page_count_);
    connect(zoom_out_, &QPushButton::clicked, this, [this] { zoom_out(); });
    connect(zoom_in_, &QPushButton::clicked, this, [this] { zoom_in(); });
    connect(new QShortcut(QKeySequence::ZoomIn, this), &QShortcut::activated, this, [this] { zoom_in(); });
    connect(new QShortcut(QKeySequence::ZoomOut, this), &QShortcut::activated, this, [this] { zoom_out(); });

    scroll_area_ = new QScrollArea;
    scroll_area_->setObjectName(QStringLiteral("preview_pages"));
    scroll_area_->setAccessibleName(QStringLiteral("Pages"));
    scroll_area_->setAlignment(Qt::AlignHCenter);
    scroll_area_->setBackgroundRole(QPalette::Dark);
    scroll_area_->setFocusPolicy(Qt::StrongFocus);
    stack_ = new PageStack(this);
    scroll_area_->setWidget(stack_);
    column->addWidget(scroll_area_, 1);
    // The pages are what the window is for: the keys scroll them from the start.
    scroll_area_->setFocus();

    show_zoom();
    refresh();
}

void PreviewWindow::request_refresh() {
    // Calling start on an active timer would restart it; the check leaves a pending refresh as it
    // is.
    if (!refresh_timer_.isActive()) refresh_timer_.start();
}

void PreviewWindow::refresh() {
    // Stopped so that a refresh already pending does not repeat this one.
    refresh_timer_.stop();
    // What was copied is the résumé as it was: the note goes once it changes.
    copied_->clear();
    const resume::DocumentChoice look = look_();
    show_look(look);
    const auto& renderer = page_renderer();
    // With no renderer, the window shows no pages, and the count label says why.
    if (!renderer) {
        pages_ = {};
        page_count_->setText(QStringLiteral("No preview: ") + QString::fromStdString(renderer.error()));
        stack_->reset();
        return;
    }
    pages_ = (*renderer)->lay_out_pages(source_(), look);
    const std::size_t count = pages_.pages.size();
    // One page reads "1 page"; any other count, zero included, reads "N pages".
    page_count_->setText(count == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(count));
    stack_->reset();
}

void PreviewWindow::copy_as_text() {
    QGuiApplication::clipboard()->setText(ui::to_qstring(plaintext::plain_text(resume::outline_resume(source_()))));
    copied_->setText(QStringLiteral("Copied as plain text."));
}

void PreviewWindow::show_look(const resume::DocumentChoice& choice) {
    design_->setCurrentIndex(static_cast<int>(choice.design));
    paper_->setCurrentIndex(static_cast<int>(choice.paper));
}

void PreviewWindow::look_chosen() {
    const resume::DocumentChoice chosen{resume::all_designs.at(static_cast<std::size_t>(design_->currentIndex())),
                                        resume::all_papers.at(static_cast<std::size_t>(paper_->currentIndex()))};
    // Picking the item already shown changes nothing: change_look_ is not called and there is no
    // refresh.
    if (chosen == look_()) return;
    change_look_(chosen);
    // Shown at once, whatever the change made the main window do.
    refresh();
}

void PreviewWindow::set_zoom(int percent) {
    // The value is clamped, not snapped. set_zoom(80) keeps 80, from which zoom_in goes to 90 and
    // zoom_out to 75; set_zoom(300) gives 200.
    zoom_ = std::clamp(percent, zoom_steps.front(), zoom_steps.back());
    show_zoom();
    stack_->reset();
}

void PreviewWindow::zoom_in() {
    // upper_bound finds the first step above the current zoom: from 100 it gives 125, and at 200
    // it gives end, so nothing changes.
    const auto next = std::upper_bound(zoom_steps.begin(), zoom_steps.end(), zoom_);
    if (next != zoom_steps.end()) set_zoom(*next);
}

void PreviewWindow::zoom_out() {
    // lower_bound finds the first step not below the current zoom, and the step before it is the
    // next smaller one. From 100 it finds 100 and steps to 90; at 50 nothing changes.
    const auto smaller = std::lower_bound(zoom_steps.begin(), zoom_steps.end(), zoom_);
    if (smaller != zoom_steps.begin()) set_zoom(*std::prev(smaller));
}

void PreviewWindow::show_zoom() {
    zoom_label_->setText(QStringLiteral("%1%").arg(zoom_));
    zoom_out_->setEnabled(zoom_ > zoom_steps.front());
    zoom_in_->setEnabled(zoom_ < zoom_steps.back());
}

double PreviewWindow::pixels_per_point() const { return zoom_ / 100.0 * logicalDpiX() / 72.0; }

QImage PreviewWindow::page_image(std::size_t index) { return stack_->page_image(index); }

PageStack::PageStack(PreviewWindow* preview) : preview_(preview) { setObjectName(QStringLiteral("page_stack")); }

void PageStack::reset() {
    drawn_.clear();
    const double scale = preview_->pixels_per_point();
    const render::PageGeometry& page = preview_->pages().geometry;
    const int width = render::page_pixels(page.width, scale);
    const int height = render::page_pixels(page.height, scale);
    const int count = static_cast<int>(preview_->pages().pages.size());
    // The height holds every page with a gap above each and one below the last: two 1000-pixel
    // pages give 2 × 1016 + 16 = 2048.
    setFixedSize(width + 2 * page_gap, count * (height + page_gap) + page_gap);
    update();
}

QRect PageStack::page_rect(std::size_t index) const {
    const double scale = preview_->pixels_per_point();
    const render::PageGeometry& page = preview_->pages().geometry;
    const int width = render::page_pixels(page.width, scale);
    const int height = render::page_pixels(page.height, scale);
    // Page `index` starts below `index` pages and their gaps: with 1000-pixel pages, page 1's top
    // is 16 + 1016 = 1032.
    return {page_gap, page_gap + static_cast<int>(index) * (height + page_gap), width, height};
}

QImage PageStack::page_image(std::size_t index) {
    // Images drawn earlier are reused until reset clears them, so scrolling does not draw a page
    // again.
    if (const auto found = drawn_.find(index); found != drawn_.end()) return found->second;
    // Drawn at the screen's own pixel density, so text stays sharp on dense screens.
    const double ratio = devicePixelRatioF();
    const double scale = preview_->pixels_per_point() * ratio;
    const render::PageGeometry& page = preview_->pages().geometry;
    // Sized in device pixels. At a ratio of 2, a page about 800 logical pixels wide becomes about
    // 1600 image pixels, shown at 800 through the ratio set below.
    QImage image(render::page_pixels(page.width, scale), render::page_pixels(page.height, scale),
                 QImage::Format_ARGB32_Premultiplied);
    const auto& renderer = page_renderer();
    const bool drawn =
        renderer && (*renderer)->draw_page_image(preview_->pages(), index, scale, image.bits(), image.width(),
                                                 image.height(), static_cast<int>(image.bytesPerLine()));
    if (!drawn) image.fill(Qt::white);  // a page index past the end, or no renderer: nothing to show
    image.setDevicePixelRatio(ratio);
    drawn_.emplace(index, image);
    return image;
}

void PageStack::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    for (std::size_t index = 0; index < preview_->pages().pages.size(); ++index) {
        const QRect place = page_rect(index);
        // Only pages overlapping the area being repainted are drawn, so a long résumé draws just
        // the pages in view.
        if (!place.intersects(event->rect())) continue;
        // A shadow offset two pixels right and down is painted before the page, so only its edge
        // shows.
        painter.fillRect(place.translated(2, 2), palette().shadow());
        painter.drawImage(place.topLeft(), page_image(index));
    }
}

}  // namespace quillory::app
