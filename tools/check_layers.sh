#!/usr/bin/env bash
# Checks the layer rules of the map of the code (docs/ARCHITECTURE.md, "Layers and folders") from
# the #include lines of every file under src/; no build is needed. Prints each include that breaks
# a rule, naming the file, the line and the include, and exits 1 when there is one. The rules, the
# same list as the map's:
#   core      includes only core;
#   platform  includes only platform, and of core only core/cp932.h and core/binfile.h;
#   the services of shell (every file of src/shell/ but the top: main_loop, menu, startup and
#             game_screens.h) include of the feature folders only a *_state.h (the saved globals),
#             season/calendar.h and world/spurt_nebari.h, and never shell/game_screens.h;
#   the top   (main_loop, menu, startup) includes nothing of the feature folders, which it reaches
#             through shell/game_screens.h, but season/runner_chronicles.h in main_loop.cpp;
#   only the top and src/main.cpp include shell/main_loop.h, shell/menu.h and shell/startup.h;
#   the turn driver (src/season/season_turn.cpp) and season/turn_calls.h include of the feature
#             folders only season, and never shell/game_screens.h;
#   every include of the game is written in quotes from src/ and names a file there: an
#             #include <...> naming a file under src/ breaks this rule and is held to the rules
#             above as well (any other #include <...> is a system header and is not read);
#   every header opens with a comment saying what it is.
# The feature folders are every folder of src/ but core, platform and shell. The other includes
# the map describes (world, season, race, raceinfo, screens and the race families) are not checked.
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

quoted_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)"'
angle_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*<([^>]*)>'
checked=0
while IFS= read -r line; do
  file="${line%%:*}"
  rest="${line#*:}"
  at="${rest%%:*}"
  text="${rest#*:}"
  if [[ "$text" =~ $quoted_include ]]; then
    inc="${BASH_REMATCH[1]}"
    checked=$((checked + 1))
    where="$file:$at includes \"$inc\""
    if [ ! -f "src/$inc" ]; then
      fail "$where, which is not a file under src/ (includes are written from src/)"
      continue
    fi
  elif [[ "$text" =~ $angle_include ]]; then
    inc="${BASH_REMATCH[1]}"
    # A system header (<vector>, <SDL2/SDL.h>, <sys/stat.h>) names no file under src/.
    [ -f "src/$inc" ] || continue
    checked=$((checked + 1))
    where="$file:$at includes <$inc>"
    fail "$where: includes of the game are written in quotes from src/, not in angle brackets"
  else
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
    src/season/season_turn.cpp | src/season/turn_calls.h)
      if [[ "$inc" == shell/game_screens.h ]]; then
        fail "$where: the turn driver does not call the screens of the top"
      elif is_feature "$inc" && [[ "$inc" != season/* ]]; then
        fail "$where: the turn driver and season/turn_calls.h include of the feature folders only season; season/turn_calls.h declares what a turn calls of the others"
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
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' src --include='*.h' --include='*.cpp' | sort)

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
echo "check_layers: the $checked includes of the game and $headers headers under src/ keep the layers"
