/*
 * Builds, appends and shows the dated logs. Each entry becomes one dated 113-byte record per line,
 * then one blank record, and is written in a single append, either at once or through the
 * background writer. The viewer reads a whole log into memory and keeps a scroll position p, so
 * that screen row `row` shows record `row - p`. It redraws 30 rows after each wheel or key step
 * and stores p back through the caller's int32 pointer, so the next visit resumes there. The seven
 * public viewers differ only in the path, title, title x, position and label style they pass to
 * nenpyou_view. A table index out of range passes a null position, which shows the no-data page.
 */
#include "shell/nenpyou.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <exception>

#include "core/binfile.h"
#include "core/file_writer.h"
#include "core/cp932.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"

// A zero-initialised global, so the first visit in a run starts at the top.
int32_t henkourireki_scroll;

// `r{}` zero-fills the 101-byte text, and the copy is cut to nenpyou_text_bytes (100), so the byte
// after the copied text stays the terminating NUL.
nenpyou_record nenpyou_cp932_line(int32_t year, int32_t month, int32_t day, std::string_view cp932) {
  nenpyou_record r{};
  r.year = year;
  r.month = month;
  r.day = day;
  std::memcpy(r.text, cp932.data(), cp932_cut_length(cp932, nenpyou_text_bytes));
  return r;
}

nenpyou_record nenpyou_line(int32_t year, int32_t month, int32_t day, std::string_view utf8) {
  // Reused per thread so that no converter is built per call. The view it returns is only read
  // inside nenpyou_cp932_line, which copies the bytes out before the next call.
  thread_local cp932_line text;
  return nenpyou_cp932_line(year, month, day, text.clear().utf8(utf8).text());
}

void nenpyou_cp932_entry_records(int32_t year, int32_t month, int32_t day,
                                 std::span<const std::string_view> cp932_lines, std::vector<nenpyou_record>& out) {
  out.clear();
  // Only the first line carries the year; later lines are marked nenpyou_continuation. Lines
  // {"A","B"} in year 3 give records [3 "A"], [-1 "B"], [-2 ""].
  for (std::string_view line : cp932_lines)
    out.push_back(nenpyou_cp932_line(out.empty() ? year : nenpyou_continuation, month, day, line));
  // An entry with no lines still gets its dated record, so each entry has at least two records.
  if (out.empty()) out.push_back(nenpyou_cp932_line(year, month, day, ""));
  // The blank separator row that nenpyou_row_texts skips when drawing.
  out.push_back(nenpyou_cp932_line(nenpyou_empty, month, day, ""));
}

std::vector<nenpyou_record> nenpyou_entry_records(int32_t year, int32_t month, int32_t day,
                                                  const std::vector<std::string>& lines) {
  // Both vectors are sized up front, so no reallocation moves the strings that the views point
  // into.
  std::vector<std::string> cp932(lines.size());
  std::vector<std::string_view> views(lines.size());
  // The converted string is stored first, and the view is then taken of the stored copy, not of a
  // temporary.
  for (size_t i = 0; i < lines.size(); ++i) views[i] = cp932[i] = utf8_to_cp932(lines[i]);
  std::vector<nenpyou_record> out;
  nenpyou_cp932_entry_records(year, month, day, views, out);
  return out;
}

bool nenpyou_append_entry(const std::string& path, int32_t year, int32_t month, int32_t day,
                          const std::vector<std::string>& lines, std::string* error) {
  std::vector<nenpyou_record> records = nenpyou_entry_records(year, month, day, lines);
  // One append of every record's bytes. Two lines give 3 records, 3 × 113 = 339 bytes.
  return append_file(path, records.data(), records.size() * sizeof(nenpyou_record), error);
}

void nenpyou_append_entry_later(const std::string& path, int32_t year, int32_t month, int32_t day,
                                const std::vector<std::string>& lines) {
  std::vector<nenpyou_record> records = nenpyou_entry_records(year, month, day, lines);
  append_file_later(path, records.data(), records.size() * sizeof(nenpyou_record));
}

void nenpyou_append_cp932_entry_later(const std::string& path, int32_t year, int32_t month, int32_t day,
                                      std::span<const std::string_view> cp932_lines) {
  // Kept per thread so that its capacity survives between entries; nenpyou_cp932_entry_records
  // clears it before filling.
  thread_local std::vector<nenpyou_record> records;
  nenpyou_cp932_entry_records(year, month, day, cp932_lines, records);
  append_file_later(path, records.data(), records.size() * sizeof(nenpyou_record));
}

