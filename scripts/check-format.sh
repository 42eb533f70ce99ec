#!/usr/bin/env bash
# Fails, naming the file and line, when a C++ file of ours differs from the
# project's .clang-format. The tree is laid out by clang-format 14 (Debian
# 12's); other major versions lay some constructs out differently, so under
# them the check says it was left out instead of failing on every file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
expected_major=14
version=$(clang-format --version)
if ! [[ $version =~ version\ ([0-9]+)\. ]] || [ "${BASH_REMATCH[1]}" != "$expected_major" ]; then
  echo "Formatting not checked: the tree is laid out by clang-format $expected_major, not by $version."
  exit 0
fi
cd "$root"
find . \( -path './build*' -o -path './.git' \) -prune -o \( -name '*.cpp' -o -name '*.h' \) \
  -exec clang-format --dry-run --Werror {} +
echo "Every C++ file is laid out as .clang-format says."
