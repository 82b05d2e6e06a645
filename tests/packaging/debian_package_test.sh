#!/usr/bin/env bash
# Builds the Debian package from this build folder, as `cpack` does for a
# release, and checks it the way Debian does: its control fields, its files and
# lintian, which must find no error and no warning.
set -euo pipefail

: "${CPACK_COMMAND:?}" "${BUILD_DIR:?}" "${VERSION:?}" "${RESOURCEDIR:?}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

"$CPACK_COMMAND" -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    fail "cpack failed"
    exit 1
}
deb=$work/quillory_${VERSION}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { fail "cpack wrote no $(basename "$deb")"; exit 1; }

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = quillory ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$VERSION" ] || fail "Version is '$(field Version)'"
[ "$(field Section)" = text ] || fail "Section is '$(field Section)'"
# The libraries come from dpkg-shlibdeps; the platform plugins are named by hand.
for dependency in libc6 libqt6widgets6 qt6-qpa-plugins fonts-liberation libpangocairo-1.0-0; do
    [[ ", $(field Depends)," == *", $dependency "* || ", $(field Depends)," == *", $dependency,"* ]] ||
        fail "Depends lacks $dependency: $(field Depends)"
done

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for file in ./usr/bin/quillory ./usr/bin/quillory-cli "./usr/$RESOURCEDIR/default_data.json" \
    ./usr/share/applications/quillory.desktop ./usr/share/man/man1/quillory-cli.1.gz; do
    grep -qxF -- "$file" <<<"$contents" || fail "the package lacks $file"
done

if ! lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1; then
    cat "$work/lintian.log" >&2
    fail "lintian found errors or warnings"
fi

[ "$failures" -eq 0 ] || exit 1
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, installed size $(field Installed-Size) KiB"
