#!/bin/sh
# A gallery run leaves the user's own defaults as they were: every scene starts from a clean
# state, and that state must not be the user's.
#   leaves-user-defaults.sh GALLERY SCENE-FILTER
set -eu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
folder="$home/config/com.h5host.demo"
mkdir -p "$folder"
printf '[General]\nTJ_noticeId=7\nTJ_username=player42\n' >"$folder/defaults.ini"
cp "$folder/defaults.ini" "$home/before.ini"
XDG_CONFIG_HOME="$home/config" "$1" --out "$home/out" "$2"
if ! cmp -s "$home/before.ini" "$folder/defaults.ini"; then
  echo "the gallery changed the user's defaults:" >&2
  cat "$folder/defaults.ini" >&2
  exit 1
fi