std::string kantokukeireki_path() { return "data/kantokukeireki.dat"; }
// The index is written without padding: univ 3 gives "data/kako/nenpyou_univ3.dat".
std::string nenpyou_univ_path(int univ) { return "data/kako/nenpyou_univ" + std::to_string(univ) + ".dat"; }
std::string nenpyou_koukou_path(int koukou) {
  return "data/kako/nenpyou_koukou" + std::to_string(koukou) + ".dat";
}
std::string nenpyou_ekiden_path(int is_univ) {
  // Any value other than 1 selects the high-school file.
  return is_univ == 1 ? "data/kako/nenpyou_ekiden.dat" : "data/kako/nenpyou_ekiden_koukou.dat";
}
std::string nenpyou_inkare_path() { return "data/kako/nenpyou_inkare.dat"; }
// As with the relay paths, only is_univ == 1 selects the university directory.
std::string senshunenpyou_path(int runner, int is_univ) {
  return std::string(is_univ == 1 ? "data/tenki/n_s_univ" : "data/tenki/n_s_koukou") +
         std::to_string(runner) + ".dat";
}
std::string henkourireki_path() { return "data/henkourireki.dat"; }

// ---- the viewer ---------------------------------------------------------------------------------

namespace {

constexpr int rows_shown = 30;
constexpr char no_data_text[] = "データが見つかりません。Hit Any Key";
constexpr char no_memory_text[] = "メモリの確保に失敗しました　Hit Any Key";
// The two spellings of the scrolling help that follow a title.
constexpr char help_wide[] =
    "　↑↓で10行スクロール　SHIFT+で30行　CTRL+で300行　マウスホイールでもスクロール";
constexpr char help_narrow[] = "　↑↓で10行 SHIFT+で30行 CTRL+で300行 マウスホイールでもスクロール";

color_t grey() { return text_grey(); }

// The viewer's failure page: the text, then any key or button, then a short pause.
void failure_page(const char* text) {
  message_page({{240, 372, text}});
  wait_timer(300);
}

// Positions move by steps and stop only on the side they move to: a step up at the top (0), a
// step down at the end (the last record on the third row).
int64_t scrolled_up(int64_t p, int rows) { return std::min<int64_t>(p + rows, 0); }
// The lower bound 3 - n puts the last record (index n - 1) on row 2. With n = 100 the bound is
// -97, so a 10-row step from -95 stops at -97.
int64_t scrolled_down(int64_t p, int rows, int64_t n) { return std::max<int64_t>(p - rows, 3 - n); }

// Version labels print month.day with two-digit days: month 2, day 5 gives "Ver2.05". Otherwise,
// day 5 and day 15 pick their own suffixes and every other day takes the third.
std::string date_label(const nenpyou_record& r, bool version_labels) {
  char buf[64];
  if (version_labels)
    std::snprintf(buf, sizeof buf, "Ver%d.%02d", r.month, r.day);
  else
    std::snprintf(buf, sizeof buf, "%d年%d月%s", r.year, r.month,
                  r.day == 5 ? "上旬" : r.day == 15 ? "中旬" : "下旬");
  return buf;
}

// One frame of the log page. False when the window has gone.
bool nenpyou_view_draw(const nenpyou_view_config& c, const std::vector<uint8_t>& data, int64_t p) {
  clear_draw_screen();
  // Messages are pumped before drawing, so a closed window is noticed on every frame.
  if (process_message() == -1) return false;
  draw_box(0, 35, 1023, 36, grey(), true);
  nenpyou_row texts;
  for (int row = 0; row < rows_shown; ++row) {
    // Rows whose record is blank or outside the log are left empty instead of ending the loop, so
    // gaps keep their place on screen.
    if (!nenpyou_row_texts(data, row - p, c.version_labels, texts)) continue;
    // Rows are 24 pixels apart from y = 50, so row 29 is drawn at y = 746.
    int y = 50 + 24 * row;
    if (!texts.date.empty()) draw_string_to_handle(2, y, texts.date, grey(), font_main);
    draw_string_to_handle(150, y, texts.text, grey(), font_main);
  }
  draw_box(0, 0, 1023, 30, get_color(0, 0, 0), true);
  draw_string_to_handle(10, 10, "戻る", button_green(), font_main);
  draw_string_to_handle(c.title_x, 10, c.title, grey(), font_main);
  if (!c.version_labels) {
    draw_string_to_handle(890, 731, "CTRL+Homeで文頭", grey(), font_main);
    draw_string_to_handle(890, 751, "CTRL+Endで文末", grey(), font_main);
  }
  screen_flip();
  return true;
}

// The scroll key held now, applied to p; false when no scroll key is down.
bool scroll_by_keys(int64_t& p, int64_t n) {
  const bool ctrl = key_down(KEY_LCONTROL) || key_down(KEY_RCONTROL);
  const bool shift = key_down(KEY_LSHIFT) || key_down(KEY_RSHIFT);
  // Shift takes precedence over Ctrl: Ctrl+Shift+arrow scrolls 30 rows, and Ctrl alone scrolls
  // 300.
  const int rows = shift ? 30 : ctrl ? 300 : 10;
  // Ctrl+Home and Ctrl+End are tested before the arrows, so they win when both are held.
  if (ctrl && key_down(KEY_HOME))
    p = 0;
  else if (ctrl && key_down(KEY_END))
    p = 3 - n;
  else if (key_down(KEY_UP))
    p = scrolled_up(p, rows);
  else if (key_down(KEY_DOWN))
    p = scrolled_down(p, rows, n);
  else
    return false;
  return true;
}

// The int64 position is clamped into int32 range before it is stored in the caller's int32.
void store_position(int32_t* position, int64_t p) {
  *position = static_cast<int32_t>(std::clamp<int64_t>(p, INT32_MIN, INT32_MAX));
}

}  // namespace

