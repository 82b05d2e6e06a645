// The desktop program's page renderer: the module in the module folder that
// the build settings place beside the program's own folder.
#include <QCoreApplication>

#include "app/page_renderer.h"
#include "platform/installation.h"

namespace quillory::app {

const base::Result<const PageRenderer*>& page_renderer() {
    static const base::Result<const PageRenderer*> renderer =
        page_renderer_from((std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) /
                            platform::module_folder / renderer_module_file)
                               .lexically_normal());
    return renderer;
}

}  // namespace quillory::app
