#include "shell/save_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "core/file_writer.h"
#include "core/binfile.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "race/race_state.h"
#include "raceinfo/raceinfo_state.h"
#include "screens/screen_state.h"
#include "season/season_state.h"
#include "shell/save_blocks.h"
#include "shell/page.h"
#include "shell/save_migration.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "shell/write_failure_page.h"
#include "univ_replays/replay_state.h"

namespace {

// ---- the indices a save must hold within their ranges ------------------------------------------
//
// Every value here is used by the game to index a table or to pick a screen; a value out of its
// range can only come from a damaged file. A check names values in memory (one value, an array,
// or one field of every record of a table); the loader finds their bytes in the file through the
// block layout, so the checks run before anything is copied into the game state.

struct index_check {
  const char* name;   // "#" stands for the element's index in messages
  const void* first;  // the first value in memory
  size_t count;
  size_t stride;      // bytes from one value to the next
  int32_t lo, hi;
  int32_t also;       // one more accepted value
};

index_check one(const char* name, const int32_t& v, int32_t lo, int32_t hi) {
  return {name, &v, 1, sizeof v, lo, hi, lo};
}
template <size_t N>
index_check each(const char* name, const int32_t (&a)[N], int32_t lo, int32_t hi) {
  return {name, a, N, sizeof a[0], lo, hi, lo};
}
template <class R, size_t N>
index_check each_record(const char* name, const R (&table)[N], int32_t R::*field, int32_t lo, int32_t hi) {
  return {name, &(table[0].*field), N, sizeof(R), lo, hi, lo};
}

constexpr int32_t last_univ = univ_count - 1;
constexpr int32_t last_koukou = koukou_count - 1;
constexpr int32_t last_koukou_runner = koukou_runner_count - 1;

const std::vector<index_check>& index_checks() {
  static const std::vector<index_check> checks = [] {
    std::vector<index_check> c = {
        // The player's schools, what the screens show and select.
        one("my_univ", my_univ, 0, last_univ),
        one("my_koukou", my_koukou, 0, last_koukou),
        one("shown_univ", shown_univ, 0, last_univ),
        one("shown_koukou", shown_koukou, 0, last_koukou),
        one("sel_univ_runner", sel_univ_runner, 0, univ_runner_count - 1),
        one("sel_koukou_runner", sel_koukou_runner, 0, last_koukou_runner),
        one("koukou_list_page", koukou_list_page, 0, last_koukou / 20),
        one("koukou_list_page2", koukou_list_page2, 0, last_koukou / 20),
        one("runner_list_page", runner_list_page, 0, 1),
        one("runner_screen_more", runner_screen_more, 0, 1),
        one("univ_list_page", univ_list_page, 0, 1),
        one("school_screen_sel", school_screen_sel, 0, 1),
        one("r_sel_univ", r_sel_univ, 0, last_univ),
        one("r_sel_row", r_sel_row, 0, 9),
        one("records_screen_state_a", records_screen_state_a, 0, 1),
        one("records_screen_state_b", records_screen_state_b, 0, 24),
        one("train_together_target", option_slots[slot::train_together_target], 0, last_koukou_runner),
        one("recruit_target", option_slots[slot::recruit_target], 0, last_koukou_runner),
        each("train_together_history[#]", train_together_history, -1, last_koukou_runner),
        each("recruit_history[#]", recruit_history, -1, last_koukou_runner),
        // The weather classes name their texts.
        one("temperature_class", temperature_class, 0, 4),
        one("wind_class", wind_class, 0, 4),
        one("last_temperature_class", last_temperature_class, 0, 4),
        one("last_wind_class", last_wind_class, 0, 4),
        // The courses of the current and of the last loaded race.
        one("kukansuu", kukansuu, 0, max_sections),
        each("kukan_len[#]", kukan_len, 0, max_steps),
        one("last_kukansuu", last_kukansuu, 0, max_sections),
        each("last_kukan_len[#]", last_kukan_len, 0, max_steps),
        // The high-school race fields map their slots to the main tables.
        each("koukou_race_runner_src[#]", koukou_race_runner_src, 0, last_koukou_runner),
        each("koukou_race_team_src[#]", koukou_race_team_src, 0, last_koukou),
        each("last_koukou_runner_src[#]", last_koukou_runner_src, 0, last_koukou_runner),
        each("last_koukou_team_src[#]", last_koukou_team_src, 0, last_koukou),
        // Every runner's school, every school's prefecture, every prefecture's region.
        each_record("univ_runner_table[#].univ", univ_runner_table, &univ_runner::univ, 0, last_univ),
        each_record("koukou_runner_table[#].koukou", koukou_runner_table, &koukou_runner::koukou, 0, last_koukou),
        each_record("univ_runner_koukou_career[#].koukou", univ_runner_koukou_career, &koukou_runner::koukou, -1,
                    last_koukou),
        each_record("koukou_school_table[#].todoufuken", koukou_school_table, &koukou_team::todoufuken, 0,
                    todoufuken_count - 1),
        each_record("todoufuken_table[#].tiku", todoufuken_table, &area_rec::tiku, 0, tiku_count - 1),
    };
    // The screen of a running game: 0-5, or 999 for the vacation banner.
    c.push_back({"current_screen", &current_screen, 1, 4, 0, 5, 999});
    // 対校戦 divisions 1-4; 0 in an old save, which the migration sets up.
    c.push_back({"inkare_division[#]", &option_slots[slot::inkare_division], univ_count, 4, 0, 4, 0});
    return c;
  }();
  return checks;
}

std::string value_name(const index_check& c, size_t i) {
  std::string name = c.name;
  size_t at = name.find('#');
  if (at != std::string::npos) name.replace(at, 1, std::to_string(i));
  return name;
}

// ---- reading -------------------------------------------------------------------------------------

// Blocks at least this large (the record tables) are read straight into their globals once every
// check has passed; the smaller ones are read first into a staging buffer, checked there and
// copied last, so a refused save changes nothing and a full second copy of the tables is never
// needed.
constexpr size_t direct_read_min = 1 << 20;

bool read_direct(const save_block& b) { return b.size >= direct_read_min; }

bool pread_all(int fd, void* out, size_t size, uint64_t offset) {
  auto* p = static_cast<char*>(out);
  while (size > 0) {
    ssize_t r = ::pread(fd, p, size, static_cast<off_t>(offset));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    size -= static_cast<size_t>(r);
    offset += static_cast<uint64_t>(r);
  }
  return true;
}

// The save files on disk.
class disk_source final : public save_source {
 public:
  disk_source() : fds_(save_game_files().size(), -1) {}
  ~disk_source() override {
    for (int fd : fds_)
      if (fd >= 0) ::close(fd);
  }
  disk_source(const disk_source&) = delete;
  disk_source& operator=(const disk_source&) = delete;
  std::optional<uint64_t> size(size_t file) override { return file_size(save_game_files()[file].path); }
  bool open(size_t file) override {
    fds_[file] = ::open(save_game_files()[file].path, O_RDONLY | O_CLOEXEC);
    return fds_[file] >= 0;
  }
  bool read(size_t file, void* out, size_t n, uint64_t offset) override {
    return pread_all(fds_[file], out, n, offset);
  }