bool nenpyou_row_texts(const std::vector<uint8_t>& log, int64_t i, bool version_labels, nenpyou_row& out) {
  // Integer division drops a partial record at the end; a 250-byte log has 2 whole records.
  const int64_t n = static_cast<int64_t>(log.size() / sizeof(nenpyou_record));
  if (i < 0 || i >= n) return false;
  nenpyou_record r;
  // The record is copied out because the packed records sit at arbitrary byte offsets in the
  // buffer.
  std::memcpy(&r, log.data() + i * sizeof(nenpyou_record), sizeof r);
  if (r.year == nenpyou_empty) return false;
  // An empty date makes nenpyou_view_draw skip the date column for continuation lines.
  out.date = r.year == nenpyou_continuation ? "" : date_label(r, version_labels);
  out.text = field_text(r.text);
  return true;
}

void nenpyou_view(const nenpyou_view_config& c) {
  // The waiting page is flipped before the file is sized and read, which may take a while for a
  // long log.
  clear_draw_screen();
  draw_box(0, 0, 1023, 30, get_color(0, 0, 0), true);
  draw_string_to_handle(10, 10, "表示準備中です…しばらくお待ちください", grey(), font_main);
  screen_flip();

  // A null position (show_nothing) is treated like a missing file.
  auto size = c.position ? file_size(c.path) : std::nullopt;
  if (!size || *size < sizeof(nenpyou_record)) {  // no whole record to show
    failure_page(no_data_text);
    return;
  }
  std::vector<uint8_t> data;
  try {
    // Allocating the whole file can throw for a very large log; that case shows the memory page
    // instead of ending the program.
    data.assign(static_cast<size_t>(*size), 0);
  } catch (const std::exception&) {
    failure_page(no_memory_text);
    return;
  }
  if (!read_file_exact(c.path, data.data(), data.size())) {
    failure_page(no_data_text);
    return;
  }
  // A write cut short leaves a partial record at the end: only whole records are shown.
  const int64_t n = static_cast<int64_t>(data.size() / sizeof(nenpyou_record));

  // Drawing resumes from the stored position of the last visit.
  int64_t p = *c.position;
  for (;;) {
    if (!nenpyou_view_draw(c, data, p)) {
      game_mode = 1;
      return;
    }
    // Polls until a step is taken, then breaks out to redraw. A click on 戻る leaves without
    // redrawing.
    for (;;) {
      const int wheel = get_mouse_wheel_rot_vol();
      if (click_in_rect(10, 10, 74, 26) == 1) return;
      if (wheel != 0) {
        // The wheel moves 2 rows per notch, in either direction, with the same stops as the keys.
        p = wheel > 0 ? scrolled_up(p, 2) : scrolled_down(p, 2, n);
        store_position(c.position, p);
        break;
      }
      if (scroll_by_keys(p, n)) {
        store_position(c.position, p);
        // Keys are read as held, not as pressed, so this pause sets the repeat rate while a key is
        // held down.
        wait_timer(200);
        break;
      }
      sleep_ms(1);
      // game_mode 1 tells the caller that the window has closed.
      if (process_message() == -1) {
        game_mode = 1;
        return;
      }
    }
  }
}

