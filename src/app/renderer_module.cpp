// The module the desktop program loads for the preview and PDFs: the page
// renderer with Pango, Cairo and the libraries behind them. The program and
// the module are built together from the same sources against the same C++
// library, so the renderer's own types cross over as they are.
#include "app/page_renderer.h"

extern "C" __attribute__((visibility("default"))) const quillory::app::PageRenderer* quillory_page_renderer() {
    return &quillory::app::linked_page_renderer();
}
