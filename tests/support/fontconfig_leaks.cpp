// For test programs that lay out text (with Pango, or Qt): fontconfig keeps its parsed
// configuration and the patterns of the fonts in use until the program ends,
// and frees them only in FcFini, which cannot run safely while Pango's font
// thread may still hold them. The leak checker of the sanitizer build is told
// to leave what fontconfig allocated alone; everything else is still checked.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
