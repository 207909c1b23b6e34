// The change history: the notes of every release of the game, rewritten at every start into
// "data/henkourireki.dat" as dated log records, newest version first.
#pragma once
#include <cstdint>
#include <span>

struct henkourireki_version {
  int minor;                          // version 0.minor
  std::span<const char* const> lines;  // UTF-8, at most 100 bytes of cp932 each
};

// The releases from 0.66 down to 0.01.
std::span<const henkourireki_version> henkourireki_versions();
// Writes "data/henkourireki.dat" whole (314 records). False when it could not be written.
bool henkourireki_write();
