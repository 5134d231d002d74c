#!/usr/bin/env bash
# What the packages need installed: the lists tools/install-deps installs
# are the ones tools/make-packages checks for, the .deb's list holds what
# dpkg-buildpackage asks for (build-essential and debian/control's
# Build-Depends outside a cross build), and a kind whose packages are not
# all installed stops before anything is built, naming them and the
# install step that brings them.
#
#   package_needs_test.sh <scratch dir>
set -euo pipefail
work=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=checks.sh
source "$source_dir/tests/packaging/checks.sh"
# shellcheck source=../../tools/install-deps
source "$source_dir/tools/install-deps"
# shellcheck source=../../tools/make-packages
source "$source_dir/tools/make-packages"

rm -rf "$work"
mkdir -p "$work"
sorted() { printf '%s\n' "$@" | sort -u; }

expect_eq "tools/install-deps --packages against the deb's check" \
  "$(sorted "${build_packages[@]}" "${deb_packages[@]}")" "$(requirements deb | sort -u)"
expect_eq "tools/install-deps --zips against the zips' check" \
  "$(sorted "${build_packages[@]}" "${zip_packages[@]}" "${lean_zip_packages[@]}")" \
  "$(requirements zip | sort -u)"

# debian/control's Build-Depends as dpkg-buildpackage reads them for this
# machine: versions dropped, debhelper-compat provided by debhelper, what
# only a cross build needs left out.
build_depends=$(sed -n '/^Build-Depends:/,/^[^ ]/p' "$source_dir/debian/control" |
  sed -e 's/^Build-Depends://' -e '/^[^ ]/d' | tr ',' '\n' |
  grep -v '<cross>' | sed -e 's/[(<].*//' -e 's/ //g' -e '/^$/d' -e 's/^debhelper-compat$/debhelper/')
[[ -n $build_depends ]] || fail "no Build-Depends read from debian/control"
for package in build-essential $build_depends; do
  requirements deb | grep -qx -- "$package" ||
    fail "the deb's check lacks $package, which dpkg-buildpackage asks for"
done

# A missing package stops the run before anything is built: dpkg-query as
# if debhelper were not installed.
mkdir -p "$work/bin"
cat >"$work/bin/dpkg-query" <<'STANDIN'
#!/bin/sh
for last; do :; done
[ "$last" = debhelper ] && exit 1
printf 'install ok installed'
STANDIN
chmod +x "$work/bin/dpkg-query"
status=0
PATH=$work/bin:$PATH "$source_dir/tools/make-packages" "$work/packages" deb \
  >"$work/out.txt" 2>"$work/err.txt" || status=$?
expect_eq "exit status with debhelper missing" "$status" 2
expect_eq "what it says" "$(cat "$work/err.txt")" \
  "tools/make-packages: deb needs the Debian packages debhelper: run tools/install-deps --packages first"
[[ -e $work/packages/deb-build ]] && fail "a build was started with debhelper missing"

finish_checks "packages' needs"