 private:
  std::vector<int> fds_;
};

// One save file being loaded.
struct loading_file {
  const save_file_layout* layout = nullptr;
  size_t index = 0;              // in save_game_files()
  bool absent = false;           // read as zeros
  std::vector<uint64_t> offset;  // of each block in the file
  std::vector<size_t> staged_at; // of each staged block in `stage`
  std::vector<uint8_t> stage;

};

save_result damaged(std::string detail) { return {save_outcome::damaged, std::move(detail)}; }

// Lays out the blocks of a file and reads its small blocks into the stage.
bool stage_file(loading_file& f, save_source& source) {
  const auto& blocks = f.layout->blocks;
  uint64_t at = 0;
  size_t staged = 0;
  for (const save_block& b : blocks) {
    f.offset.push_back(at);
    f.staged_at.push_back(staged);
    at += b.size;
    if (!read_direct(b)) staged += b.size;
  }
  f.stage.assign(staged, 0);
  if (f.absent) return true;
  for (size_t j = 0; j < blocks.size(); ++j) {
    if (read_direct(blocks[j])) continue;
    if (!source.read(f.index, f.stage.data() + f.staged_at[j], blocks[j].size, f.offset[j])) return false;
  }
  return true;
}

// A large table's records are checked by streaming the block through this much memory: the
// disk is read in big sequential pieces (one field of every record read alone would wait on the
// disk record by record), and the block is then in the page cache for its copy.
constexpr size_t check_window = 8u << 20;

// Runs one check over the files' bytes. Empty when it passes, else the fault.
std::string run_check(const index_check& c, std::vector<loading_file>& files, std::vector<uint8_t>& window,
                      save_source& source) {
  const auto* first = static_cast<const uint8_t*>(c.first);
  for (loading_file& f : files) {
    const auto& blocks = f.layout->blocks;
    for (size_t j = 0; j < blocks.size(); ++j) {
      const auto* start = static_cast<const uint8_t*>(blocks[j].address);
      if (!start || first < start || first >= start + blocks[j].size) continue;
      const size_t within = static_cast<size_t>(first - start);
      // Values from..upto-1 lie at base + (i - from) x stride: in the stage, or in a window of
      // the file.
      const uint8_t* base = nullptr;
      size_t from = 0, upto = 0;
      for (size_t i = 0; i < c.count; ++i) {
        if (i == upto && !read_direct(blocks[j])) {
          base = f.stage.data() + f.staged_at[j] + within;
          upto = c.count;
        } else if (i == upto) {
          from = i;
          upto = std::min(c.count, i + std::max<size_t>(1, check_window / c.stride));
          size_t span = (upto - from - 1) * c.stride + sizeof(int32_t);
          if (f.absent) {
            if (window.size() < span) window.resize(span);
            std::memset(window.data(), 0, span);
            base = window.data();
          } else {
            base = source.view(f.index, f.offset[j] + within + from * c.stride, span, window);
            if (!base) return std::string(f.layout->path) + " を読み込めません";
          }
        }
        int32_t v;
        std::memcpy(&v, base + (i - from) * c.stride, sizeof v);
        if ((v < c.lo || v > c.hi) && v != c.also)
          return std::string(f.layout->path) + " の " + value_name(c, i) + " が範囲外です（" + std::to_string(v) + "）";
      }
      return "";
    }
  }
  return std::string(c.name) + " はセーブデータに含まれていません";  // a check of a value not saved
}

// Zeroes the large tables of files 0..last, as they are before any game: what a load that
// stopped part-way had read into them is gone.
void empty_direct_blocks(const std::vector<loading_file>& files, size_t last) {
  for (size_t i = 0; i <= last && i < files.size(); ++i)
    for (const save_block& b : files[i].layout->blocks)
      if (read_direct(b)) std::memset(b.address, 0, b.size);
}

void commit_staged(const loading_file& f) {
  const auto& blocks = f.layout->blocks;
  for (size_t j = 0; j < blocks.size(); ++j) {
    const save_block& b = blocks[j];
    if (read_direct(b) || b.use != save_block_use::restore) continue;
    const uint8_t* src = f.stage.data() + f.staged_at[j];
    if (b.parts.empty()) {
      std::memcpy(b.address, src, b.size);
      continue;
    }
    for (const save_part& p : b.parts) {
      std::memcpy(p.address, src, p.size);
      src += p.size;
    }
  }
}

// ---- writing -------------------------------------------------------------------------------------

// The pieces of a file as they are written: the globals in place, the blocks made of parts and
// the fillers assembled into buffers kept in `owned`.
std::vector<const_file_block> blocks_to_write(const save_file_layout& f, std::vector<std::vector<uint8_t>>& owned) {
  std::vector<const_file_block> out;
  for (const save_block& b : f.blocks) {
    if (b.use == save_block_use::zero_filler) {
      owned.emplace_back(b.size, 0);
      out.push_back({owned.back().data(), b.size});
    } else if (!b.parts.empty()) {
      std::vector<uint8_t> buf;
      for (const save_part& p : b.parts) {
        const auto* from = static_cast<const uint8_t*>(p.address);
        buf.insert(buf.end(), from, from + p.size);
      }
      owned.push_back(std::move(buf));
      out.push_back({owned.back().data(), b.size});
    } else {
      out.push_back({b.address, b.size});
    }
  }
  return out;
}

// ---- pages ---------------------------------------------------------------------------------------

void show_banner(const char* text) {
  clear_draw_screen();
  draw_page_texts({{240, 372, text}});
  screen_flip();
}

// A message the player acknowledges with any key, one line under the other (an empty line is left
// out).
void show_message(std::initializer_list<std::string> lines) {
  std::vector<page_text> texts;
  for (const std::string& line : lines)
    if (!line.empty()) texts.push_back({240, 372 + 24 * static_cast<int>(texts.size()), line});
  message_page(texts);
}

void load_viewer_positions() {
  for (const save_file_layout& f : viewer_position_files()) {
    std::vector<file_block> blocks;
    for (const save_block& b : f.blocks) blocks.push_back({b.address, b.size});
    if (read_file_blocks(f.path, blocks)) continue;
    for (const save_block& b : f.blocks) std::memset(b.address, 0, b.size);
  }
}

}  // namespace

