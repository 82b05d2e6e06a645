#pragma once

#include <QtGlobal>
#include <QString>
#include <cstdio>

namespace quillory::testing {

// The offscreen platform warns, once per window, that it cannot pass size
// hints to a window manager, and that it cannot raise a window; that says
// nothing about our code. Other
// messages go to the handler that was there before.
inline void quiet_offscreen_warnings() {
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message.contains(QLatin1String("propagateSizeHints"))) return;
        if (message.contains(QLatin1String("does not support raise()"))) return;
        if (previous) previous(type, context, message);
        else std::fprintf(stderr, "%s\n", qPrintable(message));
    });
}

}  // namespace quillory::testing
