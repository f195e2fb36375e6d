#!/usr/bin/env bash
# Installs the build tree into a fresh prefix, as a user would with
# `cmake --install build --prefix DIR`, and checks what a desktop finds there:
# the two programs, their data, a valid menu entry naming the installed
# program, the icon; and that the installed programs read their data from the
# prefix, not from the source tree, and keep their home as the README says.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$prefix" "$home"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/mtvmaker bin/mtvmaker-gui bin/mtvmaker-wmf \
  share/mtvmaker/frame/frame share/mtvmaker/help/index.html share/mtvmaker/splash.png \
  share/mtvmaker/icons/mtvmaker-256.png share/applications/mtvmaker.desktop \
  share/icons/hicolor/48x48/apps/mtvmaker.png share/icons/hicolor/256x256/apps/mtvmaker.png; do
  [ -e "$prefix/$file" ] || fail "$file is not installed"
done

entry=$prefix/share/applications/mtvmaker.desktop
desktop-file-validate "$entry" || fail "the menu entry is not valid"
grep -qx "Exec=\"$prefix/bin/mtvmaker-gui\"" "$entry" || fail "the menu entry does not start $prefix/bin/mtvmaker-gui"
grep -qx "Icon=mtvmaker" "$entry" || fail "the menu entry has no icon"
grep -qx "Name=MTV电子相册制作" "$entry" || fail "the menu entry has not the program's name"

# Only what is in the prefix reaches a new home: a border list shortened
# there is the one the home gets.
list=$prefix/share/mtvmaker/frame/frame
head -n 1 "$list" >"$list.new" && mv "$list.new" "$list"
run() { env -u MTVMAKER_DATA -u MTVMAKER_HOME "$@"; }
shown=$(run "$prefix/bin/mtvmaker" borders list --home "$home")
[ "$(grep -c '"Position"' <<<"$shown")" = 1 ] || fail "the home's borders are not the installed ones: $shown"

# Without --home and MTVMAKER_HOME the home is the programs' own folder while
# it is writable; MTVMAKER_HOME moves it.
grep -q "\"Folder\": \"$prefix/bin/frame\"" <<<"$(run "$prefix/bin/mtvmaker" borders list)" ||
  fail "the home is not the programs' folder"
grep -q "\"Folder\": \"$home/elsewhere/frame\"" <<<"$(MTVMAKER_HOME=$home/elsewhere "$prefix/bin/mtvmaker" borders list)" ||
  fail "MTVMAKER_HOME does not move the home"

# The desktop program starts from the prefix and keeps running (until the
# time limit ends it) on a new home, which gets the shipped border library.
QT_QPA_PLATFORM=offscreen run "$prefix/bin/mtvmaker-gui" --help >/dev/null || fail "mtvmaker-gui --help fails"
status=0
QT_QPA_PLATFORM=offscreen run timeout 4 "$prefix/bin/mtvmaker-gui" --home "$home/gui" >/dev/null 2>&1 || status=$?
[ "$status" = 124 ] || fail "mtvmaker-gui ended on its own with $status instead of running"
[ -e "$home/gui/frame/frame" ] || fail "the desktop program's home has no border library"
echo "installed and checked in $prefix"
