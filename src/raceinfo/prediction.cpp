/*
 * Predicts a race's result from each entered runner's raw_time for his distance alone, ranks the
 * teams by summed predicted time and picks each section's fastest runner. prediction_rank fills
 * shared sort buffers, then prediction_draw calls it and reads those buffers to paint the ranking.
 * University forms use sort_key, univ_sort_key and univ_sort_idx; high-school forms use
 * koukou_runner_sort_key, team_sort_key and team_finish_order. A prediction_form selects
 * university or high-school tables through member pointers, a fixed distance or the course's
 * section lengths, pass-place labels and whether section prizes show. The factory functions build
 * each race's form, and the _view functions draw it and wait for the user to leave.
 */
#include "raceinfo/prediction.h"

#include <algorithm>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/race_state.h"
#include "raceinfo/last_race.h"
#include "shell/input.h"
#include "shell/name_lists.h"
#include "shell/page.h"
#include "shell/shell_state.h"

namespace {

// not_entered keys runners without a section and caps the search for section winners; out_of_field
// is larger and keys universities outside the field.
constexpr double not_entered = 360001;
constexpr double out_of_field = 3600001;
// Groups of the team order, as the race results rank: the teams with a runner in every section
// by their sum, then the teams that lack a runner in some section (a sum without a section says
// nothing against a full team) by their sum, then the teams outside the field.
enum team_group { full_team = 0, short_team = 1, outside_field = 2 };

// A high-school runner's section comes from the entry for his grade, 1 to 3; any other grade reads
// as not entered.
int koukou_entry(const koukou_runner& r, int32_t (koukou_runner::*section)[3]) {
  return r.grade >= 1 && r.grade <= 3 ? (r.*section)[r.grade - 1] : -1;
}

double distance_of(const prediction_form& f, int section) {
  // A fixed-distance form uses that distance for every section; otherwise the course section's 100
  // m steps apply, and an index out of range gives 0.
  if (f.distance > 0) return f.distance;
  if (section < 0 || section >= max_sections) return 0;
  return 100.0 * std::clamp(kukan_len[section], 0, max_steps);
}

// The sections a team must fill: the course's, or the one race of a fixed distance.
uint32_t sections_to_fill(const prediction_form& f) {
  // Example: five sections all longer than zero give need 0b11111 = 31. A fixed-distance race
  // needs only bit 0, and a section of length 0 is never required.
  const int n = f.distance > 0 ? 1 : std::clamp(kukansuu, 0, max_sections);
  uint32_t need = 0;
  for (int s = 0; s < n; ++s)
    if (distance_of(f, s) > 0) need |= 1u << s;
  return need;
}

int koukou_team_slots(const prediction_form& f) { return std::clamp(f.team_count, 0, koukou_race_team_max); }

const koukou_runner* koukou_slot_runner(int k) {
  // A slot maps through the race's source table; an index outside the runner or school table
  // yields null.
  const int i = koukou_race_runner_src[k];
  return i >= 0 && i < koukou_runner_count ? &koukou_runner_table[i] : nullptr;
}
const koukou_team* koukou_slot_school(int j) {
  const int i = koukou_race_team_src[j];
  return i >= 0 && i < koukou_count ? &koukou_school_table[i] : nullptr;
}

// The predicted time of every runner slot, with the section he runs (-1 = not entered), and of
// every university its sum and the sections it fills.
void predict_univ(const prediction_form& f, double (&total)[univ_count], uint32_t (&filled)[univ_count],
                  int* section_of) {
  // Writes sort_key for every runner, which the section-winner search reads later; total and
  // filled must arrive zeroed, and only runners whose univ indexes the table add to them. Sections
  // from 32 up set no bit.
  for (int i = 0; i < univ_runner_count; ++i) {
    const univ_runner& r = univ_runner_table[i];
    const int s = runner_race_entry(r, f.univ_section);
    section_of[i] = s;
    if (s < 0) {
      sort_key[i] = not_entered;
      continue;
    }
    sort_key[i] = raw_time(r.base_power, r.aptitude_distance, distance_of(f, s));
    if (r.univ >= 0 && r.univ < univ_count) {
      total[r.univ] += sort_key[i];
      if (s < 32) filled[r.univ] |= 1u << s;
    }
  }
}

}  // namespace

