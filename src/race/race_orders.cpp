/*
 * Builds the texts and table edits behind the relay order screens. univ_section_runner maps each
 * university and section to a runner index; univ_section_runner_fill sets it, and
 * section_best_rank and the text builders read it. Order settings live in two parallel families of
 * tables indexed by university and section. tables_of picks one family by the hold flag:
 * order_toggle and order_store_number write it, and order_line_texts and order_outcome_texts read
 * it. The text builders return page_text items at fixed x positions for the caller to draw, and
 * return nothing for an out-of-range university or section.
 */
#include "race/race_orders.h"

#include <algorithm>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "race/race_engine.h"
#include "race/race_tables.h"
#include "race/race_view_state.h"
#include "shell/settings.h"

int32_t univ_section_runner[univ_count][max_sections];

namespace {

// Indexes outside 0..5 fall back to entry 5, so both 7 and -1 show the same letter as rank 5.
const char* letter(int index) { return rank_letter_table[index >= 0 && index < 6 ? index : 5]; }
const char* ability_letter(int value) { return letter(ability_rank(value)); }

// which 0 picks best_5000, 1 picks best_10000, and any other value picks best_half.
int best_of(const univ_runner& r, int which) {
  return which == 0 ? r.best_5000 : which == 1 ? r.best_10000 : r.best_half;
}

// The condition tables of one order kind.
struct order_tables {
  // Each pointer is a table of sections per university, indexed [u][s] like the global tables it
  // points at.
  int32_t (*on)[max_sections];
  int32_t (*place)[max_sections];
  int32_t (*gap)[max_sections];
  int32_t (*gap_kind)[max_sections];
  int32_t (*place_kind)[max_sections];
};
order_tables tables_of(bool hold) {
  if (hold)
    return {instruction_hold_back_on, instruction_hold_back_place, instruction_hold_back_gap,
            instruction_hold_back_gap_kind, instruction_hold_back_place_kind};
  return {instruction_fast_start_on, instruction_fast_start_place, instruction_fast_start_gap,
          instruction_fast_start_gap_kind, instruction_fast_start_place_kind};
}

bool valid_univ_section(int u, int s) { return u >= 0 && u < univ_count && s >= 0 && s < max_sections; }

}  // namespace

void univ_section_runner_fill(const race_desc& d) {
  for (int i = 0; i < univ_runner_count; ++i) {
    const univ_runner& r = univ_runner_table[i];
    const int s = race_runner_section(d, r);
    // Runners with no section (s < 0) or a bad university are skipped. When two runners of one
    // university share a section, the later index wins.
    if (s < 0 || r.univ < 0 || r.univ >= univ_count) continue;
    univ_section_runner[r.univ][s] = i;
  }
}

int section_best_rank(int r, int s, int which) {
  const univ_runner& me = univ_runner_table[r];
  const int mine = best_of(me, which);
  int rank = 1;
  for (int u = 0; u < univ_count; ++u) {
    if (u == me.univ) continue;
    const int o = univ_section_runner[u][s];
    if (o < 0 || o >= univ_runner_count || o == r) continue;
    const univ_runner& other = univ_runner_table[o];
    // The stored index is checked again against its university and its section under
    // ekiden01_desc(), so an entry left over from an earlier fill that no longer matches is
    // ignored.
    if (other.univ != u || race_runner_section(ekiden01_desc(), other) != s) continue;
    // Ties don't raise the rank: with a best of 1680 against rivals at 1680, 1650 and 1700, only
    // 1650 counts, which gives rank 2.
    if (best_of(other, which) < mine) ++rank;
  }
  return rank;
}

