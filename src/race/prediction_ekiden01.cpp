/*
 * Shows the New Year relay's pre-race prediction as two pages sharing one set of model times.
 * prediction_times asks ai_time_model_predict for each entered runner's time and sums them per
 * university. The overall view ranks the universities by those totals and lists each section's
 * fastest predicted runner. The detail view adds one section at a time to running totals; for each
 * section it re-ranks the universities into univ_sort_idx and sorts that section's runners into
 * sort_idx. draw_column reads both orders, so it must run right after they are sorted.
 * prediction_ekiden01_view redraws whichever page prediction_detail_mode selects and then polls
 * input until a click or key asks for a redraw or leaves the page.
 */
#include "race/prediction_ekiden01.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/ai_time_model.h"
#include "raceinfo/info_page.h"
#include "race/race_state.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"

int32_t prediction_detail_mode = 0;
int32_t prediction_scroll_x = 10;

namespace {

constexpr int column_width = 906;
constexpr int first_column_x = 10;
// Left edge that puts the tenth column (m = 9) at x = 10: 10 - 9 × 906 = -8144.
constexpr int last_column_x = 10 - 9 * column_width;
// Both values only need to sort after real times: not_in_race after every field total, not_entered
// after every entered runner's time.
constexpr double not_in_race = 3600001.0;
constexpr double not_entered = 360001.0;

// Only grades 1 to 4 index ekiden01_section; any other grade counts as not entered.
int entry_section(const univ_runner& r) { return r.grade >= 1 && r.grade <= 4 ? r.ekiden01_section[r.grade - 1] : -1; }

bool univ_in_race(int u) { return univ_table[u].qualified_ekiden01 == 1; }


// Drops the fraction and keeps minutes above 59. For example, 3725.8 s gives 62分05秒.
std::string ms(double t) {
  const int s = static_cast<int>(t);
  return format_text("%2d分%02d秒", s / 60, s % 60);
}

// Universities by total, stable (equal totals in index order).
void rank_univs(const double total[univ_count]) {
  rank_ascending(univ_sort_key, univ_sort_idx, univ_count, [&](int u) { return total[u]; });
}

void draw_overall() {
  double runner_time[univ_runner_count], total[univ_count];
  const int n = prediction_times(runner_time, total);
  rank_univs(total);
  clear_draw_screen();
  draw_string_to_handle(300, 20, "正月駅伝直前AI順位予想！！　　" + weather_pair_text(), text_grey(), font_24);
  std::vector<page_text> t{{2, 60, "機械学習したAIが算出した順位予想です"}, {2, 100, "総合順位予想"}, {400, 100, "区間賞予想"}};
  // Only the first n ranked rows are listed; universities outside the field sort behind them
  // because of their 3600001 totals.
  for (int i = 0; i < n; ++i) {
    const int u = univ_sort_idx[i];
    t.push_back({2, 120 + 20 * i, format_text("%2d位 %s", i + 1, field_text(univ_table[u].name).c_str())});
    t.push_back({160, 120 + 20 * i, race_time_text("%d時間%02d分%02d秒", total[u])});
  }
  // Sections with no entered runner have no winner and leave their row empty.
  for (int s = 0; s < kukansuu && s < 10; ++s) {
    const int w = prediction_section_winner(runner_time, s);
    if (w < 0) continue;
    const univ_runner& r = univ_runner_table[w];
    const int u = std::clamp<int>(r.univ, 0, univ_count - 1);
    t.push_back({400, 120 + 20 * s,
                 format_text("%2d区 %s(%d) %s", s + 1, field_text(r.name).c_str(), r.grade, field_text(univ_table[u].name).c_str())});
    t.push_back({700, 120 + 20 * s, ms(ai_time_model_predict(w, s))});
  }
  t.push_back({450, 450, "区間別順位推移表示へ", button_green()});
  t.push_back({0, 0, "＜＜戻る", button_green()});
  t.push_back({890, 0, "進む(ENTER)＞＞", button_green()});
  t.push_back({0, 672, "※正月駅伝だけは、走る区間、天候、各選手の能力と走破タイムをAIに機械学習させてみました"});
  t.push_back({0, 692, "　ただ、作者がポンコツなので、AIもポンコツであまりあたらないかもしれません"});
  t.push_back({0, 712, "　例えば、チームの目標順位を下回った位置を走っている場合の前半突っ込みに伴うタイムロスも考慮できてないと思われます"});
  t.push_back({0, 752, "　このゲームでの駅伝のタイム計算が気になる方は駅伝レース中にBキーを押してみてね！"});
  draw_page_texts(t);
  screen_flip();
}

const char* letter(int rank) { return rank_letter_table[std::clamp(rank, 0, 5)]; }

// The rows of column m: the universities by their total after section m and each one's runner.
void draw_column(int m, int n, const double total[univ_count], const double runner_time[univ_runner_count]) {
  const int x = prediction_scroll_x + column_width * m;
  std::vector<page_text> t;
  const int len = m < max_sections ? kukan_len[m] : 0;
  t.push_back({x + 2, 60, format_text("%2d区(%d.%dkm)終了時点予想", m + 1, len / 10, len % 10)});
  static const struct {
    int dx;
    const char* text;
  } titles[] = {{565, "走"}, {581, "距"}, {606, "登"}, {626, "下"}, {646, "単"}, {666, "気"}, {686, "カ"},
                {706, "風"}, {726, "暑"}, {746, "寒"}, {766, "粘"}, {786, "ス"}, {806, "疲"}, {831, "調子"}};
  for (const auto& c : titles) t.push_back({x + c.dx, 100, c.text});
  // On the first column only, a yellow box frames the カ column, which the note at the bottom
  // explains.
  if (m == 0) draw_box(x + 685, 97, x + 705, 522, get_color(255, 255, 0), false);
  for (int i = 0; i < n; ++i) {
    const int v = univ_sort_idx[i];
    const int y = 120 + 20 * i;
    t.push_back({x + 2, y, format_text("%2d位 %s", i + 1, field_text(univ_table[v].name).c_str())});
    t.push_back({x + 160, y, format_text("%2d時間%02d分%02d秒", static_cast<int>(total[v]) / 3600,
                                         static_cast<int>(total[v]) / 60 % 60, static_cast<int>(total[v]) % 60)});
    // sort_idx is this section's runners sorted by predicted time, so the position found here is
    // the runner's predicted section place.
    int p = -1;
    for (int q = 0; q < univ_runner_count; ++q) {
      const univ_runner& r = univ_runner_table[sort_idx[q]];
      if (r.univ == v && entry_section(r) == m) {
        p = q;
        break;
      }
    }
    if (p >= 0) {
      const int k = sort_idx[p];
      const univ_runner& r = univ_runner_table[k];
      t.push_back({x + 300, y, format_text("%s(%d年)", field_text(r.name).c_str(), r.grade)});
      t.push_back({x + 450, y, format_text("%2d位", p + 1)});
      const int secs = static_cast<int>(runner_time[k]);
      t.push_back({x + 490, y, format_text("%02d分%02d秒", secs / 60, secs % 60)});
      t.push_back({x + 570, y, letter(univ_runner_base_power_rank(r))});
      // The distance column stays blank when aptitude_distance_km gives a negative value.
      if (const int km = aptitude_distance_km(r.aptitude_distance); km >= 0) t.push_back({x + 580, y, format_text("%2d", km)});
      const int traits[] = {r.uphill,         r.downhill,       r.solo,           r.toughness, r.charisma,
                            r.wind_tolerance, r.heat_tolerance, r.cold_tolerance, r.nebari,    r.spurt};
      // The ten traits are placed 20 px apart under the headers 登 through ス.
      for (int j = 0; j < 10; ++j) t.push_back({x + 610 + 20 * j, y, letter(ability_rank(traits[j]))});
      t.push_back({x + 810, y, format_text("%2d", r.fatigue)});
      t.push_back({x + 835, y, format_text("%3d", r.condition)});
    }
    // The player's university gets a red frame in every drawn column.
    if (v == my_univ) draw_box(x, y - 2, x + 865, y + 18, get_color(255, 0, 0), false);
  }
  if (m == 0) t.push_back({prediction_scroll_x + 2, 180 + 20 * n, "※集団走の場合、その集団の中でカリスマの一番高い選手がその集団のペースを作ります"});
  draw_page_texts(t);
}

void draw_detail() {
  double runner_time[univ_runner_count], total[univ_count];
  const int n = prediction_times(runner_time, total);
  // The totals grow column by column: after column m they are the predicted times at the end of
  // section m.
  for (int u = 0; u < univ_count; ++u) total[u] = univ_in_race(u) ? 0.0 : not_in_race;
  clear_draw_screen();
  draw_string_to_handle(300, 2, "正月駅伝直前AI順位予想区間別詳細　" + weather_pair_text(), text_grey(), font_main);
  // A dark band on every other row, starting at the first.
  for (int l = 0; l < n; l += 2) draw_box(0, 118 + 20 * l, 1023, 138 + 20 * l, get_color(0, 50, 0), true);
  for (int m = 0; m < 10; ++m) {
    const int x = prediction_scroll_x + column_width * m;
    draw_box(x - 3, 57, x + 867, 123 + 20 * n, get_color(0, 100, 255), false);
  }
  for (int m = 0; m < 10; ++m) {
    for (int k = 0; k < univ_runner_count; ++k) {
      const univ_runner& r = univ_runner_table[k];
      const bool in_m = entry_section(r) == m;
      // Section m is added before ranking, so column m shows the standings at the end of section
      // m.
      if (in_m && r.univ >= 0 && r.univ < univ_count && univ_in_race(r.univ)) total[r.univ] += runner_time[k];
      sort_key[k] = in_m ? runner_time[k] : not_entered;
      sort_idx[k] = k;
    }
    rank_univs(total);
    // Runners outside section m get not_entered and sort after everyone in it; draw_column needs
    // this order.
    stable_sort_by_key(sort_key, sort_idx, univ_runner_count);
    // Columns wholly off the screen are computed (the totals run on) but not drawn.
    const int x = prediction_scroll_x + column_width * m;
    // A column is drawn only when its frame from x - 3 to x + 870 overlaps the screen's 0 to 1023.
    if (x + 870 >= 0 && x - 3 <= 1023) draw_column(m, n, total, runner_time);
  }
  draw_page_texts({{2, 2, "総合順位予想に戻る", button_green()}, {400, 704, "←→(左右矢印キー)で表示区間変更"}});
  screen_flip();
}

}  // namespace