prediction_result prediction_rank(const prediction_form& f) {
  prediction_result res{};
  // Section winners are computed only for forms that show section prizes, over the course's
  // sections.
  res.sections = f.section_prizes ? std::clamp(kukansuu, 0, max_sections) : 0;
  std::fill(std::begin(res.winner), std::end(res.winner), -1);
  static int section_of[koukou_race_runner_max > univ_runner_count ? koukou_race_runner_max : univ_runner_count];
  const uint32_t need = sections_to_fill(f);
  double* runner_key;
  int slots;
  if (!f.koukou) {
    double total[univ_count] = {};
    uint32_t filled[univ_count] = {};
    predict_univ(f, total, filled, section_of);
    bool in_field[univ_count];
    for (int u = 0; u < univ_count; ++u) {
      // A university is in the field when the form's flag member equals 1; res.teams counts them,
      // and the draw lists that many from the ranked order.
      in_field[u] = univ_table[u].*f.field_flag == 1;
      res.teams += in_field[u];
    }
    // Teams are ordered by group, then by sum, with outside teams keyed out_of_field; a team
    // missing a needed section ranks after every full team whatever its sum.
    rank_grouped(
        univ_sort_key, univ_sort_idx, univ_count, [&](int u) { return in_field[u] ? total[u] : out_of_field; },
        [&](int u) { return !in_field[u] ? outside_field : (filled[u] & need) == need ? full_team : short_team; });
    runner_key = sort_key;
    slots = univ_runner_count;
  } else {
    const int teams = koukou_team_slots(f);
    res.teams = teams;
    // The runner slots read are 15 per team, so 58 teams read slots 0 to 869.
    slots = 15 * teams;
    double total[koukou_race_team_max] = {};
    uint32_t filled[koukou_race_team_max] = {};
    for (int k = 0; k < slots; ++k) {
      const koukou_runner* r = koukou_slot_runner(k);
      const int s = r ? koukou_entry(*r, f.koukou_section) : -1;
      section_of[k] = s;
      if (s < 0) {
        koukou_runner_sort_key[k] = not_entered;
        continue;
      }
      koukou_runner_sort_key[k] = raw_time(r->base_power, r->aptitude_distance, distance_of(f, s));
      // A runner's team is found by matching his school to the race's team sources; a runner whose
      // school has no team here gets a time but adds to no sum.
      for (int j = 0; j < teams; ++j)
        if (koukou_race_team_src[j] == r->koukou) {
          total[j] += koukou_runner_sort_key[k];
          if (s < 32) filled[j] |= 1u << s;
          break;
        }
    }
    rank_grouped(
        team_sort_key, team_finish_order, teams, [&](int j) { return total[j]; },
        [&](int j) { return (filled[j] & need) == need ? full_team : short_team; });
    runner_key = koukou_runner_sort_key;
  }
  // The fastest runner of each section wins. The strict comparison keeps the lowest slot on a tie,
  // and a section without an entered runner keeps -1.
  for (int s = 0; s < res.sections; ++s) {
    double best = not_entered;
    for (int k = 0; k < slots; ++k)
      if (section_of[k] == s && runner_key[k] < best) {
        best = runner_key[k];
        res.winner[s] = k;
      }
  }
  return res;
}

namespace {

std::string team_row(const prediction_form& f, int place) {
  if (f.pass_places > 0)
    return place < f.pass_places ? format_text("通過%2d位 ", place + 1) : format_text("　　%2d位 ", place + 1);
  return format_text("%2d位 ", place + 1);
}

std::string koukou_team_name(int slot) {
  const koukou_team* t = koukou_slot_school(slot);
  return t ? field_text(t->name) : "";
}

}  // namespace