std::vector<page_text> runner_line_texts(int ri, int s, int y, bool block) {
  std::vector<page_text> t;
  if (ri < 0 || ri >= univ_runner_count) return t;
  const univ_runner& r = univ_runner_table[ri];
  if (block) t.push_back({2, y, format_text("%2d区 %s(%d)", s + 1, field_text(r.name).c_str(), r.grade)});
  const int xs[3] = {200, 340, 480};
  for (int w = 0; w < 3; ++w) {
    const int b = best_of(r, w);
    // Bests are seconds shown as minutes and seconds, so 1805 becomes 30分05秒.
    t.push_back({xs[w], y, format_text("%d分%02d秒(%d位)", b / 60, b % 60, section_best_rank(ri, s, w))});
  }
  // When nonzero, slots 620 and 670 show the base-power rank and the distance aptitude. Otherwise
  // they show speed and stamina, which go to letter directly without ability_rank.
  if (settei_souryoku_hyouji != 0) {
    t.push_back({620, y, format_text("走力%s", letter(univ_runner_base_power_rank(r)))});
    const int km = aptitude_distance_km(r.aptitude_distance);
    // A negative km from aptitude_distance_km is shown as 距err.
    t.push_back({670, y, km < 0 ? std::string("距err") : format_text("距%d", km)});
  } else {
    t.push_back({620, y, format_text("スピ%s", letter(r.speed))});
    t.push_back({670, y, format_text("スタ%s", letter(r.stamina))});
  }
  t.push_back({720, y, format_text("疲%d", r.fatigue)});
  t.push_back({755, y, format_text("調%d", r.condition)});
  const char* names[6] = {"登", "下", "単", "気", "カ", "風"};
  const int values[6] = {r.uphill, r.downhill, r.solo, r.toughness, r.charisma, r.wind_tolerance};
  for (int i = 0; i < 6; ++i) t.push_back({800 + 30 * i, y, std::string(names[i]) + ability_letter(values[i])});
  if (block) {
    // Only block lines get this column: heat tolerance for temperature_class 1 to 3, and cold
    // tolerance for class 4 only in sections 4 and 5 (shown as 5区 and 6区).
    if (temperature_class >= 1 && temperature_class <= 3)
      t.push_back({980, y, std::string("暑") + ability_letter(r.heat_tolerance)});
    else if (temperature_class == 4 && (s == 4 || s == 5))
      t.push_back({980, y, std::string("寒") + ability_letter(r.cold_tolerance)});
  }
  // The 粘/スパ pair sits on the second row at y + 20, the area a fast-start outcome asks to cover.
  t.push_back({920, y + 20, format_text("粘%s スパ%s", ability_letter(r.nebari), ability_letter(r.spurt))});
  return t;
}

// Each range starts at the x where order_line_texts draws that part (100, 200, 280, 380, 740), so
// a click lands on the text drawn there.
const order_part_box order_part_boxes[5] = {{order_part::toggle, 100, 180},
                                            {order_part::place, 200, 232},
                                            {order_part::gap, 280, 328},
                                            {order_part::gap_kind, 380, 444},
                                            {order_part::place_kind, 740, 804}};

void order_toggle(int u, int s, bool hold, order_part part) {
  if (!valid_univ_section(u, s)) return;
  const order_tables t = tables_of(hold);
  // place and gap are not switches, so they map to null and the call changes nothing.
  int32_t* v = part == order_part::toggle     ? &t.on[u][s]
               : part == order_part::gap_kind ? &t.gap_kind[u][s]
               : part == order_part::place_kind ? &t.place_kind[u][s]
                                                : nullptr;
  // Any nonzero value becomes 0, and 0 becomes 1.
  if (v) *v = *v == 0 ? 1 : 0;
}

void order_store_number(int u, int s, bool hold, order_part part, int value) {
  if (!valid_univ_section(u, s)) return;
  const order_tables t = tables_of(hold);
  // A typed place of 25 is stored as 19 and a place of 0 as 0. A gap of 1200 is stored as 999.
  if (part == order_part::place) t.place[u][s] = std::clamp(value, 1, 20) - 1;
  if (part == order_part::gap) t.gap[u][s] = std::clamp(value, 0, 999);
}

