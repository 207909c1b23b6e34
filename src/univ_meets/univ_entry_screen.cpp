// The player's entry screens of the nine university races: one screen given the race. The step
// prepares the race once a turn (banner, course, every university's entries), then shows the list
// of the player's runners, on which he enters them (the relays: in a section) and confirms.
#include <string>

#include "core/cp932.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/ai_time_model.h"
#include "race/course_files.h"
#include "race/section_assign.h"
#include "raceinfo/course_intro.h"
#include "screens/screen_state.h"
#include "season/calendar.h"
#include "season/turn_calls.h"
#include "season/univ_runner_list.h"
#include "shell/header_bar.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "univ_meets/univ_entries.h"

namespace {

void text(int x, int y, const std::string& s, color_t c = text_grey(), int font = font_main) {
  draw_string_to_handle(x, y, s, c, font);
}

// An exact date match; the titles below use it to tell a meet's kind from its day.
bool on(int month, int day) { return cur_month == month && cur_day == day; }

// The course folder of the races that have one.
const char* course_code(entry_race race) {
  switch (race) {
    case entry_race::yosen01: return "yosen01";
    case entry_race::half03: return "half03";
    case entry_race::ekiden01: return "ekiden01";
    case entry_race::ekiden10: return "ekiden10";
    case entry_race::ekiden11: return "ekiden11";
    default: return nullptr;
  }
}

const char* banner_title(entry_race race) {
  switch (race) {
    case entry_race::yosen01: return "大学　正月駅伝予選会";
    case entry_race::half03: return "大学　学生ハーフ";
    case entry_race::ekiden01: return "大学　正月駅伝";
    case entry_race::track5000:
      return on(5, 5) ? "大学　対校戦5000m" : on(9, 5) ? "大学　避暑地5000m" : "大学　5000m記録会";
    case entry_race::track10000:
      return on(5, 15) ? "大学　対校戦10000m" : on(8, 25) ? "大学　避暑地10000m" : "大学　10000m記録会";
    case entry_race::yosen11: return "大学　11月駅伝予選会";
    case entry_race::ekiden11: return "大学　11月駅伝";
    case entry_race::ekiden10: return "大学　10月駅伝";
    case entry_race::half:
      return on(5, 25) ? "大学　対校戦ハーフ" : on(8, 15) ? "大学　避暑地ハーフ" : "大学　市民ハーフ";
  }
  return "";
}

std::string screen_title(entry_race race) {
  switch (race) {
    // The qualifier's title carries the next year's number, cur_year + 1.
    case entry_race::yosen01: return format_text("%d年正月駅伝の予選", cur_year + 1);
    case entry_race::half03: return format_text("%d年学生ハーフ", cur_year);
    case entry_race::ekiden01: return format_text("%d年正月駅伝", cur_year);
    case entry_race::track5000: return on(5, 5) ? "対校戦5千ｍ" : on(9, 5) ? "避暑地5千ｍ" : "5000m記録会";
    case entry_race::track10000: return on(5, 15) ? "対校戦1万ｍ" : on(8, 25) ? "避暑地1万ｍ" : "10000m記録会";
    case entry_race::yosen11: return format_text("%d年11月駅伝の予選", cur_year);
    case entry_race::ekiden11: return format_text("%d年11月駅伝", cur_year);
    case entry_race::ekiden10: return format_text("%d年10月駅伝", cur_year);
    case entry_race::half: return on(5, 25) ? "対校戦ハーフ" : on(8, 15) ? "避暑地ハーフ" : "市民ハーフ";
  }
  return "";
}

bool qualifier(entry_race race) { return race == entry_race::yosen01 || race == entry_race::yosen11; }
bool new_year(entry_race race) { return race == entry_race::ekiden01; }
// The player manages the entries only when no vacation is active and the kantoku_univ option is
// not 1.
bool managed() { return vacation_active != 1 && option_slots[slot::kantoku_univ] != 1; }
int page_button_x(entry_race race) { return new_year(race) ? 400 : 435; }

// ---- the frame ------------------------------------------------------------------------------------

// The New Year relay's predicted-time column k (0-9 a section, 16 and 17 the ability heads). Only
// the player's runners are shown, so the model runs for them alone; the others sort behind.
double ai_column_key(int i, int k) {
  const univ_runner& r = univ_runner_table[i];
  if (k == 16 || k == 17)
    return univ_runner_list_key(r, k - 10, entry_show_recent == 1, settei_souryoku_hyouji == 1);
  if (k < 0 || k > 9) return 0;
  // Other universities' runners get 1e12, so they sort behind every runner of the player's
  // university, and a key outside 0-9 gives 0.
  return r.univ == my_univ ? ai_time_model_predict(i, k) : 1e12;
}

// Sorts by the column the view uses and fills list_runner_idx; the number of the player's runners.
int list_build(entry_race race) {
  if (!new_year(race)) return univ_runner_list_build(my_univ);
  // The predicted-time view sorts by the model unless an ability head was last chosen; the
  // ordinary view sorts by the model only when entry_sort_by_ai is 1.
  const bool by_ai = entry_ai_view == 1 ? entry_sort_by_ability != 1 : entry_sort_by_ai == 1;
  if (!by_ai) return univ_runner_list_build(my_univ);
  const int k = entry_ai_sort_key;
  return univ_runner_list_build_by(my_univ, [k](int i) { return ai_column_key(i, k); });
}

std::string status_text(entry_race race, const univ_runner& r) {
  if (entry_race_is_relay(race)) {
    const int s = entry_value(r, race);
    // Sections are stored 0-based and shown 1-based, so a value of 0 reads 1区.
    return s >= 0 ? format_text("%2d区", s + 1) : "不出場";
  }
  return entry_is_entered(r, race) ? "出場" : "不出場";
}

std::string name_text(const univ_runner& r) { return format_text("%s(%d)", field_text(r.name).c_str(), r.grade); }

// The bottom of the twenty-row layout: the names and count (the qualifiers), the sections (the
// relays) or the count.
void summary_draw(entry_race race) {
  const int sections = entry_race_sections(race);
  if (sections > 0) {
    for (int s = 0; s < sections; ++s) {
      // Five sections a line: sections 0-4 at y 700 and 5-9 at y 740, 200 pixels apart; section 7
      // lands at x 410, y 740.
      const int x = 10 + 200 * (s % 5), y = s < 5 ? 700 : 740;
      text(x, y, format_text("%d区", s + 1));
      int found = 0;
      for (const univ_runner& r : univ_runner_table) {
        if (r.univ != my_univ || entry_value(r, race) != s) continue;
        // A second runner in the same section covers the first name with a black box and shows
        // 複数選択中 in its place.
        if (found++ == 0) {
          text(x + 40, y, name_text(r));
        } else {
          draw_box(x + 40, y, x + 235, y + 16, get_color(0, 0, 0), true);
          text(x + 40, y, "複数選択中");
        }
      }
    }
    return;
  }
  int entered = 0;
  for (int p = 0; p < univ_runner_count; ++p) {
    // The names follow sort_idx, so they appear in the order of the last ranking that was built.
    const univ_runner& r = univ_runner_table[sort_idx[p]];
    if (r.univ != my_univ || !entry_is_entered(r, race)) continue;
    // The names fill three lines of five; the count still counts everyone entered.
    if (qualifier(race) && entered < 15) text(50 + 200 * (entered % 5), 700 + 25 * (entered / 5), name_text(r));
    ++entered;
  }
  text(10, 670, format_text("%d人選択済", entered));
}

// The rows of the predicted-time view: status, name, abilities and the ten predicted times.
void ai_row_draw(int runner, int y) {
  univ_runner_list_name_cells_draw(runner, y, button_green());
  if (univ_runner_table[runner].injury == 1) {
    // An injured runner's row is covered in yellow from x 220 on and shows 怪我.
    draw_box(220, y, 1023, y + 17, get_color(255, 255, 0), true);
    text(220, y, "怪我", warning_red());
  }
  for (int m = 0; m < 10; ++m) {
    // All ten section predictions are computed and drawn on each frame, and each is truncated to
    // whole seconds.
    const int t = static_cast<int>(ai_time_model_predict(runner, m));
    text(235 + 80 * m, y, format_text("%2d分%02d秒", t / 60, t % 60));
  }
}

void ai_heads_draw() {
  text(360, 15, "※AI予測TIME ポンコツかもm(__)m", text_grey(), font_12);
  // The chosen heading is drawn grey and the others green, but only while the model order is in
  // use.
  const bool ai_order = entry_sort_by_ability != 1;
  for (int k = 0; k < 10; ++k)
    text(235 + 80 * k, 30, format_text("%2d区", k + 1), ai_order && entry_ai_sort_key == k ? text_grey() : button_green());
  const bool base_power = settei_souryoku_hyouji == 1;
  text(147, 17, base_power ? "走力" : "スピ", ai_order && entry_ai_sort_key == 16 ? text_grey() : button_green(), font_12);
  text(183, 17, base_power ? "距離" : "スタ", ai_order && entry_ai_sort_key == 17 ? text_grey() : button_green(), font_12);
  univ_runner_list_bands_draw();
}

}  // namespace

