#pragma once

#include <QComboBox>

namespace quillory::ui {

// A drop-down list that asks for room for `characters` average characters of
// its entries and gives way down to `fewest` of them when its row is narrow;
// the open list still shows each entry whole.
class SizedList : public QComboBox {
public:
    SizedList(int characters, int fewest, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

private:
    int fewest_;
};

}  // namespace quillory::ui