std::vector<std::string> save_set_paths() {
  std::vector<std::string> paths;
  for (auto files : {viewer_position_files(), save_game_files()})
    for (const save_file_layout& f : files) paths.push_back(f.path);
  return paths;
}

save_result save_write_files() {
  wait_for_all_files();  // the history files of the year are on the disk before the save
  option_slots[slot::nenpyouichi_kantoku_saved] = nenpyouichi_kantoku;
  std::vector<std::vector<uint8_t>> owned;
  std::vector<file_write_set> set;
  for (auto files : {viewer_position_files(), save_game_files()})
    for (const save_file_layout& f : files) set.push_back({f.path, blocks_to_write(f, owned)});

  bool window_gone = false;
  std::string error;
  bool ok = replace_files_together(set, &error, [&](size_t written) {
    if (written + 1 == set.size()) return true;  // all written: keep them
    window_gone = process_message() == -1;
    return !window_gone;
  }, save_commit_record);
  if (ok) return {save_outcome::done, ""};
  if (window_gone) return {save_outcome::window_closed, ""};
  return {save_outcome::failed, error};
}

save_result save_read_files() {
  std::string error;
  if (!finish_files_together(save_commit_record, save_set_paths(), &error))
    return damaged("前回のセーブを完了できません: " + error);
  disk_source disk;
  return save_read_from(disk, true);
}

