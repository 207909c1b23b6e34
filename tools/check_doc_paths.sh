#!/usr/bin/env bash
# Checks that the map of the code names only paths that exist: every word inside backticks in
# docs/ARCHITECTURE.md (or the file given) that starts with src/, tools/, tests/ or bench/ must be
# a file or folder of the repository; a word with * must match at least one. Prints each missing
# path and exits 1 when there is one, or when the document names no path at all.
#   tools/check_doc_paths.sh [DOCUMENT]
set -euo pipefail
cd "$(dirname "$0")/.."
doc="${1:-docs/ARCHITECTURE.md}"
if [ ! -f "$doc" ]; then
  echo "check_doc_paths: $doc is missing" >&2
  exit 1
fi

# The backticked spans of the document (a span may wrap onto the next line; fence lines of code
# blocks are left out, so their triple backticks do not pair with inline ones), split into words.
words="$(sed '/^[[:space:]]*```/d' "$doc" | tr '\n' ' ' | grep -o '`[^`]*`' | tr -d '`' |
  tr -s ' \t' '\n\n' | grep -E '^(src|tools|tests|bench)/' | sort -u || true)"

checked=0
missing=0
while IFS= read -r path; do
  [ -n "$path" ] || continue
  checked=$((checked + 1))
  if [[ "$path" == *'*'* ]]; then
    compgen -G "$path" >/dev/null && continue
  elif [ -e "$path" ]; then
    continue
  fi
  echo "check_doc_paths: $doc names $path, which does not exist" >&2
  missing=$((missing + 1))
done <<<"$words"

if [ "$checked" = 0 ]; then
  echo "check_doc_paths: $doc names no src/, tools/, tests/ or bench/ path" >&2
  exit 1
fi
if [ "$missing" != 0 ]; then
  echo "check_doc_paths: $missing of the $checked paths in $doc do not exist" >&2
  exit 1
fi
echo "check_doc_paths: the $checked paths in $doc exist"
