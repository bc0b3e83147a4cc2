#!/usr/bin/env bash
# Prepares this Debian machine to cross-build the Windows modules and run them
# under Wine:
#   - installs the MinGW-w64 compilers, MinGW zlib and Wine (only what is missing);
#   - builds static Windows libpng, libjpeg and single-precision FFTW from
#     Debian's source packages, once, into a cache outside the source tree.
# Quick when everything is already there. Prints the libraries' prefix on standard
# output, and everything else on standard error.
#
#   SORVANE_WIN_DEPS   where the Windows libraries go
#                      (default: ~/.cache/sorvane/mingw-deps)
set -euo pipefail
exec 3>&1 1>&2

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
toolchain="$repo/cmake/mingw-w64-x86_64.cmake"
SORVANE_MINGW_TRIPLET=x86_64-w64-mingw32
prefix="${SORVANE_WIN_DEPS:-$HOME/.cache/sorvane/mingw-deps}"
# Bump when the recipe below changes, so that caches are rebuilt.
recipe_version=1
stamp="$prefix/.complete-$recipe_version"
fftw_stamp="$prefix/.complete-fftw-1"

packages=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 dpkg-dev cmake make)

as_root() {
    if [[ $EUID -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

apt_updated=0
apt_update_once() {
    if [[ $apt_updated -eq 0 ]]; then
        as_root apt-get update -q
        apt_updated=1
    fi
}

install_missing_packages() {
    local missing=() package
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    [[ ${#missing[@]} -eq 0 ]] && return
    echo "Installing ${missing[*]}"
    apt_update_once
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Adds deb-src twins of the machine's deb822 source lists, unless source lists
# are enabled already.
enable_source_lists() {
    local lists=/etc/apt/sources.list.d
    local ours="$lists/sorvane-deb-src.sources"
    if grep -qsE '^(Types:.*deb-src|deb-src )' "$lists"/*.sources "$lists"/*.list /etc/apt/sources.list; then
        return
    fi
    echo "Enabling Debian source lists in $ours"
    sed -E 's/^Types:.*/Types: deb-src/' "$lists"/*.sources | as_root tee "$ours" >/dev/null
    apt_updated=0
    apt_update_once
}

fetch_source() { # source package -> prints the unpacked source folder
    local version
    # Newest first: a mirror can lack the latest upload (as with security
    # updates), so fall back to the previous versions it lists.
    for version in $(apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -rV); do
        if (cd "$work" && apt-get source -qq "$1=$version" >&2); then
            find "$work" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -n1
            return
        fi
    done
    echo "Cannot fetch the source package $1" >&2
    return 1
}

configure_and_install() { # source folder, build folder, cmake options...
    local src="$1" build="$2"
    shift 2
    cmake -S "$src" -B "$build" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        "$@" >/dev/null
    cmake --build "$build" -j"$(nproc)" >/dev/null
    cmake --install "$build" >/dev/null
}

build_libjpeg() {
    local src
    src="$(fetch_source libjpeg-turbo)"
    configure_and_install "$src" "$work/build-jpeg" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
        -DWITH_SIMD=OFF -DWITH_JPEG8=OFF
    # JUCE's loader defines JPEG_INTERNALS and so includes jpegint.h.
    install -m 644 "$src/jpegint.h" "$prefix/include/"
    # The Windows jconfig.h skips its boolean typedef when the Windows headers
    # came first, which leaves JUCE's jpeg wrapper namespace without one.
    sed -i -E 's/^(#ifndef __RPCNDR_H__).*/#if 1 \/* boolean always declared here *\//' \
        "$prefix/include/jconfig.h"
    grep -q 'typedef unsigned char boolean;' "$prefix/include/jconfig.h"
}

# FFTW's SIMD kernels are chosen at run time, so the library runs on any x86-64
# processor. GCC cannot align the stack for 32-byte vectors on Windows, so the
# assembler turns the aligned vector moves of spilled AVX registers into
# unaligned ones.
build_fftw() {
    local src
    src="$(fetch_source fftw3)"
    (
        cd "$src"
        ./configure --host="$SORVANE_MINGW_TRIPLET" --prefix="$prefix" \
            CC="$SORVANE_MINGW_TRIPLET-gcc-posix" CFLAGS="-O3 -Wa,-muse-unaligned-vector-move" \
            --enable-float --enable-sse2 --enable-avx --enable-avx2 --with-our-malloc \
            --enable-static --disable-shared --disable-fortran --disable-doc >/dev/null
        make -j"$(nproc)" >/dev/null
        make install >/dev/null
    )
}

build_libpng() {
    local src
    src="$(fetch_source libpng1.6)"
    configure_and_install "$src" "$work/build-png" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DZLIB_USE_STATIC_LIBS=ON
}

install_missing_packages

make_work_folder() {
    if [[ -z "${work:-}" ]]; then
        work="$(mktemp -d)"
        trap 'rm -rf "$work"' EXIT
    fi
}

if [[ ! -f "$stamp" ]]; then
    enable_source_lists
    rm -rf "$prefix"
    mkdir -p "$prefix"
    make_work_folder
    echo "Building static Windows libjpeg and libpng into $prefix"
    build_libjpeg
    build_libpng
    touch "$stamp"
fi

# Added to a cache of the libraries above, with a stamp of its own.
if [[ ! -f "$fftw_stamp" ]]; then
    enable_source_lists
    make_work_folder
    echo "Building static Windows FFTW (single precision) into $prefix"
    build_fftw
    touch "$fftw_stamp"
fi

echo "$prefix" >&3
