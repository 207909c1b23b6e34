/*
 * Runs the player's two scouting phases: university negotiations with grade-3 runners, then
 * high-school recruiting of grade-1 runners. Each phase sets its negotiation limit, clears the
 * per-phase counters and enters phase_loop, which polls for clicks and keys and redraws after each
 * change. Every list redraw re-ranks naitei_list by kakutoku_sort_mode through univ_key or
 * koukou_key, then fills kakutoku_row_runner and kakutoku_row_koukou, which the click handlers
 * read, so a row click always refers to the last drawn frame. A won negotiation leads into the
 * offer list, which only returns after a holder has been released or the window has gone. A closed
 * window sets game_mode to 1, and every loop leaves when it sees that.
 */
#include "season/scouting.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/names.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "season/calendar.h"
#include "season/freshman_allocation.h"
#include "season/koukou_runners.h"
#include "season/school_year.h"
#include "season/univ_runner_creation.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/game_screens.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "world/koukou_list.h"
#include "world/select_pages.h"

// Set at the start of each phase: 5 or 3 for the university phase, depending on whether the scout
// facility is owned, and 5 for the high-school phase. The used count rises by one for each draw
// taken, whether it succeeds or fails.
int32_t kakutoku_negotiation_max;
int32_t kakutoku_negotiation_used;
// Indexed by runner. The confirmation shows attempts plus one as the attempt number. A won flag of
// 1 makes negotiate return without drawing again.
int32_t kakutoku_attempts[koukou_runner_count];
int32_t kakutoku_won[koukou_runner_count];
// Page of naitei_list. Rows on page p are list entries p*20 to p*20+19.
int32_t kakutoku_page;
int32_t kakutoku_sort_mode;
// The school that key 103 ranks first. It is set by a SHIFT-click on a school name.
int32_t kakutoku_top_koukou;
// Rebuilt by every row drawing, with -1 for an empty row. The click handlers skip rows holding -1.
int32_t kakutoku_row_runner[kakutoku_rows];
int32_t kakutoku_row_koukou[kakutoku_rows];
int32_t naitei_list[kakutoku_list_size];
// Set to 1 only while last_race_screen runs from a list, and cleared again when it returns.
int32_t kakutoku_event_active;

