#!/usr/bin/env bash
# Installs with apt-get whatever the builds and the tests need and is missing,
# on any Debian release: package names that differ between releases (clang's
# runtime libraries) are chosen from the clang that is installed. Extra package
# names may be given as arguments; NAME:i386 names a 32-bit library.
set -euo pipefail

# The 64-bit builds and tests, clang for the fuzz targets, the benchmarks, and
# Debian's multilib g++ for the 32-bit (i386) builds. The GUI kit draws PNG
# bitmaps and text through FreeType with faces found by fontconfig (DejaVu).
packages=(cmake ninja-build g++ g++-multilib clang libgtest-dev libgmock-dev libbenchmark-dev
          libpng-dev zlib1g-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core ccache)
# What the 32-bit builds link, from the i386 architecture of the same release.
packages+=(libgtest-dev:i386 libgmock-dev:i386 libpng-dev:i386 zlib1g-dev:i386
           libfreetype-dev:i386 libfontconfig-dev:i386)
# The editor window: Xlib with MIT-SHM (libXext), for both builds; the display
# tests' virtual X server, screenshots (ImageMagick's import), xdpyinfo and
# XTest to drive the pointer and keys.
packages+=(libx11-dev libxext-dev libx11-dev:i386 libxext-dev:i386
           xvfb imagemagick x11-utils libxtst-dev xdotool)
packages+=("$@")

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive

lists_updated=false
update_lists() {
  if ! $lists_updated; then
    "${as_root[@]}" apt-get update -q
    lists_updated=true
  fi
}

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'ok installed'
}

# True when apt knows a package of this name (names differ between releases).
known() {
  apt-cache show "$1" 2>/dev/null | grep -q '^Package:'
}

install_missing() {
  local missing=() package
  for package in "$@"; do
    installed "$package" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  update_lists
  "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# i386 libraries need the architecture added to dpkg, and the package lists
# read again once it is.
for package in "${packages[@]}"; do
  if [[ $package == *:i386 ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${as_root[@]}" dpkg --add-architecture i386
    lists_updated=false
    update_lists
    break
  fi
done

install_missing "${packages[@]}"

# clang's libFuzzer and sanitizer runtimes: a libFuzzer program must link.
fuzzer_links() {
  local folder status
  folder=$(mktemp -d)
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) {\n'\
'  return 0;\n}\n' >"$folder/probe.cpp"
  status=0
  clang++ -fsanitize=fuzzer,address,undefined "$folder/probe.cpp" -o "$folder/probe" \
      >/dev/null 2>&1 || status=$?
  rm -rf "$folder"
  return $status
}

if ! fuzzer_links; then
  # They come with the package of the installed clang's major version:
  # libclang-rt-N-dev from clang 14 on, libclang-common-N-dev before.
  major=$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
  update_lists
  runtime=""
  for candidate in "libclang-rt-$major-dev" "libclang-common-$major-dev" libclang-rt-dev; do
    if known "$candidate"; then
      runtime=$candidate
      break
    fi
  done
  if [ -z "$runtime" ]; then
    echo "No package with the libFuzzer runtime of clang $major was found." >&2
    exit 1
  fi
  install_missing "$runtime"
  if ! fuzzer_links; then
    echo "clang $major cannot link a libFuzzer program although $runtime is installed." >&2
    exit 1
  fi
fi