void prediction_draw(const prediction_form& f) {
  const prediction_result res = prediction_rank(f);
  const color_t grey = text_grey(), green = button_green();
  clear_draw_screen();
  draw_string_to_handle(300, 20, f.title, grey, font_24);
  draw_string_to_handle(2, 60, "コンピュータが出場選手の基本走力と距離適性のみから算出した順位予想です", grey, font_main);
  draw_string_to_handle(2, 100, "総合順位予想", grey, font_main);
  if (!f.koukou) {
    for (int k = 0; k < res.teams; ++k)
      draw_string_to_handle(2, 120 + f.row_step * k, team_row(f, k) + field_text(univ_table[univ_sort_idx[k]].name), grey,
                            font_main);
  } else {
    // High-school rankings list the first 20 teams; the player's school, if placed lower, is added
    // alone at y 580.
    for (int k = 0; k < std::min(res.teams, 20); ++k)
      draw_string_to_handle(2, 120 + f.row_step * k, team_row(f, k) + koukou_team_name(team_finish_order[k]), grey,
                            font_main);
    for (int k = 20; k < res.teams; ++k)
      if (koukou_race_team_src[team_finish_order[k]] == my_koukou)
        draw_string_to_handle(2, 580, team_row(f, k) + koukou_team_name(team_finish_order[k]), grey, font_main);
  }
  if (f.section_prizes) {
    draw_string_to_handle(400, 100, "区間賞予想", grey, font_main);
    for (int s = 0; s < res.sections; ++s) {
      const int w = res.winner[s];
      if (w < 0) continue;  // nobody entered in the section
      std::string row;
      if (!f.koukou) {
        const univ_runner& r = univ_runner_table[w];
        const std::string team = r.univ >= 0 && r.univ < univ_count ? field_text(univ_table[r.univ].name) : "";
        row = format_text("%2d区 %s(%d) %s", s + 1, field_text(r.name).c_str(), r.grade, team.c_str());
      } else {
        // A winner slot always had a runner, because slots without one are keyed not_entered and
        // never beat the starting best.
        const koukou_runner& r = *koukou_slot_runner(w);
        const koukou_team* t = r.koukou >= 0 && r.koukou < koukou_count ? &koukou_school_table[r.koukou] : nullptr;
        row = format_text("%2d区 %s(%d) %s", s + 1, field_text(r.name).c_str(), r.grade,
                          t ? field_text(t->name).c_str() : "");
      }
      draw_string_to_handle(400, 120 + 20 * s, row, grey, font_main);
    }
  }
  if (f.koukou)
    draw_string_to_handle(0, 0, "※高校の駅伝の予想画面からは戻れませんm(__)m", grey, font_main);
  else
    draw_string_to_handle(0, 0, "＜＜戻る", green, font_main);
  draw_string_to_handle(890, 0, "進む(ENTER)＞＞", green, font_main);
  draw_string_to_handle(0, 712, "※この予想はあくまで基本走力と距離適性だけのタイムから算出したものです。", grey, font_main);
  draw_string_to_handle(0, 732, "　実際のタイムの計算は、基本走力と距離適性によるタイムを算出した後に、天候、登り下りなどの各能力、",
                        grey, font_main);
  draw_string_to_handle(0, 752, "　その他様々な各種補正を加えます。(気になる方は駅伝レース中にBキーを押してみてね！)", grey,
                        font_main);
  screen_flip();
}

void prediction_view(const prediction_form& f) {
  prediction_draw(f);
  while (true) {
    // Only university pages can go back, and that click sets game_mode 10; 進む or Enter leaves with
    // game_mode unchanged.
    if (!f.koukou && left_clicked(0, 0, 80, 16)) {
      game_mode = 10;
      return;
    }
    if (left_clicked(890, 0, 1023, 16)) return;
    if (!input_ignored() && key_down(KEY_RETURN)) {
      // Waits for Enter to be released so the key still held is not read again by what runs next.
      while (key_down(KEY_RETURN))
        if (!idle_poll()) return;
      return;
    }
    if (!idle_poll()) return;
  }
}