void entry_draw(entry_race race) {
  const bool ai_view = new_year(race) && entry_ai_view == 1;
  clear_draw_screen();
  text(0, 0, "MENU", button_green());
  const char* tabs[] = {"選手画面", "学校画面", "前回大会", "記録画面"};
  for (int i = 0; i < 4; ++i) text(50 + 80 * i, 0, tabs[i], button_green());
  text(890, 0, "大会へ進む＞＞", button_green());
  text(0, 30, screen_title(race));
  text(150, 30, temperature_text(temperature_class));
  text(200, 30, wind_text(wind_class));
  // The all-in and all-out buttons are drawn only for races that are not relays, matching the
  // clicks entry_pass accepts.
  if (!entry_race_is_relay(race)) {
    text(0, 17, "全て出場", button_green(), font_12);
    text(70, 17, "全て不出場", button_green(), font_12);
  }
  text(600, 0, "コース紹介", button_green());
  if (new_year(race)) {
    text(700, 17, "AIに区間配置を任せる", button_green(), font_12);
    text(525, 0, ai_view ? "能力へ" : "AI予測へ", button_green());
  }
  if (ai_view)
    ai_heads_draw();
  else
    univ_runner_list_headings_draw(false, !(new_year(race) && entry_sort_by_ai == 1));
  // list_build fills list_runner_idx before the layout and rows are drawn, and its count bounds
  // the row loop.
  const int n = list_build(race);
  univ_runner_list_layout_draw(page_button_x(race));
  // The summary is drawn only when entry_list_40 is 1.
  if (entry_list_40 == 1) summary_draw(race);
  for (int p = 0; p < n; ++p) {
    const int row = univ_runner_list_row(p);
    // Rows that fall outside the current page come back negative and are skipped.
    if (row < 0) continue;
    const int runner = list_runner_idx[p], y = univ_runner_list_row_y(row);
    text(2, y, status_text(race, univ_runner_table[runner]), button_green());
    if (ai_view)
      ai_row_draw(runner, y);
    else
      univ_runner_list_row_draw(runner, y, button_green(), text_grey());
  }
  screen_flip();
}

