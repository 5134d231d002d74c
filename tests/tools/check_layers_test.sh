#!/usr/bin/env bash
# tools/check-layers on small trees of its own: a tree whose includes all
# point down passes; each wrong arrow, a seam header over host code among
# them, is refused with its file named.
#
#   check_layers_test.sh <scratch dir>
set -euo pipefail
work=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
fail() {
  echo "check_layers_test.sh: $*" >&2
  exit 1
}

# tree NAME: a fresh tree at $work/NAME with the check and a sound set of files.
tree() {
  local root=$work/$1
  rm -rf "$root"
  mkdir -p "$root/tools" "$root/src/platform/common" "$root/src/data" "$root/src/report" \
    "$root/tests/fakes"
  cp "$source_dir/tools/check-layers" "$root/tools/"
  printf '#pragma once\n' >"$root/src/platform/seam.h"
  printf '#pragma once\n#include "platform/seam.h"\n' >"$root/src/platform/common/shared.h"
  printf '#include "platform/common/shared.h"\n' >"$root/src/platform/common/shared.cc"
  printf '#pragma once\n#include "platform/seam.h"\n' >"$root/src/data/reader.h"
  printf '#include "data/reader.h"\n' >"$root/src/data/reader.cc"
  printf '#include "data/reader.h"\n' >"$root/src/report/scan.cc"
  echo "$root"
}

# refused NAME WHAT: the check fails on tree NAME and names WHAT.
refused() {
  local out
  if out=$("$work/$1/tools/check-layers" 2>&1); then fail "$1: passed"; fi
  [[ $out == *"$2"* ]] || fail "$1: said '$out', not '$2'"
}

root=$(tree sound)
"$root/tools/check-layers" || fail "a sound tree is refused"

root=$(tree seam_over_host_code)
printf '#pragma once\n#include "platform/common/shared.h"\n' >"$root/src/platform/seam.h"
refused seam_over_host_code "src/platform/seam.h: includes platform/common/shared.h"

root=$(tree seam_with_code_beneath)
printf '#include "platform/seam.h"\n' >"$root/src/platform/common/seam.cc"
refused seam_with_code_beneath "src/platform/common/seam.cc: its header platform/seam.h"

root=$(tree upward)
printf '#pragma once\n#include "report/scan.h"\n' >"$root/src/data/reader.h"
refused upward "src/data/reader.h: includes report/scan.h (data may not include report)"

root=$(tree code_in_seams)
printf '\n' >"$root/src/platform/seam.cc"
refused code_in_seams "src/platform/seam.cc: src/platform holds only"

echo "check_layers_test.sh: 5 trees checked"
