/*
 * Reads the six new-game input files and writes their contents into the school and runner tables.
 * Name parts come from fixed 13-byte records, each cut at its terminator. Fame and coaching power
 * come from parse_number_list, one optional value per line. Each loader fills a local and moves it
 * into `out` only after all its files succeed, so on failure `out` is unchanged and `message`
 * names the first path that failed.
 */
#include "world/world_inputs.h"

#include <algorithm>
#include <cstring>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "shell/name_lists.h"

namespace {

constexpr size_t max_value_file_bytes = size_t{4} << 20;
constexpr size_t runner_name_bytes = 12;  // of the 16-byte name field

std::string read_failed(const char* path) { return std::string(path) + "の読み込みに失敗"; }

// Fails when the file is missing or holds fewer than count*13 bytes (2000 records need 26000); any
// bytes after the last record are ignored.
bool load_parts(const char* path, int count, std::vector<std::string>& out, std::string& message) {
  const size_t need = static_cast<size_t>(count) * name_part_bytes;
  auto bytes = read_whole_file(path, size_t{1} << 20);
  if (!bytes || bytes->size() < need) {
    message = read_failed(path);
    return false;
  }
  std::vector<std::string> parts;
  parts.reserve(static_cast<size_t>(count));
  for (int r = 0; r < count; ++r) {
    const char* record = reinterpret_cast<const char*>(bytes->data()) + static_cast<size_t>(r) * name_part_bytes;
    size_t len = cp932_strnlen(record, name_part_bytes);
    if (len == name_part_bytes) {  // no terminator inside the record
      message = read_failed(path);
      return false;
    }
    parts.emplace_back(record, len);
  }
  out = std::move(parts);
  return true;
}

bool load_values(const char* path, int count, std::vector<std::optional<int32_t>>& out, std::string& message) {
  auto bytes = read_whole_file(path, max_value_file_bytes);
  if (!bytes) {
    message = read_failed(path);
    return false;
  }
  // Missing lines make the vector shorter; how many values arrived is not checked here.
  out = parse_number_list(*bytes, static_cast<size_t>(count));
  return true;
}

void apply(const std::vector<std::optional<int32_t>>& values, int count, int32_t& (*field)(int)) {
  // Stops at the shorter of the file and the table; a line without a number leaves that row's
  // field unchanged.
  for (size_t i = 0; i < values.size() && i < static_cast<size_t>(count); ++i)
    if (values[i]) field(static_cast<int>(i)) = *values[i];
}

}  // namespace

bool name_parts_load(name_parts& out, std::string& message) {
  name_parts parts;
  if (!load_parts("data/name/name_mae.dat", name_mae_count, parts.mae, message) ||
      !load_parts("data/name/name_ato.dat", name_ato_count, parts.ato, message))
    return false;
  out = std::move(parts);
  return true;
}

bool initial_values_load(initial_values& out, std::string& message) {
  initial_values v;
  if (!load_values("data/meisei/shokiti.txt", univ_count, v.univ_meisei, message) ||
      !load_values("data/ikuseiryoku/shokiti.txt", univ_count, v.univ_ikuseiryoku, message) ||
      !load_values("data/meisei/shokiti_koukou.txt", koukou_count, v.koukou_meisei, message) ||
      !load_values("data/ikuseiryoku/shokiti_koukou.txt", koukou_count, v.koukou_ikuseiryoku, message))
    return false;
  out = std::move(v);
  return true;
}

bool world_inputs_load(world_inputs& out, std::string& message) {
  world_inputs in;
  if (!name_parts_load(in.names, message) || !initial_values_load(in.values, message)) return false;
  out = std::move(in);
  return true;
}

void runner_name_compose(char (&name)[name_field_bytes], const std::string& mae, const std::string& ato) {
  char full[2 * name_part_bytes + 1];
  // Each part is capped at 13 bytes, so `full` (27 bytes) holds both parts and the space. The cut
  // to 12 then drops any character that would be split: for example, an 8-byte family name, the
  // space and a 6-byte given name make 15 bytes, of which at most 12 are kept.
  size_t n = std::min(mae.size(), size_t{name_part_bytes});
  std::memcpy(full, mae.data(), n);
  full[n++] = ' ';
  size_t m = std::min(ato.size(), size_t{name_part_bytes});
  std::memcpy(full + n, ato.data(), m);
  n = cp932_cut_length(std::string_view(full, n + m), runner_name_bytes);
  // Zeroing first leaves every byte after the name as NUL.
  std::memset(name, 0, sizeof name);
  std::memcpy(name, full, n);
}

void runner_name_draw(char (&name)[name_field_bytes], const name_parts& parts) {
  const std::string& mae = parts.mae[static_cast<size_t>(get_rand(name_mae_count - 1))];
  const std::string& ato = parts.ato[static_cast<size_t>(get_rand(name_ato_count - 1))];
  runner_name_compose(name, mae, ato);
}

void runner_names_draw(const name_parts& parts) {
  // Every name comes from the shared generator in this order, two draws per runner, so the same
  // seed gives the same names and any reordering changes them.
  for (auto& r : univ_runner_table) runner_name_draw(r.name, parts);
  for (auto& r : koukou_runner_table) runner_name_draw(r.name, parts);
}

void univ_initial_values_apply(const initial_values& values) {
  apply(values.univ_meisei, univ_count, [](int i) -> int32_t& { return univ_table[i].meisei; });
  apply(values.univ_ikuseiryoku, univ_count, [](int i) -> int32_t& { return univ_table[i].ikuseiryoku; });
}

void koukou_initial_values_apply(const initial_values& values) {
  // The defaults go in first, so a school past the file's last line, or on a line without a
  // number, still gets fame 1 and coaching power 100; universities get no such defaults.
  for (auto& k : koukou_school_table) {
    k.meisei = 1;
    k.ikuseiryoku = 100;
  }
  apply(values.koukou_meisei, koukou_count, [](int i) -> int32_t& { return koukou_school_table[i].meisei; });
  apply(values.koukou_ikuseiryoku, koukou_count,
        [](int i) -> int32_t& { return koukou_school_table[i].ikuseiryoku; });
}