namespace {

prediction_form univ_relay(const char* title, int32_t univ_team::*flag, int32_t (univ_runner::*section)[4]) {
  // Relays read the course's section lengths, use 20-pixel rows and no pass places, and show
  // section prizes.
  return {title, false, flag, section, nullptr, 0, 0, 20, 0, true};
}
prediction_form univ_qualifier(const char* title, int32_t univ_team::*flag, int32_t (univ_runner::*section)[4],
                               double distance, int row_step, int pass_places) {
  return {title, false, flag, section, nullptr, 0, distance, row_step, pass_places, false};
}
prediction_form koukou_relay(std::string title, int32_t (koukou_runner::*section)[3], int teams) {
  return {std::move(title), true, nullptr, nullptr, section, teams, 0, 20, 0, true};
}

}  // namespace

prediction_form prediction_form_ekiden10() {
  return univ_relay("10月駅伝直前順位予想！！", &univ_team::qualified_ekiden10, &univ_runner::ekiden10_section);
}
prediction_form prediction_form_ekiden11() {
  return univ_relay("11月駅伝直前順位予想！！", &univ_team::qualified_ekiden11, &univ_runner::ekiden11_section);
}
prediction_form prediction_form_yosen11() {
  // A single 10000 m race with 18-pixel rows and the top 7 marked as passing.
  return univ_qualifier("11月駅伝予選直前順位予想！！", &univ_team::entered_yosen11, &univ_runner::yosen11_section, 10000,
                        18, 7);
}
prediction_form prediction_form_yosen01() {
  // Distance 0 makes this qualifier read the course's section lengths, with 19-pixel rows and 10
  // passing places.
  return univ_qualifier("正月駅伝予選直前順位予想！！", &univ_team::entered_yosen01, &univ_runner::yosen01_section, 0, 19,
                        10);
}
prediction_form prediction_form_yosenkoukou(int p) {
  // The prefecture and region indexes are clamped into their tables before the title and field
  // size are read.
  const int pref = std::clamp(p, 0, todoufuken_count - 1);
  return koukou_relay(format_text("高校駅伝%s予選直前順位予想！！", field_text(todoufuken_table[pref].name).c_str()),
                      &koukou_runner::yosenkoukou_section, koukou_count_by_pref[pref]);
}
prediction_form prediction_form_tikutaikai(int r) {
  const int region = std::clamp(r, 0, tiku_count - 1);
  return koukou_relay(format_text("高校駅伝%s地区直前順位予想！！", field_text(tiku_table[region].name).c_str()),
                      &koukou_runner::tikutaikai_section, tiku_field_size[region]);
}
prediction_form prediction_form_ekidenkoukou() {
  return koukou_relay("全国高校駅伝直前順位予想！！", &koukou_runner::ekidenkoukou_section, 58);
}
prediction_form prediction_form_ekidenima() {
  return koukou_relay("居間駅伝直前順位予想！！", &koukou_runner::ekidenima_section, 150);
}

void prediction_ekiden10_view() { prediction_view(prediction_form_ekiden10()); }
void prediction_ekiden11_view() { prediction_view(prediction_form_ekiden11()); }
void prediction_yosen11_view() { prediction_view(prediction_form_yosen11()); }
void prediction_yosen01_view() { prediction_view(prediction_form_yosen01()); }
void prediction_yosenkoukou_view(int p) { prediction_view(prediction_form_yosenkoukou(p)); }
void prediction_tikutaikai_view(int r) { prediction_view(prediction_form_tikutaikai(r)); }
void prediction_ekidenkoukou_view() { prediction_view(prediction_form_ekidenkoukou()); }
void prediction_ekidenima_view() { prediction_view(prediction_form_ekidenima()); }