namespace {

// Index into shisetsu_table. owned[my_univ] == 1 means the player's university owns this facility.
constexpr int scout_facility = 9;
// Row i is drawn and clicked at y = 150 + 25*i, so row 3 sits at y 225.
constexpr int list_top = 150;
constexpr int row_step = 25;
// Key given to runners that a filter key leaves out. Because the ascending stable sort puts them
// behind any smaller key, such as a school or university index, they keep their index order among
// themselves.
constexpr double no_key = 360001;

// Integer share of own in the total. A total of zero or less counts as 100. For example, own 2 and
// other 1 give 200/3 = 66.
int64_t percent_of(int64_t own, int64_t other) { return own + other > 0 ? 100 * own / (own + other) : 100; }

// Caps the odds at the setting's percent.
void cap_odds(odds_pair& o) {
  // Rewrites the pair only when its share exceeds the cap. The pair then sums to 100: with a cap
  // of 80, own 900 and other 100 give 90%, which becomes own 80 and other 20.
  if (o.own + o.other > 0 && percent_of(o.own, o.other) > settei_kakutokumax) {
    o.own = settei_kakutokumax;
    o.other = 100 - settei_kakutokumax;
  }
}

bool valid_univ(int u) { return u >= 0 && u < univ_count; }
bool valid_koukou(int k) { return k >= 0 && k < koukou_count; }


// "%d分%02d秒" (width 2 for the minutes when `wide`) of a time truncated to whole seconds.
std::string time_text(double t, bool wide) {
  // Values outside (0, 1e7) show as 0分00秒. For example, 905.7 truncates to 905 and shows as
  // 15分05秒.
  const int s = t > 0 && t < 1e7 ? static_cast<int>(t) : 0;
  return format_text(wide ? "%2d分%02d秒" : "%d分%02d秒", s / 60, s % 60);
}

// For example, 59 gives C and 97 gives S.
char ability_letter(int v) {
  if (v >= 97) return 'S';
  if (v >= 80) return 'A';
  if (v >= 60) return 'B';
  if (v >= 40) return 'C';
  if (v >= 20) return 'D';
  return 'E';
}

// k must be 0 to 9. The order matches ability_heads, and sort keys 3 to 12 map to k = key - 3.
int abilities_of(const koukou_runner& r, int k) {
  const int32_t v[10] = {r.uphill,         r.downhill,       r.solo,           r.toughness, r.charisma,
                         r.wind_tolerance, r.heat_tolerance, r.cold_tolerance, r.stability, r.recovery};
  return v[k];
}

// A rank outside 0 to 5 shows as "E".
std::string rank_letter(int rank) { return rank >= 0 && rank < 6 ? rank_letter_table[rank] : "E"; }

bool school_matches(int k) {
  if (!valid_koukou(k)) return false;
  // The fixed-width name is copied into a zero-filled buffer one byte longer, so it ends with a
  // terminator even when the field is full.
  char name[sizeof koukou_school_table[k].name + 1] = {};
  std::memcpy(name, koukou_school_table[k].name, sizeof koukou_school_table[k].name);
  return search_name_match(name) != nullptr;
}

// The sort is ascending. Times are used as they are, so the fastest runner comes first. Abilities
// and friendship are negated, so the highest comes first. Keys 1 and 2 weigh power and aptitude at
// distance d as power*d*d + aptitude*d, with d 1500 or 42195. Filter keys return the school or
// university index, or no_key. Any other key gives every runner no_key, which leaves index order.
double univ_key(int h) {
  const koukou_runner& r = koukou_runner_table[h];
  const int m = kakutoku_sort_mode;
  if (m == 0) return r.best_5000;
  if (m == -1) return r.best_1500;
  if (m == -2) return r.best_10000;
  if (m == 1) return r.base_power * 1500.0 * 1500.0 + r.aptitude_distance * 1500.0;
  if (m == 2) return r.base_power * 42195.0 * 42195.0 + r.aptitude_distance * 42195.0;
  if (m >= 3 && m <= 12) return -abilities_of(r, m - 3);
  if (m == 101) return r.koukou;
  if (m == 102) return school_matches(r.koukou) ? r.koukou : no_key;
  if (m == 103) return r.koukou == kakutoku_top_koukou ? r.koukou : no_key;
  if (m == 104) return r.koukou == my_koukou ? r.koukou : no_key;
  if (m == 201) return valid_univ(r.naitei_univ) ? r.naitei_univ : no_key;
  if (m == 202) return r.naitei_univ == my_univ ? r.naitei_univ : no_key;
  if (m == 301) return -r.friendship;
  return no_key;
}

// Has fewer keys than univ_key. Keys 1 and 2 pass the same product through koukou_time_curve at
// 1500 and 10000. The keys 0, -2, 103, 201, 202 and 301 fall through to no_key here.
double koukou_key(int h) {
  const koukou_runner& r = koukou_runner_table[h];
  const int m = kakutoku_sort_mode;
  if (m == -1) return r.best_1500;
  if (m == 1) return koukou_time_curve(r.base_power * 1500.0 * 1500.0 + r.aptitude_distance * 1500.0, 1500);
  if (m == 2) return koukou_time_curve(r.base_power * 10000.0 * 10000.0 + r.aptitude_distance * 10000.0, 10000);
  if (m >= 3 && m <= 12) return -abilities_of(r, m - 3);
  if (m == 101) return r.koukou;
  if (m == 102) return school_matches(r.koukou) ? r.koukou : no_key;
  if (m == 104) return r.koukou == my_koukou ? r.koukou : no_key;
  return no_key;
}

// ---- drawing ---------------------------------------------------------------------------------

void text(int x, int y, const std::string& s, bool green = false) {
  draw_string_to_handle(x, y, s, green ? button_green() : text_grey(), font_main);
}

// Drawn and flipped before a slow re-rank, so the notice is on screen while the ranking runs.
void preparing_box() {
  draw_box(340, 658, 470, 688, get_color(0, 0, 0), true);
  text(350, 668, "表示準備中…");
  screen_flip();
}

// key is the kakutoku_sort_mode value the button sets. x and y are both where the label is drawn
// and the corner of its click rectangle.
struct sort_button {
  int key, x, y;
  const char* label;
};

const char* const ability_heads[10] = {"登", "下", "単", "気", "カ", "風", "暑", "寒", "安", "回"};

// Speed and stamina labels are drawn as two stacked characters. A button shows grey while its key
// is active and green otherwise, the same as draw_buttons.
void speed_stamina_buttons() {
  const bool sp = kakutoku_sort_mode == 1, st = kakutoku_sort_mode == 2;
  text(466, 109, "ス", !sp);
  text(466, 125, "ピ", !sp);
  text(486, 109, "ス", !st);
  text(486, 125, "タ", !st);
  for (int k = 3; k <= 12; ++k) text(506 + 20 * (k - 3), 125, ability_heads[k - 3], kakutoku_sort_mode != k);
}

void draw_buttons(const std::vector<sort_button>& buttons) {
  for (const sort_button& b : buttons) text(b.x, b.y, b.label, kakutoku_sort_mode != b.key);
  speed_stamina_buttons();
}

// The first three entries are the time keys. offer_release takes exactly these through begin() +
// 3, so their order matters.
const std::vector<sort_button> univ_buttons = {
    {0, 220, 125, "5千best"},     {-1, 310, 125, "1500"},      {-2, 390, 125, "10000"},
    {101, 130, 125, "高校ID順"},  {102, 130, 105, "検索高校順"}, {104, 130, 85, "自分の高校"},
    {201, 870, 105, "大学ID順"},  {202, 870, 85, "自分の大学"},  {301, 940, 125, "仲良し度"}};
// front() is the 1500best key, the only key button the high-school offer list uses.
const std::vector<sort_button> koukou_buttons = {
    {-1, 310, 125, "1500best"}, {101, 870, 105, "高校ID順"}, {102, 940, 125, "検索高校順"}, {104, 870, 85, "自分の高校"}};

// One row of either list: the common columns (letters, abilities, percentage, 交渉する).
void draw_row_common(int h, int y, const odds_pair& odds, bool can_negotiate) {
  const koukou_runner& r = koukou_runner_table[h];
  text(470, y, rank_letter(r.speed));
  text(490, y, rank_letter(r.stamina));
  for (int k = 0; k < 10; ++k) text(510 + 20 * k, y, std::string(1, ability_letter(abilities_of(r, k))));
  const int p = odds_percent(odds);
  // A share below 1 is shown as "1％未".
  text(710, y, p < 1 ? format_text("%d％未", 1) : format_text("%d％", p));
  if (can_negotiate) text(770, y, "交渉する", true);
}

void draw_rows(bool univ) {
  for (int i = 0; i < kakutoku_rows; ++i) {
    // The list index for this row. For example, page 2, row 5 is entry 45.
    const int k = kakutoku_page * kakutoku_rows + i;
    // Both arrays are cleared before the checks, so a skipped row leaves -1 and its clicks are
    // ignored.
    kakutoku_row_runner[i] = -1;
    kakutoku_row_koukou[i] = -1;
    if (k < 0 || k >= kakutoku_list_size) continue;
    const int h = naitei_list[k];
    if (h < 0 || h >= koukou_runner_count) continue;
    const koukou_runner& r = koukou_runner_table[h];
    kakutoku_row_runner[i] = h;
    kakutoku_row_koukou[i] = r.koukou;
    const int y = list_top + row_step * i;
    // Even list indices get the green stripe.
    if (k % 2 == 0) draw_box(0, y - 2, 1023, y + 18, get_color(0, 50, 0), true);
    text(2, y, field_text(r.name), univ);
    if (univ) {
      text(110, y, koukou_name(r.koukou), true);
      text(220, y, time_text(r.best_5000, true));
      text(310, y, time_text(r.best_1500, false));
      text(390, y, time_text(r.best_10000, true));
      // 交渉する appears only when the runner's offer is not already with the player's university.
      draw_row_common(h, y, negotiation_odds(h), r.naitei_univ != my_univ);
      if (valid_univ(r.naitei_univ)) text(870, y, univ_name(r.naitei_univ));
      text(985, y, format_text("%d", r.friendship));
    } else {
      text(310, y, time_text(r.best_1500, false));
      draw_row_common(h, y, koukou_negotiation_odds(h), r.koukou != my_koukou);
      text(870, y, koukou_name(r.koukou));
    }
  }
}

void draw_univ_frame() {
  clear_draw_screen();
  const bool scout = shisetsu_table[scout_facility].owned[my_univ] == 1;
  // The remaining negotiations are shown even when the funds can no longer pay for one. negotiate
  // checks the funds itself.
  const int left = kakutoku_negotiation_max - kakutoku_negotiation_used;
  text(700, 40, turn_date_text(cur_year, cur_month, cur_day));
  text(890, 0, "進む(ENTER)＞＞", true);
  text(600, 0, "前回大会画面", true);
  text(0, 0, "来月大学に入学する選手を獲得する最終チャンスが巡ってきました。");
  text(0, 20, "交渉1回につき旅費等で経費が5掛かります。");
  text(0, 40, scout ? "スカウトを雇っているので最大5回まで交渉ができます。" : "スカウトを雇っていないので最大3回だけ交渉ができます。");
  text(0, 80, format_text("資金残高 %d", univ_table[my_univ].funds));
  text(300, 80, format_text("資金に余裕があればあと%d回交渉できます。", left));
  text(2, 125, format_text("%2d頁目/%d頁", kakutoku_page + 1, kakutoku_pages));
  text(870, 125, "内定大学");
  text(710, 125, "確率");
  draw_buttons(univ_buttons);
  draw_rows(true);
  text(0, 648, "↑↓でページ切り替え、SHIFT+↑↓で10頁ずつ、選手名・高校名クリックで詳細、高校名をSHIFT+クリックで上位表示");
  text(0, 668, "※スピードとスタミナのランクは大学基準に更新しています");
  text(0, 688, "※入学時の長距離粘りはこの時点のスタミナとある程度関係し、スパート力もこの時点のスピードと関係します");
  text(0, 708, "※高校卒業・大学入学という大きな環境の変化に伴い、このイベント前に比べて、安定感の能力は大きく変化しています。");
  text(0, 728, "※単は単独走、気は気の強さ、カリはカリスマ性、風は風耐性、暑は暑さ耐性、寒は寒さ耐性、安は安定感、回は回復力");
  screen_flip();
}

void draw_koukou_frame() {
  clear_draw_screen();
  text(700, 40, turn_date_text(cur_year, cur_month, cur_day));
  text(890, 0, "進む(ENTER)＞＞", true);
  text(0, 0, "来月高校に入学する選手を獲得する最終チャンスが巡ってきました。");
  text(0, 20, "高校への勧誘交渉は経費は掛かりません。");
  text(0, 40, "最大5回まで交渉ができます。");
  text(300, 80, format_text("あと%d回交渉できます。", kakutoku_negotiation_max - kakutoku_negotiation_used));
  text(2, 125, format_text("%2d頁目/%d頁", kakutoku_page + 1, kakutoku_pages));
  text(870, 125, "内定高校");
  text(710, 125, "確率");
  draw_buttons(koukou_buttons);
  draw_rows(false);
  text(0, 688, "↑↓でページ切り替え、SHIFT+↑↓で10頁ずつ");
  text(0, 728, "※単は単独走、気は気の強さ、カリはカリスマ性、風は風耐性、暑は暑さ耐性、寒は寒さ耐性、安は安定感、回は回復力");
  screen_flip();
}

// ---- input -----------------------------------------------------------------------------------

// The name and school of a row on screen (kakutoku_row_runner / kakutoku_row_koukou): the
// runner page, the school page, or with SHIFT the school's runners first (key 103, page 0).
// True when one was clicked.
bool row_page_clicks() {
  for (int i = 0; i < kakutoku_rows; ++i) {
    const int y = list_top + row_step * i;
    if (kakutoku_row_runner[i] < 0) continue;
    // The name sits at x 2 to 98 and the school at x 110 to 206.
    if (left_clicked(2, y, 98, y + 16)) {
      sel_koukou_runner = kakutoku_row_runner[i];
      shown_koukou = kakutoku_row_koukou[i];
      kakutoku_koukou_runner_view();
      return true;
    }
    if (left_clicked(110, y, 206, y + 16)) {
      // A SHIFT-click opens no page. It switches to key 103 for this school, and the caller's
      // redraw re-ranks the list.
      if (shift_held()) {
        kakutoku_top_koukou = kakutoku_row_koukou[i];
        kakutoku_sort_mode = 103;
        kakutoku_page = 0;
      } else {
        shown_koukou = kakutoku_row_koukou[i];
        sel_koukou_runner = kakutoku_row_runner[i];
        kakutoku_koukou_school_view();
      }
      return true;
    }
  }
  return false;
}

// A text drawn alone, then any key and ENTER pressed and released. False when the window went.
bool hit_enter_page(int x, int y, const std::string& s) {
  clear_draw_screen();
  text(x, y, s);
  screen_flip();
  // Either wait failing is taken as a closed window.
  if (!wait_fresh_input() || !wait_enter_release()) {
    game_mode = 1;
    return false;
  }
  return true;
}

// The two-button page: 1 for the first button, 0 for the second, -1 when the window went.
int choice_page(const std::vector<page_text>& texts, int x1, int x1r, int x2r) {
  show_page(texts);
  while (true) {
    // Both buttons lie on the y band 300 to 316. Only their x ranges come from the caller.
    if (left_clicked(x1, 300, x1r, 316)) return 1;
    if (left_clicked(600, 300, x2r, 316)) return 0;
    if (!idle_poll()) return -1;
  }
}

// The sort buttons' rectangles; true when one was clicked (the key and page 0 are set).
bool sort_clicked(const std::vector<sort_button>& buttons, bool with_speed) {
  for (const sort_button& b : buttons) {
    // The 10000 button is narrower, 64 pixels. The others are 80.
    const int w = b.key == -2 ? 64 : 80;
    if (left_clicked(b.x, b.y, b.x + w, b.y + 16)) {
      kakutoku_sort_mode = b.key;
      kakutoku_page = 0;
      return true;
    }
  }
  if (!with_speed) return false;
  int key = 0;
  // The rectangles span y 109 to 141, so they cover both stacked characters.
  if (left_clicked(466, 109, 482, 141)) key = 1;
  else if (left_clicked(486, 109, 502, 141)) key = 2;
  // The scan stops at the first hit.
  for (int k = 3; k <= 12 && key == 0; ++k)
    if (left_clicked(506 + 20 * (k - 3), 125, 522 + 20 * (k - 3), 141)) key = k;
  if (key == 0) return false;
  kakutoku_sort_mode = key;
  kakutoku_page = 0;
  return true;
}

// ↑↓ with or without SHIFT; true when the page turned (after the 200 ms wait).
bool page_keys() {
  int delta = 0;
  const bool shift = shift_held();
  // For example, SHIFT+↑ on page 3 goes to -7 and wraps to the last page.
  if (key_down(KEY_UP)) delta = shift ? -10 : -1;
  else if (key_down(KEY_DOWN)) delta = shift ? 10 : 1;
  if (delta == 0) return false;
  kakutoku_page = kakutoku_page_step(kakutoku_page, delta);
  // Without the pause a held key would turn several pages per frame.
  wait_timer(200);
  return true;
}

// The search box and entry; true when a text was entered (key 102, page 0).
bool search_entry() {
  draw_box(100, 100, 800, 210, get_color(0, 50, 0), true);
  text(120, 140, "検索する高校名を全角6文字以内で入力してください(ENTERで確定、ESCでキャンセル)");
  screen_flip();
  std::string typed;
  // A result of 1 means text was entered, -1 that the window went, and anything else a cancel.
  const int result = key_input_string(140, 170, 12, typed, true);
  if (result == -1) game_mode = 1;
  if (result != 1) return false;
  // The buffer is cleared before conversion so no bytes from an earlier search remain after a
  // shorter name. Conversion writes at most 13 bytes.
  std::memset(school_search_text, 0, sizeof school_search_text);
  utf8_to_cp932_field(school_search_text, 13, typed);
  if (!wait_enter_release()) return false;
  kakutoku_sort_mode = 102;
  kakutoku_page = 0;
  return true;
}

// The page that asks before ending with negotiations left: true to end.
int end_confirm() {
  show_page({{100, 100, "まだ交渉回数が残っていますが本当にスカウトを終了してよろしいですか？"},
             {400, 200, "はい(ENTER)", button_green()},
             {400, 400, "いいえ", button_green()}});
  while (true) {
    // ENTER also counts as yes. The result is 1 for yes, 0 for no and -1 for a closed window.
    if (left_clicked(400, 200, 496, 216) || key_pressed_released(KEY_RETURN) == 1) return 1;
    if (left_clicked(400, 400, 528, 416)) return 0;
    if (!idle_poll()) return -1;
  }
}

// The confirmation before a negotiation: 1 go on, 0 back, -1 window gone.
int negotiation_confirm(int h, const odds_pair& odds) {
  const int p = odds_percent(odds);
  // The attempt number shown is the runner's earlier attempts plus one.
  return choice_page({{0, 100, "交渉しようとしている人物は　" + field_text(koukou_runner_table[h].name)},
                      {0, 150, format_text("交渉回数　%d回目", kakutoku_attempts[h] + 1)},
                      {0, 200, p < 1 ? format_text("交渉成功確率　%d％未満", 1) : format_text("交渉成功確率　%d％", p)},
                      {300, 300, "交渉する", button_green()},
                      {600, 300, "やっぱりやめる", button_green()}},
                     300, 380, 728);
}

// The offer holders listed by the offer list: the player's 10 offers (slot order), or his 5
// first-years (index order).
std::vector<int> univ_holders() {
  std::vector<int> out;
  // Scans runners in index order, keeping grade-3 runners whose offer is with the player's
  // university.
  for (int h = 0; h < koukou_runner_count; ++h)
    if (koukou_runner_table[h].grade == 3 && koukou_runner_table[h].naitei_univ == my_univ) out.push_back(h);
  return out;
}
std::vector<int> koukou_holders() {
  std::vector<int> out;
  for (int h = 0; h < koukou_runner_count; ++h)
    if (koukou_runner_table[h].grade == 1 && koukou_runner_table[h].koukou == my_koukou) out.push_back(h);
  return out;
}

void draw_offer_list(const std::vector<int>& holders, bool univ) {
  clear_draw_screen();
  text(0, 0, univ ? "10人までしか獲得できません。" : "5人までしか獲得できません。");
  text(0, 20, "内定を取り消す選手を1人決定してください");
  text(700, 40, turn_date_text(cur_year, cur_month, cur_day));
  text(710, 125, "確率");
  text(870, 125, univ ? "内定大学" : "内定高校");
  if (univ) text(600, 0, "前回大会画面", true);
  speed_stamina_buttons();
  if (univ) {
    for (const sort_button& b : univ_buttons)
      if (b.key <= 0) text(b.x, b.y, b.label, kakutoku_sort_mode != b.key);
  } else {
    text(310, 125, "1500best", kakutoku_sort_mode != -1);
  }
  // Only the first 10 holders get row entries. The rest stay -1, so row_page_clicks ignores them.
  for (int i = 0; i < kakutoku_rows; ++i) {
    const bool shown = i < 10 && static_cast<size_t>(i) < holders.size();
    kakutoku_row_runner[i] = shown ? holders[i] : -1;
    kakutoku_row_koukou[i] = shown ? koukou_runner_table[holders[i]].koukou : -1;
  }
  for (size_t i = 0; i < holders.size() && i < 10; ++i) {
    const koukou_runner& r = koukou_runner_table[holders[i]];
    const int y = list_top + row_step * static_cast<int>(i);
    if (i % 2 == 0) draw_box(0, y - 2, 1023, y + 18, get_color(0, 50, 0), true);
    text(2, y, field_text(r.name), univ);
    if (univ) {
      text(110, y, koukou_name(r.koukou), true);
      text(220, y, time_text(r.best_5000, true));
      text(390, y, time_text(r.best_10000, true));
    }
    text(310, y, time_text(r.best_1500, false));
    // The negotiate column is turned off, and 内定取消 takes its place.
    draw_row_common(holders[i], y, univ ? negotiation_odds(holders[i]) : koukou_negotiation_odds(holders[i]), false);
    text(770, y, "内定取消", true);
    text(870, y, univ ? univ_name(r.naitei_univ) : koukou_name(r.koukou));
  }
  if (univ) text(0, 708, "スピードとスタミナのランクは大学基準に更新しています");
  text(0, 728, "※単は単独走、気は気の強さ、カリはカリスマ性、風は風耐性、暑は暑さ耐性、寒は寒さ耐性、安は安定感、回は回復力");
  screen_flip();
}

// Whether the offer list sorts by the current key: the times and letters (5千best, 1500, 10000
// for the university); any other key keeps index order.
bool offer_list_key(bool univ) {
  const int m = kakutoku_sort_mode;
  // For example, key 101 gives false, and key 0 gives true only for the university list.
  return (m >= 1 && m <= 12) || m == -1 || (univ && (m == 0 || m == -2));
}

// The offer holders in the order of the list's sort key.
std::vector<int> offer_rows(bool univ) {
  const std::vector<int> holders = univ ? univ_holders() : koukou_holders();
  const int n = static_cast<int>(holders.size());
  std::vector<double> keys(holders.size());
  std::vector<int32_t> idx(holders.size());
  for (int i = 0; i < n; ++i) {
    // When the key is not used, every key is 0, so the stable sort keeps the holders in index
    // order.
    keys[i] = !offer_list_key(univ) ? 0 : univ ? univ_key(holders[i]) : koukou_key(holders[i]);
    idx[i] = i;
  }
  // idx holds positions into holders, and the next loop maps them back to runner indices.
  stable_sort_by_key(keys.data(), idx.data(), n);
  std::vector<int> order(holders.size());
  for (int i = 0; i < n; ++i) order[i] = holders[idx[i]];
  return order;
}

// Waits in the offer list until a holder is released for won runner r. False when the window went.
bool offer_release(int r, bool univ) {
  while (true) {
    // Re-ranked on each outer pass, so a click on row i refers to the same order that was just
    // drawn.
    const std::vector<int> order = offer_rows(univ);
    univ ? kakutoku_univ_naitei_draw() : kakutoku_koukou_naitei_draw();
    bool redraw = false;
    while (!redraw) {
      if (univ && left_clicked(600, 0, 712, 16)) {
        kakutoku_event_active = 1;
        last_race_screen();
        kakutoku_event_active = 0;
        redraw = true;
      }
      if (univ && !redraw && row_page_clicks()) redraw = true;
      // Clicks are read only on the 内定取消 column, x 770 to 850.
      for (size_t i = 0; i < order.size() && i < 10 && !redraw; ++i) {
        const int y = list_top + row_step * static_cast<int>(i);
        if (!left_clicked(770, y, 850, y + 16)) continue;
        const int c = order[i];
        const int yes = choice_page({{0, 100, "取消ししようとしている人物は　" + field_text(koukou_runner_table[c].name)},
                                     {300, 300, "取消しする", button_green()},
                                     {600, 300, "やっぱりやめる", button_green()}},
                                    300, 380, 712);
        // There is no way out of this loop except a release or a closed window, so a won runner
        // always costs one holder.
        if (yes < 0) return false;
        if (yes == 1) {
          preparing_box();
          if (univ) kakutoku_univ_release(c, r);
          else kakutoku_koukou_release(c, r);
          return true;
        }
        redraw = true;
      }
      // Only the time keys (the first three university buttons, or 1500best) plus the speed,
      // stamina and ability buttons respond here.
      if (!redraw && sort_clicked(univ ? std::vector<sort_button>{univ_buttons.begin(), univ_buttons.begin() + 3}
                                       : std::vector<sort_button>{koukou_buttons.front()},
                                  true))
        redraw = true;
      if (!redraw && !idle_poll()) return false;
    }
  }
}

// One negotiation with runner h. False when the window went.
bool negotiate(int h, bool univ) {
  koukou_runner& r = koukou_runner_table[h];
  // An already won runner, or one already holding the player's offer, takes no draw and no cost.
  if (kakutoku_won[h] == 1) return true;
  if (univ ? r.naitei_univ == my_univ : r.koukou == my_koukou) return true;
  // Only the university phase checks funds. A closed window during the notice returns false.
  if (univ && univ_table[my_univ].funds < kakutoku_cost) return hit_enter_page(300, 300, "資金不足です(Hit Enter Key)");
  if (kakutoku_negotiation_max - kakutoku_negotiation_used < 1)
    return hit_enter_page(300, 300, "これ以上は交渉できません。(Hit Enter Key)");
  const odds_pair odds = univ ? negotiation_odds(h) : koukou_negotiation_odds(h);
  const int go = negotiation_confirm(h, odds);
  if (go < 0) return false;
  if (go == 0) return true;
  // The attempt, the used count and the fee all apply whether the draw wins or loses.
  kakutoku_attempts[h] += 1;
  const bool won = odds_draw(odds);
  kakutoku_negotiation_used += 1;
  if (univ) univ_table[my_univ].funds -= kakutoku_cost;
  if (!won) return hit_enter_page(200, 300, "残念ながら交渉は成功しませんでした。(Hit Enter Key)");
  if (!hit_enter_page(200, 300, "おめでとうございます！！交渉成功です！！(Hit Enter Key)")) return false;
  // The runner is marked won before the release, so a later click on him does nothing.
  kakutoku_won[h] = 1;
  return offer_release(h, univ);
}

// Leaves kakutoku_page, kakutoku_sort_mode and kakutoku_top_koukou as they are, so both phases
// share them.
void phase_reset() {
  kakutoku_negotiation_used = 0;
  std::memset(kakutoku_attempts, 0, sizeof kakutoku_attempts);
  std::memset(kakutoku_won, 0, sizeof kakutoku_won);
}

// The loop of either phase until it ends (or the window goes: game_mode 1).
void phase_loop(bool univ) {
  // Each redraw re-ranks the whole grade list before drawing.
  const auto redraw = [univ] { univ ? kakutoku_univ_draw() : kakutoku_koukou_draw(); };
  redraw();
  while (game_mode != 1) {
    bool dirty = false;
    if (univ && left_clicked(600, 0, 712, 16)) {
      kakutoku_event_active = 1;
      last_race_screen();
      kakutoku_event_active = 0;
      dirty = true;
    }
    if (univ && !dirty && row_page_clicks()) dirty = true;
    if (!dirty && (left_clicked(890, 0, 1023, 16) || key_pressed_released(KEY_RETURN) == 1)) {
      // The confirmation is asked only when a negotiation remains and, for the university, the
      // funds cover one. Otherwise the phase ends at once.
      const bool left = kakutoku_negotiation_max - kakutoku_negotiation_used >= 1 &&
                        (!univ || univ_table[my_univ].funds >= kakutoku_cost);
      const int end = left ? end_confirm() : 1;
      if (end < 0) game_mode = 1;
      // A result of 1 ends the phase, and -1 also leaves after setting game_mode. Only 0 stays in
      // the loop.
      if (end != 0) return;
      dirty = true;
    }
    for (int i = 0; i < kakutoku_rows && !dirty; ++i) {
      const int y = list_top + row_step * i;
      if (kakutoku_row_runner[i] < 0 || !left_clicked(770, y, 850, y + 16)) continue;
      // A false result means the window went, because negotiate returns true on every other path.
      if (!negotiate(kakutoku_row_runner[i], univ)) game_mode = 1;
      dirty = true;
    }
    if (!dirty && page_keys()) dirty = true;
    if (!dirty && (univ ? left_clicked(130, 105, 210, 121) : left_clicked(940, 125, 1020, 141))) {
      search_entry();
      dirty = true;
    }
    if (!dirty && sort_clicked(univ ? univ_buttons : koukou_buttons, true)) dirty = true;
    // Checked before the redraw, so nothing is drawn after the window has gone.
    if (game_mode == 1) return;
    if (dirty) redraw();
    if (!idle_poll()) return;
  }
}

}  // namespace

