#!/usr/bin/env bash
# Installs what Quillory needs from Debian's packages, builds it with the
# "default" preset, then launches the app (run), runs the whole test suite
# headless (test), or runs the benchmarks side by side (bench); or builds the
# Debian package with the "package" presets (package).
set -euo pipefail

mode=${1:-run}
case "$mode" in
    run | test | bench | package) ;;
    *)
        echo "usage: $0 [run|test|bench|package]" >&2
        exit 2
        ;;
esac

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

packages=(g++ cmake make pkg-config qt6-base-dev libgl-dev libicu-dev libstemmer-dev libzip-dev libpugixml-dev
          libcsv-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation fonts-dejavu-core
          libpango1.0-dev libcairo2-dev libfontconfig-dev fonts-symbola)
# Job-ad matching learns at build time how common each word is from these word
# lists; the built program carries what it needs of them.
packages+=(scowl hunspell-fr-classical hunspell-de-de hunspell-es hunspell-pt-pt
           mythes-fr mythes-de mythes-es mythes-pt-pt)
if [ "$mode" = test ] || [ "$mode" = bench ]; then
    # A real office suite opens the generated documents in the tests; poppler's
    # tools read the PDFs back.
    packages+=(libreoffice-writer-nogui pandoc poppler-utils)
fi
if [ "$mode" = test ] || [ "$mode" = package ]; then
    # dpkg-shlibdeps works out the package's dependencies.
    packages+=(dpkg-dev)
fi
if [ "$mode" = test ]; then
    # The desktop files, the icons and the package are checked with the tools distributions use;
    # exported JSON Resume files are checked against the format's schema; strace tells
    # which files the installed programs open.
    packages+=(desktop-file-utils appstream librsvg2-bin lintian python3-jsonschema strace)
    # The windows are checked as a screen reader sees them: on a virtual
    # display, through the accessibility bus.
    packages+=(xvfb dbus at-spi2-core python3 python3-dbus)
fi
if [ "$mode" = bench ]; then
    packages+=(python3 python3-docx hyperfine time)
    # The app's start is timed on a virtual display, by a helper built against Xlib.
    packages+=(xvfb libx11-dev)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing Debian packages: ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then
        as_root=()
    elif command -v sudo >/dev/null 2>&1; then
        as_root=(sudo)
    else
        echo "Quillory needs these Debian packages: ${missing[*]}" >&2
        echo "This user is not root and sudo is not available; ask an administrator to run:" >&2
        echo "    apt-get install ${missing[*]}" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update -q
    "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
if [ "$mode" = package ]; then
    CMAKE_BUILD_PARALLEL_LEVEL=$jobs cmake --workflow --preset package
    exit
fi
cmake --preset default
cmake --build --preset default --parallel "$jobs"

case "$mode" in
    run)
        exec ./build/default/bin/quillory
        ;;
    test)
        QT_QPA_PLATFORM=offscreen ctest --preset default --parallel "$jobs"
        ;;
    bench)
        cmake --preset release
        cmake --build --preset release --parallel "$jobs"
        exec bash bench/run_all.sh build/release
        ;;
esac