save_result save_read_from(save_source& source, bool load) {
  auto layouts = save_game_files();
  std::vector<loading_file> files(layouts.size());

  // Every file present (or allowed to be absent) and of its exact size, before any reading.
  for (size_t i = 0; i < layouts.size(); ++i) {
    loading_file& f = files[i];
    f.layout = &layouts[i];
    f.index = i;
    auto size = source.size(i);
    if (!size) {
      switch (f.layout->when_missing) {
        case save_file_missing::no_saved_game:
          return {save_outcome::missing, ""};
        case save_file_missing::damaged:
          return damaged(std::string(f.layout->path) + " がありません");
        case save_file_missing::zeros_recreated:
        case save_file_missing::zeros:
          f.absent = true;
          continue;
      }
    }
    uint64_t expected = save_file_bytes(*f.layout);
    if (*size != expected) {
      return damaged(std::string(f.layout->path) + " の大きさが " + std::to_string(*size) + " バイトです（正しくは " +
                     std::to_string(expected) + " バイト）");
    }
  }

  // The small blocks into their stages, then every index checked where it lies.
  for (loading_file& f : files) {
    if (!f.absent && !source.open(f.index)) return damaged(std::string(f.layout->path) + " を開けません");
    if (!stage_file(f, source)) return damaged(std::string(f.layout->path) + " を読み込めません");
  }
  std::vector<uint8_t> window;
  for (const index_check& c : index_checks()) {
    std::string fault = run_check(c, files, window, source);
    if (!fault.empty()) return damaged(fault);
  }
  if (!load) return {save_outcome::done, ""};

  // The large tables straight from the files, then the small blocks from their stages. Past this
  // point a failure cannot give back what the tables held: the tables begun are emptied instead,
  // so no half-loaded game is left behind.
  for (size_t i = 0; i < files.size(); ++i) {
    loading_file& f = files[i];
    const auto& blocks = f.layout->blocks;
    for (size_t j = 0; j < blocks.size(); ++j) {
      if (!read_direct(blocks[j])) continue;
      if (f.absent) {
        std::memset(blocks[j].address, 0, blocks[j].size);
      } else if (!source.read(f.index, blocks[j].address, blocks[j].size, f.offset[j])) {
        empty_direct_blocks(files, i);
        return damaged(std::string(f.layout->path) + " を読み込めません");
      }
    }
    if (i + 1 < files.size() && process_message() == -1) {
      empty_direct_blocks(files, i);
      return {save_outcome::window_closed, ""};
    }
  }
  for (const loading_file& f : files) commit_staged(f);

  for (const loading_file& f : files) {
    if (!f.absent || f.layout->when_missing != save_file_missing::zeros_recreated) continue;
    std::vector<std::vector<uint8_t>> owned;
    replace_file_blocks(f.layout->path, blocks_to_write(*f.layout, owned));  // a failure only costs the repair
  }
  return {save_outcome::done, ""};
}

