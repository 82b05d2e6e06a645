#pragma once

#include <QLayout>
#include <cstddef>
#include <vector>

namespace quillory::ui {

// A row of controls that carries on on a further line when the window is too
// narrow for all of them, so that a narrow window neither clips a button nor
// draws two on top of each other. Controls keep their preferred width where
// the line has room for it (a field gives way before a line breaks), and the order of the row is the reading and Tab
// order on every line.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 4);
    ~FlowLayout() override;
    FlowLayout(const FlowLayout&) = delete;
    FlowLayout& operator=(const FlowLayout&) = delete;

    // The controls added from here on keep to the right edge of their line,
    // as a stretch would push them in a row that fits.
    void start_right_group();

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items within `area` when `place` is set; returns the height they take.
    int arrange(const QRect& area, bool place) const;

    std::vector<QLayoutItem*> items_;
    std::size_t right_group_start_;
};

}  // namespace quillory::ui
