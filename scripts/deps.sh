#!/usr/bin/env bash
# Installs with apt-get what a command of ours needs and is missing:
#   deps.sh release [PACKAGE...]   what the release builds (64-bit and i386) need
#   deps.sh test [PACKAGE...]      that and what the test suite needs besides
#   deps.sh --print release|test   prints the packages it would install, and stops
# Extra package names may follow; NAME:i386 names a 32-bit library. Every answer
# comes from a command's own exit status, never from a pipeline, so no answer
# depends on how the commands of a pipe happen to end.
set -euo pipefail

usage() {
  echo "usage: deps.sh [--print] release|test [PACKAGE...]" >&2
  exit 2
}

print_only=false
if [ "${1:-}" = --print ]; then
  print_only=true
  shift
fi
[ $# -ge 1 ] || usage
set_name=$1
shift

# The release builds: the compiler with Debian's multilib g++ for the 32-bit
# (i386) builds, CMake and Ninja. The GUI kit draws PNG bitmaps, and text
# through FreeType with faces found by fontconfig (DejaVu); the editor window
# is an Xlib window with MIT-SHM (libXext). The i386 libraries come from the
# i386 architecture of the same release.
release=(cmake ninja-build g++ g++-multilib libpng-dev zlib1g-dev libfreetype-dev
         libfontconfig-dev fonts-dejavu-core libx11-dev libxext-dev
         libpng-dev:i386 zlib1g-dev:i386 libfreetype-dev:i386 libfontconfig-dev:i386
         libx11-dev:i386 libxext-dev:i386)
# The tests besides: clang for the sanitized build and the fuzz targets (its
# libFuzzer runtime is added below), GoogleTest in both architectures, the
# benchmarks' library, the compiler cache, clang-format for the layout check,
# and for the display tests a virtual X server, screenshots (ImageMagick's
# import), xdpyinfo and XTest to drive the pointer and keys.
tests=(clang clang-format libgtest-dev libgmock-dev libbenchmark-dev ccache libgtest-dev:i386
       libgmock-dev:i386 xvfb imagemagick x11-utils libxtst-dev xdotool)

case "$set_name" in
  release) packages=("${release[@]}") ;;
  test) packages=("${release[@]}" "${tests[@]}") ;;
  *) usage ;;
esac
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

# A name without an architecture means the machine's own (or a package for
# all architectures): a library of both architectures answers for each.
native=$(dpkg --print-architecture)
installed() {
  local name=$1 wanted=$native answers architecture status
  if [[ $name == *:* ]]; then
    wanted=${name##*:}
    name=${name%:*}
  fi
  answers=$(dpkg-query -W -f='${Architecture} ${Status}\n' "$name" 2>/dev/null) || return 1
  while read -r architecture status; do
    if [[ $architecture == "$wanted" || $architecture == all ]] &&
        [ "$status" = "install ok installed" ]; then
      return 0
    fi
  done <<<"$answers"
  return 1
}

i386_added() {
  local architectures
  architectures=$(dpkg --print-foreign-architectures)
  [[ $'\n'$architectures$'\n' == *$'\n'i386$'\n'* ]]
}

# clang's libFuzzer and sanitizer runtimes come with a package of the
# installed clang's major version: libclang-rt-N-dev from clang 14 on, the
# libclang-common-N-dev that clang itself depends on before.
clang_runtime() {
  local version major
  version=$(clang -dumpversion)
  major=${version%%.*}
  if [ "$major" -ge 14 ]; then
    echo "libclang-rt-$major-dev"
  else
    echo "libclang-common-$major-dev"
  fi
}

missing_of() {
  local package
  for package in "$@"; do
    installed "$package" || echo "$package"
  done
}

install_missing() {
  local missing
  mapfile -t missing < <(missing_of "$@")
  if $print_only; then
    [ ${#missing[@]} -eq 0 ] || printf '%s\n' "${missing[@]}"
    return 0
  fi
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  update_lists
  "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# i386 libraries need the architecture added to dpkg, and the package lists
# read again once it is.
wants_i386=false
for package in "${packages[@]}"; do
  [[ $package == *:i386 ]] && wants_i386=true
done
if $wants_i386 && ! i386_added; then
  if $print_only; then
    echo "(the i386 architecture)"
  else
    "${as_root[@]}" dpkg --add-architecture i386
    lists_updated=false
    update_lists
  fi
fi

# A libFuzzer program must link once the runtime is there.
fuzzer_links() {
  local folder status=0
  folder=$(mktemp -d)
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) {\n'\
'  return 0;\n}\n' >"$folder/probe.cpp"
  clang++ -fsanitize=fuzzer,address,undefined "$folder/probe.cpp" -o "$folder/probe" \
      >/dev/null 2>&1 || status=$?
  rm -rf "$folder"
  return $status
}

install_missing "${packages[@]}"
[ "$set_name" = test ] || exit 0
if ! command -v clang >/dev/null; then
  echo "(the libFuzzer runtime of the clang above)"
  exit 0
fi
runtime=$(clang_runtime)
install_missing "$runtime"
if ! $print_only && ! fuzzer_links; then
  echo "clang cannot link a libFuzzer program although $runtime is installed." >&2
  exit 1
fi