// The fame of the player's school against ten times that of the rival holding the runner
// (none: certain), capped at the setting's percent.
static odds_pair fame_odds(int64_t own_fame, bool rival, int64_t rival_fame) {
  // With no rival, other stays 0 and the share is 100. With own 50 and rival 20, other is 200,
  // which gives 20% before the cap.
  odds_pair o{own_fame, 0};
  if (rival) {
    o.other = 10 * rival_fame;
    cap_odds(o);
  }
  return o;
}

odds_pair negotiation_odds(int r) {
  const koukou_runner& h = koukou_runner_table[r];
  odds_pair o = fame_odds(valid_univ(my_univ) ? kakutoku_univ_fame[my_univ] : 0, valid_univ(h.naitei_univ),
                          valid_univ(h.naitei_univ) ? kakutoku_univ_fame[h.naitei_univ] : 0);
  // Friendship is added in points after the cap, so it can push the chance above the cap. For
  // example, 20% plus 15 gives own 35 and other 65.
  if (h.friendship > 0) {
    int64_t p = percent_of(o.own, o.other) + h.friendship;
    if (p > 100) p = 100;
    o.own = p;
    o.other = 100 - p;
  }
  return o;
}

odds_pair koukou_negotiation_odds(int p) {
  const koukou_runner& h = koukou_runner_table[p];
  // An invalid school for the player or the runner counts as fame 0 or as no rival.
  return fame_odds(valid_koukou(my_koukou) ? kakutoku_koukou_fame[my_koukou] : 0, valid_koukou(h.koukou),
                   valid_koukou(h.koukou) ? kakutoku_koukou_fame[h.koukou] : 0);
}

