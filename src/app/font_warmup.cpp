/*
 * Starts fontconfig's initialisation on a thread the caller must join.
 */
#include "app/font_warmup.h"

#include <fontconfig/fontconfig.h>

namespace quillory::app {

std::jthread read_font_configuration() {
    return std::jthread([] { FcInit(); });
}

}  // namespace quillory::app