void entry_yosen01_draw() { entry_draw(entry_race::yosen01); }
void entry_half03_draw() { entry_draw(entry_race::half03); }
void entry_ekiden01_draw() { entry_draw(entry_race::ekiden01); }
void entry_track5000_draw() { entry_draw(entry_race::track5000); }
void entry_track10000_draw() { entry_draw(entry_race::track10000); }
void entry_yosen11_draw() { entry_draw(entry_race::yosen11); }
void entry_ekiden11_draw() { entry_draw(entry_race::ekiden11); }
void entry_ekiden10_draw() { entry_draw(entry_race::ekiden10); }
void entry_half_draw() { entry_draw(entry_race::half); }

namespace {

// ---- the preparation --------------------------------------------------------------------------------

void banner(entry_race race) {
  draw_box(280, 170, 800, 270, get_color(0, 50, 0), true);
  text(300, 180, banner_title(race), text_grey(), font_24);
  text(300, 215, "次の画面で出場選手を決定してください", get_color(200, 200, 200));
  text(300, 245, "Hit any key or click", get_color(200, 200, 200));
  screen_flip();
  wait_key();
  // After a key, a 400 ms pause comes before the next screen.
  wait_timer(400);
}

// The New Year relay's progress page while a computer school is placed the AI way.
bool ai_progress(int chosen, int u, int settled) {
  clear_draw_screen();
  // The longer ellipsis appears once the search reports settled orders.
  text(400, 245, settled < 0 ? "走り込みながら区間配置を検討中…" : "走り込みながら区間配置を検討中……");
  text(400, 300, format_text("AI推測タイムで区間配置を決定する大学 %d校目", chosen));
  text(400, 350, format_text("%d/40", u + 1));
  if (settled >= 0) text(400, 400, format_text("%d/%d", settled, section_order_count));
  progress_page_flip("computer schools' sections");
  // Any nonzero result from process_message returns false, and that stops ekiden01_ai_placement.
  return process_message() == 0;
}

void explanation_page() {
  clear_draw_screen();
  draw_page_texts({
      {200, 360, format_text("コンピュータの学校は、%d％の確率でAI予測タイムの合計が最速になる配置をしますが、", settei_ai_kakuritu)},
      {200, 380, "それ以外は今までどおりの前半重視の配置をしてきます。"},
      {200, 400, "具体的には、基本走力、適性距離、長距離粘り、スパート力からタイムを算出し、"},
      {200, 420, "上位10人の中から登り下りの能力で5区と6区を決めた後、"},
      {200, 440, "2区→1区→3区→9区→4区→7区→8区→10区の順で決めてます。"},
      {200, 480, format_text("※　%d％という確率はMENU画面の「正月駅伝区間配置設定」で変更できます", settei_ai_kakuritu)},
      {400, 748, "Hit Any Key or Click"},
  });
  screen_flip();
  wait_key();
}

void player_entries_set(entry_race race, int value) {
  for (univ_runner& r : univ_runner_table)
    if (r.univ == my_univ) entry_value_set(r, race, value);
}

bool meet(entry_race race) {
  return race == entry_race::track5000 || race == entry_race::track10000 || race == entry_race::half;
}
// Meets store 1 / 0 for entered and not entered, and the other races store 0 / -1.
int not_entered(entry_race race) { return meet(race) ? 0 : -1; }
int entered(entry_race race) { return meet(race) ? 1 : 0; }

// False when the step has to end (a missing course or the window gone: game_mode 1).
bool prepare(entry_race race, bool shown) {
  // The banner is shown only when the player will see the entry screen.
  if (shown) banner(race);
  if (new_year(race)) show_page({{400, 245, "走り込みながら区間配置を検討開始…"}});
  if (const char* code = course_code(race)) {
    std::string message;
    // When the course fails to load, its message is shown and game_mode becomes 1, so the step
    // ends without any entries.
    if (!course_load(code, &message)) {
      clear_draw_screen();
      text(100, 100, message);
      screen_flip();
      wait_key();
      game_mode = 1;
      return false;
    }
  }
  // Entries are made for every university, the player's included; the player's entries may be
  // overwritten just below.
  univ_computer_entries(race);
  // A pending message or a stopped AI placement ends the step with game_mode 1.
  if (new_year(race) && (process_message() != 0 || !ekiden01_ai_placement(ai_progress))) {
    game_mode = 1;
    return false;
  }
  if (my_univ >= 0 && my_univ < univ_count) {
    if (!entry_race_has_fee(race)) {
      // In races without a fee, a managed player's entries are cleared so that he chooses them
      // himself; otherwise the computer's choice stays.
      if (managed()) player_entries_set(race, not_entered(race));
    } else if (univ_table[my_univ].funds < 1) {
      // In fee races the computer's choice stays as the starting list, unless the funds are below
      // 1, in which case it is cleared.
      player_entries_set(race, not_entered(race));
    }
  }
  if (new_year(race) && shown) explanation_page();
  // Setting entry_screen_active makes later calls of entry_screen_run skip the preparation and
  // resume the screen.
  entry_screen_active = 1;
  return true;
}

// ---- the player's input ------------------------------------------------------------------------------

void course_intro(entry_race race) {
  switch (race) {
    case entry_race::yosen01: return course_intro_yosen01_view();
    case entry_race::half03: return course_intro_half03_view();
    case entry_race::track5000: return course_intro_track5000_view();
    case entry_race::track10000: return course_intro_track10000_view();
    case entry_race::yosen11:
    case entry_race::half: {
      clear_draw_screen();
      text(0, 18, "戻る", button_green());
      if (race == entry_race::yosen11)
        text(200, 100, "トラック10000mです。8人の合計タイムで競い、上位7チームが本選に出場できます。");
      else
        text(400, 100, "ハーフマラソン大会です。コースは平坦です。");
      screen_flip();
      // When the back click is not received, game_mode is set to 1.
      if (!wait_back_click(0, 18, 50, 34)) game_mode = 1;
      return;
    }
    default: return course_intro_view();
  }
}

// A held status cell steps the runner's entry: the relays through the sections (the right
// button backwards), the others between entered and not.
void status_step(entry_race race, univ_runner& r, int button) {
  if (entry_race_is_relay(race)) {
    const int sections = entry_course_sections(race);
    int s = entry_value(r, race);
    // A stored value outside -1 to sections - 1 is treated as -1.
    if (s < -1 || s >= sections) s = -1;
    // Button 1 steps forward and wraps from the last section back to -1, while any other button
    // steps backward; with 10 sections, 9 goes to -1 forward and -1 goes to 9 backward.
    s = button == 1 ? (s + 1 >= sections ? -1 : s + 1) : (s <= -1 ? sections - 1 : s - 1);
    entry_value_set(r, race, s);
    return;
  }
  // In races that are not relays, each press toggles the runner between entered and not entered,
  // using the race's own values.
  entry_value_set(r, race, entry_is_entered(r, race) ? not_entered(race) : entered(race));
}

enum class pass_result { go_on, redraw, leave };

// The New Year relay's own buttons: the AI page, the view switch and the heads of the
// predicted-time view.
bool new_year_pass() {
  if (left_clicked(700, 17, 832, 29)) {
    ai_section_assignment_view();
    return true;
  }
  if (left_clicked(525, 0, 589, 16)) {
    entry_ai_view = entry_ai_view == 1 ? 0 : 1;
    return true;
  }
  if (entry_ai_view != 1) return false;
  // Keys 0-9 are the section heads; 10 and 11 are the two ability heads, stored as 16 and 17.
  for (int k = 0; k < 12; ++k) {
    const bool hit = k < 10 ? left_clicked(235 + 80 * k, 30, 285 + 80 * k, 46)
                            : left_clicked(k == 10 ? 147 : 183, 17, k == 10 ? 183 : 219, 32);
    if (!hit) continue;
    entry_ai_sort_key = k < 10 ? k : k + 6;
    entry_sort_by_ai = 1;
    entry_sort_by_ability = 0;
    return true;
  }
  return false;
}

pass_result entry_pass(entry_race race) {
  if (game_mode == 1) return pass_result::leave;
  // A header tab link leaves the screen; the entry resumes on the next call because
  // entry_screen_active stays set.
  if (header_bar_screen_links()) return pass_result::leave;
  if (game_mode == -1) return pass_result::leave;
  if (left_clicked(890, 0, 1023, 16) || key_pressed_released(KEY_RETURN)) {
    // A refused confirm shows its page, waits for a key and redraws; a confirm that succeeds has
    // already taken any fee.
    const entry_confirm_result c = entry_confirm(race);
    if (c.ok) {
      wait_timer(200);
      return pass_result::leave;
    }
    show_page(c.page);
    wait_key();
    return pass_result::redraw;
  }
  if (!entry_race_is_relay(race)) {
    if (left_clicked(0, 17, 60, 29)) {
      player_entries_set(race, entered(race));
      return pass_result::redraw;
    }
    if (left_clicked(70, 17, 130, 29)) {
      player_entries_set(race, not_entered(race));
      return pass_result::redraw;
    }
  }
  if (left_clicked(600, 0, 680, 16)) {
    course_intro(race);
    return game_mode == 1 ? pass_result::leave : pass_result::redraw;
  }
  if (new_year(race) && new_year_pass()) return game_mode == 1 ? pass_result::leave : pass_result::redraw;
  // Sorting by an ordinary column switches the New Year relay's list back to the ability order.
  if (!(new_year(race) && entry_ai_view == 1) && univ_runner_list_sort_poll()) {
    entry_sort_by_ai = 0;
    entry_sort_by_ability = 1;
    return pass_result::redraw;
  }
  for (int row = 0; row < univ_runner_list_rows(); ++row) {
    const int runner = univ_runner_list_runner_at(row);
    if (runner < 0) continue;
    const int y = univ_runner_list_row_y(row);
    // Holding the status cell steps the entry, redraws and waits 200 ms, then returns go_on, so a
    // held button steps again on each pass.
    if (const int button = mouse_down_in_rect(2, y, 50, y + 16)) {
      status_step(race, univ_runner_table[runner], button);
      entry_draw(race);
      wait_timer(200);
      break;  // held on: the next pass steps it again
    }
    if (left_clicked(70, y, 198, y + 16)) {
      univ_runner_list_open_runner(runner);  // the entry resumes with the next 進む
      return pass_result::leave;
    }
  }
  // The page buttons of the layout use the same x position that entry_draw gave them.
  if (univ_runner_list_layout_poll(page_button_x(race))) return pass_result::redraw;
  if (!idle_poll()) return pass_result::leave;
  return pass_result::go_on;
}

}  // namespace