int odds_percent(const odds_pair& o) { return static_cast<int>(percent_of(o.own, o.other)); }

bool odds_draw(const odds_pair& o) {
  const int64_t total = o.own + o.other;
  // Fame stays far below the draw's range; the clamp only guards against a corrupt save.
  if (total > 0x7fffffff) return static_cast<double>(get_rand(0x7ffffffe)) / 0x7fffffff >= static_cast<double>(o.other) / total;
  // Drawn even when the outcome is sure (one side 0, or nothing at all: a bound below 0 gives 0),
  // so every negotiation takes its draw and the school year's later draws stay in step.
  const int x = get_rand(static_cast<int>(std::max<int64_t>(total, 0) - 1));
  // With own 30 and other 70 the bound is 99, and only draws of 70 or more succeed. A total of 0
  // or less always succeeds.
  return total <= 0 || x >= o.other;
}

int32_t kakutoku_page_step(int32_t page, int delta) {
  // The step wraps instead of clamping. For example, page 430 plus 10 is 440, which wraps to 0
  // rather than 4.
  page += delta;
  if (page < 0) return kakutoku_pages - 1;
  if (page > kakutoku_pages - 1) return 0;
  return page;
}

void kakutoku_list_rank(int grade, bool univ_keys) {
  int n = 0;
  // Collects up to 8705 runners of the grade in index order, writing into the shared sort buffers.
  for (int h = 0; h < koukou_runner_count && n < kakutoku_list_size; ++h) {
    if (koukou_runner_table[h].grade != grade) continue;
    koukou_runner_sort_key[n] = univ_keys ? univ_key(h) : koukou_key(h);
    koukou_runner_sort_idx[n] = h;
    ++n;
  }
  stable_sort_by_key(koukou_runner_sort_key, koukou_runner_sort_idx, n);
  // Entries past the count are padded with -1, which draw_rows skips.
  for (int i = 0; i < kakutoku_list_size; ++i) naitei_list[i] = i < n ? koukou_runner_sort_idx[i] : -1;
}

