#include "app/font_warmup.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <fontconfig/fontconfig.h>

#include "app/widget_styles.h"

namespace quillory::app {

std::jthread read_font_configuration() {
    return std::jthread([] { FcInit(); });
}

std::jthread fill_font_database() {
    return std::jthread([] {
        QFontDatabase::families();
        // Finding the family settles its substitutes in the shared database;
        // the font itself is loaded again by the thread that draws with it.
        QFontMetrics(main_font(0)).height();
    });
}

}  // namespace quillory::app
