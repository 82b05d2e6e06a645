// The page renderer linked into the process, for the renderer module itself
// and for tests and benchmarks, which want no module to find.
#include "app/page_renderer.h"
#include "render/page_image.h"
#include "render/pdf.h"

namespace quillory::app {

const PageRenderer& linked_page_renderer() {
    static const PageRenderer renderer{
        [](const resume::SelectedSections& sections, const resume::DocumentChoice& choice) {
            return render::lay_out_pages(sections, choice);
        },
        render::draw_page_image,
        render::export_pdf,
    };
    return renderer;
}

const base::Result<const PageRenderer*>& page_renderer() {
    static const base::Result<const PageRenderer*> linked = &linked_page_renderer();
    return linked;
}

}  // namespace quillory::app