int naitei_replacement(int u, int slot) {
  int best = -1;
  for (int h = 0; h < koukou_runner_count; ++h) {
    const koukou_runner& r = koukou_runner_table[h];
    if (r.grade != 3 || valid_univ(r.naitei_univ)) continue;
    // The strict less-than keeps the lowest index on a tie of best_5000.
    if (best < 0 || r.best_5000 < koukou_runner_table[best].best_5000) best = h;
  }
  if (best < 0) return -1;
  koukou_runner_table[best].naitei_univ = u;
  koukou_runner_table[best].naitei_slot = slot;
  koukou_runner_to_univ(slot, best);
  return best;
}

int kakutoku_univ_release(int c, int r) {
  koukou_runner& held = koukou_runner_table[c];
  koukou_runner& won = koukou_runner_table[r];
  // The slot is read before the holder's fields are cleared.
  const int slot = held.naitei_slot;
  held.naitei_univ = -1;
  held.naitei_slot = -1;
  koukou_runner_to_univ(slot, r);
  // The losing university and its slot are read before the won runner's fields are overwritten.
  const int lost = valid_univ(won.naitei_univ) ? won.naitei_univ : -1;
  const int lost_slot = won.naitei_slot;
  won.naitei_univ = my_univ;
  won.naitei_slot = slot;
  // The replacement runs after the won runner holds a valid offer, so the scan for a runner
  // without an offer cannot pick him.
  if (lost >= 0) naitei_replacement(lost, lost_slot);
  return lost;
}