int prediction_times(double runner_time[univ_runner_count], double univ_total[univ_count]) {
  for (int u = 0; u < univ_count; ++u) univ_total[u] = 0.0;
  for (int k = 0; k < univ_runner_count; ++k) {
    const univ_runner& r = univ_runner_table[k];
    const int s = entry_section(r);
    runner_time[k] = not_entered;
    // Runners in section 10 or later keep not_entered and add nothing to their university's total.
    if (s < 0 || s >= 10) continue;
    runner_time[k] = ai_time_model_predict(k, s);
    // A runner whose university index is out of range still gets a predicted time but adds to no
    // total.
    if (r.univ >= 0 && r.univ < univ_count) univ_total[r.univ] += runner_time[k];
  }
  int n = 0;
  for (int u = 0; u < univ_count; ++u) {
    if (univ_in_race(u))
      ++n;
    else
      univ_total[u] = not_in_race;
  }
  return n;
}

int prediction_section_winner(const double runner_time[univ_runner_count], int s) {
  int best = -1;
  // The strict comparison means no runner with a not_entered time can win, and a tie keeps the
  // lower index.
  double best_time = not_entered;
  for (int k = 0; k < univ_runner_count; ++k)
    if (entry_section(univ_runner_table[k]) == s && runner_time[k] < best_time) {
      best = k;
      best_time = runner_time[k];
    }
  return best;
}

