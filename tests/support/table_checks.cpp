/*
 * Checks the global school and runner tables for the tests. tables_digest hashes each table's raw
 * bytes and the next serial id, multiplies each term by a different odd factor and xors them, so
 * two runs can be compared for equal state. limits_broken walks every university and high-school
 * slot, the race histories and the player's schools, and returns at most ten failure texts.
 */
#include "support/table_checks.h"

#include <functional>
#include <map>
#include <set>
#include <string_view>

#include "core/cp932.h"
#include "core/game_state.h"

namespace {

// Hashes all n raw bytes, padding included, as one string_view.
size_t digest(const void* p, size_t n) { return std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(p), n)); }

template <size_t N>
bool name_ok(const char (&name)[N]) {
  // The length stops at N when no terminator comes; a name passes with at most 12 by
  // cp932_strnlen's count and valid cp932.
  const size_t len = cp932_strnlen(name, N);
  return len <= 12 && cp932_valid(std::string_view(name, len));
}

// The first ability outside its limits, as "name value"; empty when all are within them.
template <typename Runner>
std::string abilities_broken(const Runner& r) {
  const std::pair<const char*, int32_t> abilities[] = {
      {"recovery", r.recovery},   {"stability", r.stability},           {"toughness", r.toughness},
      {"charisma", r.charisma},   {"wind_tolerance", r.wind_tolerance}, {"heat_tolerance", r.heat_tolerance},
      {"cold_tolerance", r.cold_tolerance}, {"uphill", r.uphill},       {"downhill", r.downhill},
      {"solo", r.solo}};
  // Checks go in list order and stop at the first failure, so a runner with two bad abilities
  // reports only the earlier; condition, fatigue and injury follow.
  for (const auto& [name, v] : abilities)
    if (v < 1 || v > 99) return std::string(name) + " " + std::to_string(v);
  if (r.condition < 1 || r.condition > 100) return "condition " + std::to_string(r.condition);
  // A race adds its fatigue without a cap (a runner near 100 can leave a relay well above it) and the
  // turns bring it down again; the three digits the screens show are the bound.
  if (r.fatigue < 0 || r.fatigue > 999) return "fatigue " + std::to_string(r.fatigue);
  // Injury passes only as 0 or 1.
  if (r.injury != 0 && r.injury != 1) return "injury " + std::to_string(r.injury);
  return {};
}

}  // namespace

size_t tables_digest() {
  return digest(univ_runner_table, sizeof univ_runner_table) ^ digest(koukou_runner_table, sizeof koukou_runner_table) * 3 ^
         digest(univ_runner_koukou_career, sizeof univ_runner_koukou_career) * 5 ^ digest(univ_table, sizeof univ_table) * 7 ^
         digest(koukou_school_table, sizeof koukou_school_table) * 11 ^ static_cast<size_t>(serial_id_next) * 13;
}

// Every record within its limits: the failures, at most a few of them.
std::vector<std::string> limits_broken() {
  std::vector<std::string> out;
  auto fail = [&out](const std::string& what) {
    if (out.size() < 10) out.push_back(what);
  };
  std::map<std::pair<int, int>, int> per_univ, per_koukou;
  std::set<int32_t> serials;
  for (int s = 0; s < univ_runner_count; ++s) {
    const univ_runner& r = univ_runner_table[s];
    const std::string at = "university slot " + std::to_string(s);
    if (r.grade < 1 || r.grade > 4 || r.univ < 0 || r.univ >= univ_count) fail(at + " grade/university");
    // Counts runners per (university, grade) pair; every pair later needs exactly 10.
    ++per_univ[{r.univ, r.grade}];
    // Each serial id must appear once and lie in 0 .. serial_id_next - 1; a duplicate fails on its
    // second slot.
    if (!serials.insert(r.serial_id).second || r.serial_id < 0 || r.serial_id >= serial_id_next) fail(at + " serial id");
    if (!name_ok(r.name)) fail(at + " name");
    std::string broken = abilities_broken(r);
    // nebari and spurt exist on university runners only and are checked only when the shared
    // abilities pass, keeping one ability message per slot.
    if (broken.empty() && (r.nebari < 1 || r.nebari > 99)) broken = "nebari " + std::to_string(r.nebari);
    if (broken.empty() && (r.spurt < 1 || r.spurt > 99)) broken = "spurt " + std::to_string(r.spurt);
    if (!broken.empty()) fail(at + " abilities: " + broken);
    if (univ_runner_growth_pattern[s] < 0 || univ_runner_growth_pattern[s] > 19) fail(at + " growth pattern");
    for (int g = 0; g < 4; ++g)
      for (int32_t entry : {r.ekiden01_section[g], r.ekiden10_section[g], r.ekiden11_section[g]})
        if (entry < -1 || entry >= max_sections) fail(at + " relay entry " + std::to_string(entry));
    const koukou_runner& c = univ_runner_koukou_career[s];
    // -1 marks no high-school career; any other school must be in range together with the runner
    // id.
    if (c.koukou != -1 && (c.koukou < 0 || c.koukou >= koukou_count || c.id < 0 || c.id >= koukou_runner_count))
      fail(at + " career");
  }
  for (int u = 0; u < univ_count; ++u)
    for (const univ_race_history& h : univ_table[u].race_history)
      for (int32_t place : h.place)
        if (place < -1 || place >= univ_count) fail("university " + std::to_string(u) + " race place " + std::to_string(place));
  if (my_univ < 0 || my_univ >= univ_count || my_koukou < 0 || my_koukou >= koukou_count) fail("the player's schools");
  for (const auto& [key, n] : per_univ)
    if (n != 10) fail("university " + std::to_string(key.first) + " grade " + std::to_string(key.second));
  for (int i = 0; i < koukou_runner_count; ++i) {
    const koukou_runner& r = koukou_runner_table[i];
    const std::string at = "high-school runner " + std::to_string(i);
    if (r.grade < 1 || r.grade > 3 || r.koukou < 0 || r.koukou >= koukou_count) fail(at + " grade/school");
    ++per_koukou[{r.koukou, r.grade}];
    // The id must equal the slot index.
    if (r.id != i) fail(at + " id");
    if (!name_ok(r.name)) fail(at + " name");
    if (const std::string broken = abilities_broken(r); !broken.empty()) fail(at + " abilities: " + broken);
  }
  for (const auto& [key, n] : per_koukou)
    if (n != 5) fail("high school " + std::to_string(key.first) + " grade " + std::to_string(key.second));
  // 160 (university, grade) pairs and three grades for every high school must all appear; a grade
  // with no runner makes a count fall short.
  if (per_univ.size() != 160 || per_koukou.size() != 3u * koukou_count) fail("schools without a grade");
  return out;
}

