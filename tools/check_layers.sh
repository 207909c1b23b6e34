#!/usr/bin/env bash
# Checks the layer rules of the map of the code (docs/ARCHITECTURE.md) from the #include lines of
# every file under src/; no build is needed. Prints each include that breaks a rule, naming the
# file, the line and the include, and exits 1 when there is one.
#   core      includes only core;
#   platform  includes only platform, and of core only core/cp932.h and core/binfile.h;
#   the services of shell (every file of src/shell/ but the top: main_loop, menu, startup and
#             game_screens.h) include core, platform and shell, and of the other folders only a
#             *_state.h (the saved globals), season/calendar.h and world/spurt_nebari.h; never
#             shell/game_screens.h;
#   the top   (main_loop, menu, startup) reaches the feature folders only through
#             shell/game_screens.h, besides season/runner_chronicles.h in main_loop.cpp; nothing
#             outside it (src/main.cpp aside) includes shell/main_loop.h, shell/menu.h or
#             shell/startup.h, neither a service of shell nor a feature;
#   the turn driver (src/season/season_turn.cpp) includes of the feature folders only season;
#   every include is written from src/ and names a file there, and every header opens with a
#   comment saying what it is.
#   tools/check_layers.sh
set -euo pipefail
cd "$(dirname "$0")/.."

failures=0
fail() {
  echo "check_layers: $1" >&2
  failures=$((failures + 1))
}

# The feature folders: everything of src/ above core, platform and shell.
is_feature() {
  case "$1" in
    core/* | platform/* | shell/*) return 1 ;;
    *) return 0 ;;
  esac
}
# The top of the program within src/shell/.
is_top() {
  case "$1" in
    src/shell/main_loop.* | src/shell/menu.* | src/shell/startup.* | src/shell/game_screens.h) return 0 ;;
    *) return 1 ;;
  esac
}

checked=0
while IFS= read -r line; do
  file="${line%%:*}"
  rest="${line#*:}"
  at="${rest%%:*}"
  inc="${rest#*:}"
  inc="${inc#*\"}"
  inc="${inc%%\"*}"
  checked=$((checked + 1))
  where="$file:$at includes \"$inc\""

  if [ ! -f "src/$inc" ]; then
    fail "$where, which is not a file under src/ (includes are written from src/)"
    continue
  fi

  case "$file" in
    src/core/*)
      [[ "$inc" == core/* ]] || fail "$where: core includes only core"
      ;;
    src/platform/*)
      case "$inc" in
        platform/* | core/cp932.h | core/binfile.h) ;;
        *) fail "$where: platform includes only platform, core/cp932.h and core/binfile.h" ;;
      esac
      ;;
    src/shell/*)
      if ! is_top "$file"; then
        case "$inc" in
          shell/main_loop.h | shell/menu.h | shell/startup.h) ;;  # below, as for every file
          shell/game_screens.h) fail "$where: a service of shell does not call the screens of the top" ;;
          core/* | platform/* | shell/* | */*_state.h | season/calendar.h | world/spurt_nebari.h) ;;
          *) fail "$where: a service of shell includes of the feature folders only a *_state.h, season/calendar.h and world/spurt_nebari.h" ;;
        esac
      elif is_feature "$inc" && ! [[ "$file" == src/shell/game_screens.h ]] &&
        ! [[ "$file" == src/shell/main_loop.cpp && "$inc" == season/runner_chronicles.h ]]; then
        fail "$where: the top reaches the feature folders through shell/game_screens.h"
      fi
      ;;
    src/season/season_turn.cpp)
      if is_feature "$inc" && [[ "$inc" != season/* ]]; then
        fail "$where: the turn driver reaches the other folders through season/turn_calls.h"
      fi
      ;;
  esac
  case "$inc" in
    shell/main_loop.h | shell/menu.h | shell/startup.h)
      case "$file" in
        src/shell/main_loop.* | src/shell/menu.* | src/shell/startup.* | src/main.cpp) ;;
        *) fail "$where: only the top (main loop, MENU, start-up) includes its headers; no service of shell and no feature does" ;;
      esac
      ;;
  esac
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src --include='*.h' --include='*.cpp' | sort)

headers=0
while IFS= read -r header; do
  headers=$((headers + 1))
  first="$(head -n 1 "$header")"
  [[ "$first" == //* ]] || fail "$header: a header opens with a comment saying what it is"
done < <(find src -name '*.h' | sort)

if [ "$checked" = 0 ]; then
  fail "no #include line found under src/"
fi
if [ "$failures" != 0 ]; then
  echo "check_layers: $failures of the layer rules of docs/ARCHITECTURE.md broken" >&2
  exit 1
fi
echo "check_layers: the $checked includes and $headers headers under src/ keep the layers"