bool save_write() {
  // The year's files go before the save; a write of them that failed is dealt with first.
  if (!wait_for_all_files() && !write_failure_resolve()) return false;
  // A SIGTERM (a logout, `systemctl stop`) from here on waits for the save to end; the first
  // pump after it reports the window gone.
  hold_end_signals(true);
  if (vacation_active != 1) show_banner("走り込み中です…　長時間かかる可能性があります");
  const bool gone = process_message() == -1;
  save_result r = gone ? save_result{save_outcome::window_closed, ""} : save_write_files();
  hold_end_signals(false);
  switch (r.outcome) {
    case save_outcome::done:
      return true;
    case save_outcome::window_closed:
      game_mode = 1;
      return false;
    default: {
      // A failed save stops the vacation like any failed write: the player makes room and saves
      // with 終了.
      const bool vacation = vacation_active == 1;
      vacation_active = 0;
      std::string previous = "セーブに失敗しました。セーブデータは書き込まれていません";
      for (const save_file_layout& f : save_game_files())
        if (f.when_missing == save_file_missing::no_saved_game && file_exists(f.path))
          previous = "セーブに失敗しました。前回のセーブデータはそのまま残っています";
      show_message({previous, r.detail, vacation ? vacation_stopped_text : "", "Hit Any Key"});
      return false;
    }
  }
}

void save_load() {
  show_banner("走り込み中です… 長時間かかる可能性があります");
  if (process_message() == -1) {
    game_mode = 1;
    return;
  }
  save_load_failed = 0;
  save_result r = save_read_files();
  switch (r.outcome) {
    case save_outcome::done:
      break;
    case save_outcome::missing:
      show_message({"セーブデータが見つかりません Hit any key"});
      save_load_failed = 1;
      return;
    case save_outcome::window_closed:
      game_mode = 1;
      save_load_failed = 1;
      return;
    default:
      show_message({"セーブデータが壊れているため読み込めません", r.detail, "Hit Any Key"});
      save_load_failed = 1;
      return;
  }
  save_migrate_old();
  option_slots[slot::meishou_bonus] = 0;  // the settings file wins over the saved value
  settings_load(settei_file::meishou);
  nenpyouichi_kantoku = option_slots[slot::nenpyouichi_kantoku_saved];
  load_viewer_positions();
}