void entry_screen_run(entry_race race) {
  // The screen is shown only when the player's university runs the race and the player manages it;
  // otherwise only the preparation runs.
  const bool shown = entry_player_takes_part(race) && managed();
  // The preparation runs only while entry_screen_active is not 1, and its failure has already set
  // game_mode.
  if (entry_screen_active != 1 && !prepare(race, shown)) return;
  if (!shown) return;
  entry_draw(race);
  // When no fresh input arrives, the step ends with game_mode 1.
  if (!wait_fresh_input()) {
    game_mode = 1;
    return;
  }
  for (;;) {
    switch (entry_pass(race)) {
      case pass_result::leave: return;
      case pass_result::redraw:
        entry_draw(race);
        wait_timer(200);
        break;
      case pass_result::go_on: break;
    }
  }
}

void entry_yosen01_screen() { entry_screen_run(entry_race::yosen01); }
void entry_half03_screen() { entry_screen_run(entry_race::half03); }
void entry_ekiden01_screen() { entry_screen_run(entry_race::ekiden01); }
void entry_track5000_screen() { entry_screen_run(entry_race::track5000); }
void entry_track10000_screen() { entry_screen_run(entry_race::track10000); }
void entry_yosen11_screen() { entry_screen_run(entry_race::yosen11); }
void entry_ekiden11_screen() { entry_screen_run(entry_race::ekiden11); }
void entry_ekiden10_screen() { entry_screen_run(entry_race::ekiden10); }
void entry_half_screen() { entry_screen_run(entry_race::half); }