// ---- the seven logs -----------------------------------------------------------------------------

namespace {

// Bundles the arguments into a config; most logs use title x 100 and date labels.
void show_log(std::string path, std::string title, int32_t* position, int title_x = 100,
              bool version_labels = false) {
  nenpyou_view({std::move(path), std::move(title), title_x, position, version_labels});
}

// A viewer asked for a table index that does not exist: there is no file to show.
void show_nothing() { show_log("", "", nullptr); }

// Guards every table index before it is used to read a name or a position slot.
bool in_range(int i, int count) { return i >= 0 && i < count; }

}  // namespace

void kantokukeireki_view() {
  show_log(kantokukeireki_path(), std::string("あなたの監督としての実績") + help_wide, &nenpyouichi_kantoku);
}

void senshunenpyou_view(int runner, int is_univ) {
  if (is_univ == 1) {
    // The runner index is checked before the runner table and the position array are indexed with
    // it.
    if (!in_range(runner, univ_runner_count)) return show_nothing();
    const univ_runner& r = univ_runner_table[runner];
    // The runner's school index is checked on its own; an unknown school leaves the name empty
    // instead of failing the view.
    std::string school = in_range(r.univ, univ_count) ? field_text(univ_table[r.univ].name) : "";
    show_log(senshunenpyou_path(runner, 1),
             school + "大学　" + field_text(r.name) + "(" + std::to_string(r.grade) + "年)" + help_narrow,
             &nenpyouichi_senshu_univ[runner]);
  } else {
    if (!in_range(runner, koukou_runner_count)) return show_nothing();
    const koukou_runner& r = koukou_runner_table[runner];
    std::string school = in_range(r.koukou, koukou_count) ? field_text(koukou_school_table[r.koukou].name) : "";
    show_log(senshunenpyou_path(runner, 0),
             school + "高校　" + field_text(r.name) + "(" + std::to_string(r.grade) + "年)" + help_narrow,
             &nenpyouichi_senshu_koukou[runner]);
  }
}

void nenpyou_univ_view(int univ) {
  if (!in_range(univ, univ_count)) return show_nothing();
  show_log(nenpyou_univ_path(univ), field_text(univ_table[univ].name) + "の年表" + help_wide,
           &nenpyouichi_univ[univ]);
}

void nenpyou_koukou_view(int koukou) {
  if (!in_range(koukou, koukou_count)) return show_nothing();
  show_log(nenpyou_koukou_path(koukou), field_text(koukou_school_table[koukou].name) + "の年表" + help_wide,
           &nenpyouichi_koukou[koukou]);
}

void nenpyou_ekiden_view(int is_univ) {
  // As in nenpyou_ekiden_path, any value other than 1 selects the high-school log and its
  // position.
  show_log(nenpyou_ekiden_path(is_univ), std::string(is_univ == 1 ? "大学駅伝" : "高校駅伝") + "の年表" + help_wide,
           is_univ == 1 ? &nenpyouichi_ekiden : &nenpyouichi_ekiden_koukou);
}

void nenpyou_inkare_view() {
  show_log(nenpyou_inkare_path(), std::string("対校戦の年表") + help_wide, &nenpyouichi_inkare);
}

void henkourireki_view() {
  // Uses title x 60 and version labels. Since version labels drop the Ctrl+Home/End footers, their
  // hint is added to the title instead.
  show_log(henkourireki_path(),
           std::string("変更履歴") + help_narrow + " CTRL+Homeで文頭 CTRL+Endで文末",
           &henkourireki_scroll, 60, true);
}