void kakutoku_koukou_release(int c, int p) {
  // The pupil's old school is copied before his own school is overwritten, which makes this a
  // swap.
  koukou_runner_table[c].koukou = koukou_runner_table[p].koukou;
  koukou_runner_table[p].koukou = my_koukou;
}

void kakutoku_univ_draw() {
  preparing_box();
  kakutoku_list_rank(3, true);
  draw_univ_frame();
}

void kakutoku_koukou_draw() {
  preparing_box();
  kakutoku_list_rank(1, false);
  draw_koukou_frame();
}

void kakutoku_univ_naitei_draw() { draw_offer_list(offer_rows(true), true); }
void kakutoku_koukou_naitei_draw() { draw_offer_list(offer_rows(false), false); }

// Grade-3 speed and stamina ranks are recomputed on the university scale before the list is shown.
void kakutoku_univ_negotiations() {
  for (int h = 0; h < koukou_runner_count; ++h) {
    koukou_runner& r = koukou_runner_table[h];
    if (r.grade != 3) continue;
    r.speed = koukou_runner_univ_speed_rank(h);
    r.stamina = koukou_runner_univ_stamina_rank(h);
  }
  kakutoku_negotiation_max = shisetsu_table[scout_facility].owned[my_univ] == 1 ? 5 : 3;
  phase_reset();
  phase_loop(true);
}

// Every runner's ranks are recomputed, and the key is forced to 1500best. The page stays as the
// university phase left it.
void kakutoku_koukou_recruiting() {
  for (int h = 0; h < koukou_runner_count; ++h) {
    koukou_runner& r = koukou_runner_table[h];
    r.speed = koukou_runner_speed_rank(r);
    r.stamina = koukou_runner_stamina_rank(r);
  }
  kakutoku_negotiation_max = 5;
  kakutoku_sort_mode = -1;
  phase_reset();
  phase_loop(false);
}