std::vector<page_text> order_line_texts(int u, int s, bool hold, int y, color_t value_color) {
  std::vector<page_text> t;
  if (!valid_univ_section(u, s)) return t;
  const order_tables o = tables_of(hold);
  t.push_back({2, y, hold ? "前半抑え" : "前半突込"});
  // Only the value 1 counts as on. When the order is off, the line ends after the switch text.
  const bool on = o.on[u][s] == 1;
  t.push_back({100, y, on ? "発動条件→" : "指示せず", value_color});
  if (!on) return t;
  // The stored 0-based place is shown 1-based and used both as the rival's place and as the place
  // the team is compared with.
  const int place = o.place[u][s] + 1;
  t.push_back({200, y, format_text("%d位", place), value_color});
  t.push_back({240, y, "とは"});
  t.push_back({280, y, format_text("%3d秒差", o.gap[u][s]), value_color});
  t.push_back({345, y, "より"});
  t.push_back({380, y, o.gap_kind[u][s] == 1 ? "大きい差" : "小さい差", value_color});
  t.push_back({470, y, format_text("かつ　自チームの順位は%d位より", place)});
  t.push_back({740, y, o.place_kind[u][s] == 1 ? "悪い順位" : "良い順位", value_color});
  t.push_back({820, y, "の場合"});
  return t;
}

order_outcome order_outcome_texts(int u, int s, bool hold, int y) {
  order_outcome out;
  // Returns the default outcome, with no texts and no cover, when the order is not set to 1.
  if (!valid_univ_section(u, s) || tables_of(hold).on[u][s] != 1) return out;
  const bool fast_fired = instruction_fast_start_fired[u][s] == 1;
  bool fired;
  bool success;
  if (hold) {
    fired = instruction_hold_back_fired[u][s] == 1 && !fast_fired;  // only the fast start acts
    success = hold_back_success[u][s] == 1;
  } else {
    // Only the fast-start outcome asks for the 粘/スパ letters to be covered. Its success comes from
    // fast_start_wave.
    out.cover_letters = true;
    fired = fast_fired;
    success = fast_start_wave[u][s] == 1;
  }
  if (fired) {
    out.texts.push_back({880, y, "→発動した"});
    out.texts.push_back({965, y, success ? "→成功" : "→失敗"});
  } else {
    out.texts.push_back({880, y, "→発動せず"});
  }
  return out;
}

bool section_known(int u, int s) {
  if (u < 0 || u >= univ_count) return false;
  // Known once the university's current section has passed s, or once it has finished: with
  // univ_cur_section 3, sections 0 to 2 are known.
  return univ_cur_section[u] > s || race_view_univ_finished[u] == 1;
}

std::vector<page_text> start_dash_list_texts(int u) {
  std::vector<page_text> t;
  if (u < 0 || u >= univ_count) return t;
  const int ri = univ_section_runner[u][0];
  std::string who = "1区 ";
  if (ri >= 0 && ri < univ_runner_count)
    who += format_text("%s(%d)", field_text(univ_runner_table[ri].name).c_str(), univ_runner_table[ri].grade);
  const bool known = section_known(u, 0);
  const std::string euphoria = euphoria_on[u] == 1 ? "→ 陶酔状態に入った" : "→ 陶酔状態には入らず";
  // An ordered dash shows the euphoria result once it is known, and a forbidden dash shows none.
  // Without an order, a known section says whether the runner dashed on his own; an unknown
  // section says only that no order was given.
  if (start_dash_ordered[u] == 1) {
    t.push_back({2, 100, who + "　「スタート直後に飛び出せ」の指示あり"});
    if (known) t.push_back({600, 100, euphoria});
  } else if (start_dash_forbidden[u] == 1) {
    t.push_back({2, 100, who + "　「スタート直後は飛び出すな」の指示あり"});
  } else if (known && start_dash_on[u] == 1) {
    t.push_back({2, 100, who + "　指示なしで選手の判断で飛び出した"});
    t.push_back({600, 100, euphoria});
  } else if (known) {
    t.push_back({2, 100, who + "　指示なしで飛び出さなかった"});
  } else {
    t.push_back({2, 100, who + "　指示なし"});
  }
  return t;
}
