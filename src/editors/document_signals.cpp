/*
 * Subscribes on construction and re-emits each document change as changed; the destructor
 * unsubscribes by the stored token.
 */
#include "editors/document_signals.h"

namespace quillory::editors {

DocumentSignals::DocumentSignals(document::Document& document, QObject* parent) : QObject(parent), document_(document) {
    token_ = document_.listen([this](const document::Change& change) { emit changed(change); });
}

DocumentSignals::~DocumentSignals() { document_.stop_listening(token_); }

}  // namespace quillory::editors
