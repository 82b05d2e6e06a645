# The Debian package: `cpack` in a build folder writes quillory_VERSION_ARCH.deb.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillory)
set(CPACK_PACKAGE_VENDOR "The Quillory developers")
set(CPACK_PACKAGE_CONTACT "The Quillory developers <developers@quillory.example>")
# The first line of the description is the project's own; the rest says what a
# person gets from the package.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION [[
Quillory keeps your whole résumé in one file: personal details, objectives,
education, experience, competencies, projects and any other section you add,
each with a small editor of its own. For each job application you tick the
sections and items that belong in it, and Quillory writes a formatted Word
document (.docx) whose e-mail addresses, phone numbers and web addresses are
links.

The package also brings quillory-cli, a command that checks and tidies the
data file and builds résumés from scripts.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Debian packages always live under /usr, whatever prefix this build folder installs to.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The libraries come from the binaries themselves; Qt's windowing plugins are
# loaded at run time, so nothing in the binaries names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The PDF pages are set in Arial's metric-compatible substitute; nothing in the
# binaries names a font either.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
if(QUILLORY_BUILD_GUI)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, qt6-qpa-plugins")
endif()
# Opening a written résumé and the data folder goes through the desktop's
# xdg-open; the fonts cover the scripts and emoji the PDF pages may hold.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-dejavu-core, fonts-symbola")

include(CPack)
