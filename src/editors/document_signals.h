#pragma once

#include <QObject>
#include <cstddef>

#include "document/document.h"

namespace quillory::editors {

// The document's notices as a Qt signal, so that a window connected to it
// stops hearing them when it goes.
class DocumentSignals : public QObject {
    Q_OBJECT
public:
    DocumentSignals(document::Document& document, QObject* parent = nullptr);
    ~DocumentSignals() override;

signals:
    // After every change: a commit from any window, or a reload.
    void changed(const quillory::document::Change& change);

private:
    document::Document& document_;
    std::size_t token_;
};

}  // namespace quillory::editors