void prediction_ekiden01_view() {
  prediction_detail_mode = 0;
  for (;;) {
    if (prediction_detail_mode == 0)
      draw_overall();
    else
      draw_detail();
    // Inputs are polled until one of them asks for a redraw or leaves the view.
    for (bool redraw = false; !redraw;) {
      if (prediction_detail_mode == 0) {
        if (left_clicked(0, 0, 80, 16)) {
          game_mode = 10;
          return;
        }
        if (left_clicked(450, 450, 642, 466)) {
          prediction_detail_mode = 1;
          redraw = true;
          continue;
        }
        // Going forward leaves game_mode unchanged, so the caller goes on to the race.
        if (left_clicked(890, 0, 1023, 16) || key_pressed_released(KEY_RETURN)) return;
      } else {
        if (left_clicked(2, 2, 194, 18)) {
          prediction_detail_mode = 0;
          redraw = true;
          continue;
        }
        if (key_pressed_released(KEY_LEFT)) {
          prediction_scroll_x += column_width;
          // Stops at the first column. For example, 10 + 906 = 916 > 0 snaps back to 10.
          if (prediction_scroll_x > 0) prediction_scroll_x = first_column_x;
          redraw = true;
          continue;
        }
        if (key_pressed_released(KEY_RIGHT)) {
          prediction_scroll_x -= column_width;
          // Stops at the last column. For example, -8144 - 906 = -9050 < -8154 snaps back to
          // -8144.
          if (prediction_scroll_x < -9 * column_width) prediction_scroll_x = last_column_x;
          redraw = true;
          continue;
        }
      }
      // Either mode value makes the page set game_mode to 1 and leave.
      if (game_mode == 1 || game_mode == -1) {
        game_mode = 1;
        return;
      }
      if (!idle_poll()) return;
    }
  }
}
