#!/usr/bin/env bash
# Installs what is missing, builds in Release into build/ and starts the editor: on the first
# sample level when no argument is given, else with the arguments given.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

kletko_install_missing "${KLETKO_PACKAGES[@]}"
kletko_build build -DCMAKE_BUILD_TYPE=Release

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: run it under a virtual one, e.g. xvfb-run -a scripts/run.sh" >&2
  exit 1
fi
if [ $# -eq 0 ]; then
  set -- samples/dungeon.mtx
fi
exec build/bin/kletkograf "$@"
