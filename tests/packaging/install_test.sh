#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed programs as
# a person would after installing the package: from their bin folder, with a
# home folder of their own, where an installed Quillory keeps its data.
#
# The layout and the version come from the build (see CMakeLists.txt beside
# this file), so that this test checks the build's own install rules.
set -euo pipefail

: "${CMAKE_COMMAND:?}" "${BUILD_DIR:?}" "${VERSION:?}" "${BINDIR:?}" "${RESOURCEDIR:?}" "${DATAROOTDIR:?}" "${MANDIR:?}" "${MODULEDIR:?}"

work=$(mktemp -d)
gui=
cleanup() {
    [ -n "$gui" ] && kill "$gui" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; } >&2
    done
    exit 1
}

prefix=$work/prefix
home=$work/home
app_folder=$home/Documents/QuilloryApp
resources=$prefix/$RESOURCEDIR
mkdir -p "$home"

"$CMAKE_COMMAND" --install "$BUILD_DIR" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install failed"

for file in "$BINDIR/quillory" "$BINDIR/quillory-cli" "$RESOURCEDIR/default_data.json" "$RESOURCEDIR/quillory-fonts.conf" \
    "$DATAROOTDIR/applications/quillory.desktop" "$DATAROOTDIR/metainfo/org.quillory.quillory.metainfo.xml" \
    "$DATAROOTDIR/icons/hicolor/scalable/apps/quillory.svg" "$DATAROOTDIR/icons/hicolor/48x48/apps/quillory.png" \
    "$MANDIR/man1/quillory.1.gz" "$MANDIR/man1/quillory-cli.1.gz" \
    "$DATAROOTDIR/bash-completion/completions/quillory-cli" \
    "$DATAROOTDIR/doc/quillory/copyright" "$DATAROOTDIR/doc/quillory/changelog.gz"; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
for program in "$BINDIR/quillory" "$BINDIR/quillory-cli" "$MODULEDIR/quillory-commands.so" \
    "$MODULEDIR/quillory-pdf.so" "$MODULEDIR/quillory-renderer.so"; do
    if ldd "$prefix/$program" | grep 'not found'; then fail "$program misses a library"; fi
done
# The programs load the page renderer, and quillory-cli its commands, from the modules only when needed.
if ldd "$prefix/$BINDIR/quillory" | grep -E 'libpango|libcairo'; then fail "quillory links the page renderer"; fi
if ldd "$prefix/$BINDIR/quillory-cli" | grep -E 'libicu|libzip|libpugixml'; then fail "quillory-cli links its commands"; fi

# --version needs no display: with a platform that does not exist, Qt would abort.
version=$(QT_QPA_PLATFORM=no-such-platform "$prefix/$BINDIR/quillory" --version) ||
    fail "quillory --version failed"
[ "$version" = "quillory $VERSION" ] || fail "quillory --version said '$version'"
version=$("$prefix/$BINDIR/quillory-cli" --version) || fail "quillory-cli --version failed"
[ "$version" = "quillory-cli $VERSION" ] || fail "quillory-cli --version said '$version'"

# Starts the installed GUI on Qt's offscreen platform, waits until `condition`
# holds (a bound, not a measurement: it fails only a run that never gets
# there), then stops the program, which must still be running by then.
run_gui_until() {
    local condition=$1 log=$2 tries=0
    HOME=$home QT_QPA_PLATFORM=offscreen "$prefix/$BINDIR/quillory" >"$work/$log" 2>&1 &
    gui=$!
    until eval "$condition"; do
        kill -0 "$gui" 2>/dev/null || fail "quillory ended before: $condition"
        ((++tries <= 600)) || fail "quillory did not get to: $condition"
        sleep 0.1
    done
    kill "$gui" 2>/dev/null || fail "quillory ended right after: $condition"
    local status=0
    wait "$gui" || status=$?
    gui=
    [ "$status" -eq 143 ] || fail "quillory ended with status $status instead of being stopped"
}

# First start: packaged mode makes the app folder; the shipped data is only read.
run_gui_until '[ -d "$app_folder" ]' first_start.log
[ ! -e "$app_folder/data.json" ] || fail "the first start wrote data.json"
[ ! -e "$resources/data.json" ] || fail "the first start mirrored a data.json that does not exist"

# A later start mirrors the user's data.json into the installed resource folder:
# the program found its shipped files where the install rules put them.
printf '[{"title": "Mine", "content": []}]' >"$app_folder/data.json"
run_gui_until 'cmp -s "$app_folder/data.json" "$resources/data.json"' second_start.log

# The installed command works on the installed data and writes where the GUI would.
"$prefix/$BINDIR/quillory-cli" check "$resources/default_data.json" >"$work/check.log" 2>&1 ||
    fail "quillory-cli check found problems in the shipped data"
"$prefix/$BINDIR/quillory-cli" build "$resources/default_data.json" -o "$app_folder/x.docx" >"$work/build.log" 2>&1 ||
    fail "quillory-cli build failed"
[ "$(head -c 2 "$app_folder/x.docx")" = PK ] || fail "quillory-cli build wrote no .docx package"
# A PDF comes from the module the program loads from where the install put it.
"$prefix/$BINDIR/quillory-cli" build "$resources/default_data.json" -o "$app_folder/x.pdf" >"$work/pdf.log" 2>&1 ||
    fail "quillory-cli build of a PDF failed: $(cat "$work/pdf.log")"
[ "$(head -c 5 "$app_folder/x.pdf")" = %PDF- ] || fail "quillory-cli build wrote no PDF"
# ...setting it in the fonts of the font configuration installed with it, and nothing else.
# (strace tells which files it opened; scripts/setup.sh test installs it.)
command -v strace >/dev/null || fail "strace is not installed"
strace_log=$work/fonts.log
strace -f -e trace=openat -o "$strace_log" "$prefix/$BINDIR/quillory-cli" build --design modern \
    "$resources/default_data.json" -o "$app_folder/y.pdf" >/dev/null 2>&1 || fail "the Modern PDF failed"
grep -q "$RESOURCEDIR/quillory-fonts.conf" "$strace_log" || fail "the installed font configuration was not read"
if grep -q '"/etc/fonts/fonts.conf"' "$strace_log"; then fail "the system's font configuration was read as well"; fi

echo "installed into $prefix: packaged mode, data in $app_folder"
