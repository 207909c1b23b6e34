// The high-school relays on the one race view: their teams are the slots of the field lists,
// their runners the runner slots; what differs from the universities is data here (field,
// tables, title, finish spacing) and two small pieces of drawing (the runner box and the best
// times with their places).
#include <algorithm>
#include <iterator>
#include <string>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "race/koukou_live_view.h"
#include "race/koukou_relay.h"
#include "race/race_live_frame.h"
#include "race/race_live_subviews.h"
#include "race/race_state.h"
#include "race/race_tables.h"
#include "race/race_view_state.h"
#include "raceinfo/passage_order.h"
#include "raceinfo/section_entries.h"
#include "raceinfo/raceinfo_state.h"
#include "raceinfo/time_analysis.h"
#include "shell/page.h"
#include "shell/runner_models.h"
#include "shell/settings.h"
#include "shell/uniform_colors.h"
#include "shell/shell_state.h"

// Slots of the current high-school field, set only by koukou_live_field_set and clamped to 0 ..
// koukou_race_team_max; school_of and the slot loops below stop at this count.
int32_t koukou_live_team_count;
int32_t koukou_live_runner_count;
// Per-slot frame tables, indexed by team slot rather than school; koukou_field hands them to the
// shared race view code.
double koukou_team_distance[koukou_race_team_max];
int32_t koukou_team_cur_section[koukou_race_team_max];
double koukou_team_height[koukou_race_team_max];
double koukou_team_step_rise[koukou_race_team_max];
int32_t koukou_team_finished[koukou_race_team_max];
int32_t koukou_team_place[koukou_race_team_max];
// Zeroed for every slot by koukou_live_race_day_reset.
float koukou_anim_time[koukou_race_team_max];

namespace {

// School index to the first slot that holds it, or -1; rebuilt by each koukou_live_field_set.
int32_t slot_of_school[koukou_count];

// Null when the slot is outside the live count, there is no team table, or its source school is
// out of range. With stored copies (a past race), the copy is indexed by slot t; otherwise the
// school table is indexed by school c.
const koukou_team* school_of(const race_live_source& src, int t) {
  if (t < 0 || t >= koukou_live_team_count || !src.koukou_teams) return nullptr;
  const int c = src.koukou_team_src[t];
  if (c < 0 || c >= koukou_count) return nullptr;
  return src.koukou_team_copies ? &src.koukou_team_copies[t] : &src.koukou_teams[c];
}

// A slot takes part exactly when it resolves to a school.
bool in_race(const race_live_desc&, const race_live_source& src, int t) { return school_of(src, t) != nullptr; }

race_live_grid split(const race_live_source& src, int t) { return school_of(src, t)->split; }

// Entry 0 of the history row that this relay's slot selects.
int final_place(const race_live_desc& desc, const race_live_source& src, int t) {
  return school_of(src, t)->race_history[desc.race->koukou->slot].place[0];
}

double total_time(const race_live_desc& desc, const race_live_source& src, int t) {
  return school_of(src, t)->race_history[desc.race->koukou->slot].time[0];
}

std::string team_name(const race_live_source& src, int t) {
  const koukou_team* k = school_of(src, t);
  return k ? field_text(k->name) : std::string();
}

// Every runner slot of the field is offered to the shared view; runner_at filters out the empty
// ones.
int runner_slots(const race_live_desc&, const race_live_source&) { return koukou_live_runner_count; }

// Uses the same range checks as school_of, applied through the runner source map.
const koukou_runner* runner_at(const race_live_source& src, int i) {
  if (i < 0 || i >= koukou_live_runner_count || !src.koukou_runners) return nullptr;
  const int r = src.koukou_runner_src[i];
  return r >= 0 && r < koukou_runner_count ? &src.koukou_runners[r] : nullptr;
}

// Name, grade and team slot are filled even for a grade outside 1-3, but split and results are
// filled only for grades 1-3. The relay's member pointers choose which arrays are read, at index
// grade-1; for example, grade 2 reads element 1.
race_live_runner runner(const race_live_desc& desc, const race_live_source& src, int i) {
  race_live_runner out;
  const koukou_runner* r = runner_at(src, i);
  if (!r) return out;
  out.name = field_text(r->name);
  out.grade = r->grade;
  out.team = koukou_live_slot_of_school(r->koukou);
  if (r->grade < 1 || r->grade > 3) return out;
  const koukou_relay_params& p = *desc.race->koukou;
  const int g = r->grade - 1;
  out.split = r->split[g];
  out.section = (r->*p.section)[g];
  out.run_time = (r->*p.run_time)[g];
  out.section_place = (r->*p.section_place)[g];
  return out;
}

// Scans the runner slots for the first one whose school matches this slot's school and whose
// section is s. Returns that runner slot, which runner_at accepts, or -1 when the slot is unknown,
// s is negative or nothing matches.
int section_runner(const race_live_desc& desc, const race_live_source& src, int t, int s) {
  const koukou_team* k = school_of(src, t);
  if (!k || s < 0) return -1;
  const int c = src.koukou_team_src[t];
  for (int i = 0; i < koukou_live_runner_count; ++i) {
    const koukou_runner* r = runner_at(src, i);
    if (r && r->koukou == c && koukou_runner_section(*desc.race, *r) == s) return i;
  }
  return -1;
}

// Section and team slot are clamped so the entry-place lookups stay inside the tables. Each time
// is printed as minutes and two-digit seconds, then its 1-based entry place. For example, a 1500
// best of 245 s gives 4 and 05, printed "405".
std::string best_times(const koukou_runner& r, int t, int s) {
  const int v = std::clamp(s, 0, max_sections - 1);
  const int slot = std::clamp(t, 0, race_team_max - 1);
  const int b0 = static_cast<int>(r.best_1500), b1 = static_cast<int>(r.best_5000), b2 = static_cast<int>(r.best_10000);
  return format_text("%d%02d-%d %d%02d-%d %d%02d-%d", b0 / 60, b0 % 60, entry_place_best0[slot][v] + 1, b1 / 60, b1 % 60,
                     entry_place_best1[slot][v] + 1, b2 / 60, b2 % 60, entry_place_best2[slot][v] + 1);
}

std::string best_times_of(const race_live_desc&, const race_live_source& src, int i, int t, int s) {
  const koukou_runner* r = runner_at(src, i);
  return r ? best_times(*r, t, s) : std::string();
}

// An index letter is clamped to 0..5, while a raw ability value goes through ability_rank first.
const char* letter_of_index(int i) { return rank_letter_table[std::clamp(i, 0, 5)]; }
const char* letter_of_value(int v) { return rank_letter_table[ability_rank(v)]; }

// Draws nothing when slot t has no runner in section s. The upper 80 px box holds name, condition
// and ability letters; the lower box holds best times and a note. An injured runner shows raw
// fatigue; otherwise race_live_start_fatigue supplies the shown value.
void runner_block(const race_live_desc& desc, const race_live_source& src, int x0, int y0, int t, int s) {
  const color_t grey = text_grey();
  const color_t dark_green = get_color(0, 50, 0);
  const koukou_runner* r = runner_at(src, section_runner(desc, src, t, s));
  if (!r) return;
  draw_box(x0, y0, x0 + 240, y0 + 80, dark_green, true);
  draw_format_string_to_handle(x0 + 2, y0, grey, font_main, "走者=%d区 %s(%d)", s + 1, field_text(r->name).c_str(), r->grade);
  if (r->injury != 0)
    draw_format_string_to_handle(x0 + 2, y0 + 20, grey, font_main, "怪我有 疲労%d 調子%d", r->fatigue, r->condition);
  else
    draw_format_string_to_handle(x0 + 2, y0 + 20, grey, font_main, "疲労%d 調子%d 突破%d",
                                 race_live_start_fatigue(desc, src, r->fatigue), r->condition, r->limit_break);
  draw_format_string_to_handle(x0 + 2, y0 + 40, grey, font_main, "スピ%s スタ%s 登%s 下%s 単%s", letter_of_index(r->speed),
                               letter_of_index(r->stamina), letter_of_value(r->uphill), letter_of_value(r->downhill),
                               letter_of_value(r->solo));
  draw_format_string_to_handle(x0 + 2, y0 + 60, grey, font_main, "気%s カリ%s 風%s 暑%s 寒%s", letter_of_value(r->toughness),
                               letter_of_value(r->charisma), letter_of_value(r->wind_tolerance),
                               letter_of_value(r->heat_tolerance), letter_of_value(r->cold_tolerance));
  draw_box(x0, y0 + 80, x0 + 240, y0 + 160, dark_green, true);
  draw_string_to_handle(x0 + 2, y0 + 80, best_times(*r, t, s), grey, font_main);
  draw_string_to_handle(x0 + 2, y0 + 100, "※未走破選手は距離ごとの", grey, font_main);
  draw_string_to_handle(x0 + 2, y0 + 120, "　持ちタイムと同じ区間の", grey, font_main);
  draw_string_to_handle(x0 + 2, y0 + 140, "　出場選手中の順位を表示", grey, font_main);
}

// Returns -1 when the player's school has no slot. The loop's Y key then falls back on the desc's
// absent_follow.
int own_team(const race_live_desc&, const race_live_source&) { return koukou_live_slot_of_school(my_koukou); }

// Wires the per-slot arrays above, the shared sort buffers, the view page and the animation tables
// into the frame code.
const race_live_field koukou_field = {koukou_race_team_max, koukou_team_distance,   koukou_team_height,
                                      koukou_team_step_rise, koukou_team_place,     koukou_team_finished,
                                      koukou_team_cur_section, nullptr,             team_sort_key,
                                      team_finish_order,    &view_page,   koukou_runner_model,
                                      koukou_anim_attach,   koukou_anim_total_time, koukou_anim_time};

// Its presence as desc.side is what marks a high-school field. The shared loop, for instance,
// takes the ring size from race_live_field_size rather than the race's field_size.
const race_live_side koukou_side = {&koukou_field, in_race,    split,          final_place,  total_time, team_name,
                                    runner_slots,  runner,     section_runner, best_times_of, runner_block, own_team};

}  // namespace

// Analysis opens for area 0 here; area views replace it with their own area.
race_live_desc koukou_live_view_desc(const race_desc& race, const char* title, int spacing, void (*entries)(int),
                                     void (*passage)()) {
  race_live_desc d{&race, "EでEntries,Rで順位表示", 1, entries, passage, race.koukou->race_type, course_intro_view};
  d.side = &koukou_side;
  d.finish_spacing = spacing;
  d.view_title = title;
  d.analysis_view = [](int kind) { time_analysis_koukou_view(kind, 0, koukou_live_progress()); };
  return d;
}

// A snapshot of pointers and the slot count, so the analysis view reads the live order as it
// stands.
koukou_analysis_progress koukou_live_progress() {
  return {view_page, team_finish_order, koukou_team_cur_section, koukou_race_team_max};
}

// The result becomes a format string whose %d takes the year. A '%' in the area name is therefore
// doubled, so "A%B" becomes "A%%B" and consumes no argument.
std::string koukou_area_view_title(const race_desc& race, int area) {
  const bool region = race.koukou && race.koukou->area == koukou_area::region;
  const std::string name = region ? field_text(tiku_table[std::clamp(area, 0, tiku_count - 1)].name)
                                  : field_text(todoufuken_table[std::clamp(area, 0, todoufuken_count - 1)].name);
  std::string escaped;  // the name goes into the title's format
  for (char c : name) escaped += c == '%' ? std::string("%%") : std::string(1, c);
  return std::string("%d年高校駅伝") + escaped + (region ? "地区大会" : "予選");
}

namespace {

// Sets the field first, so the slot counts and the school map match this relay before the first
// frame.
void view(const race_live_desc& desc) {
  koukou_live_field_set(*desc.race);
  race_live_view_run(desc, koukou_live_current_source());
}

}  // namespace

void koukou_live_field_set(const race_desc& race) {
  koukou_live_field_set(koukou_field_teams(race), koukou_field_runners(race), koukou_race_team_src);
}

// Resets the map and then fills it from slot 0 upward. A school listed twice keeps its first slot,
// and sources out of range are skipped. Every lookup above relies on the counts set here.
void koukou_live_field_set(int teams, int runners, const int32_t* team_src) {
  koukou_live_team_count = std::clamp(teams, 0, koukou_race_team_max);
  koukou_live_runner_count = std::clamp(runners, 0, koukou_race_runner_max);
  std::fill(std::begin(slot_of_school), std::end(slot_of_school), -1);
  for (int t = 0; t < koukou_live_team_count; ++t) {
    const int c = team_src[t];
    if (c >= 0 && c < koukou_count && slot_of_school[c] < 0) slot_of_school[c] = t;
  }
}

// Schools out of range give -1, the same as a school with no slot.
int koukou_live_slot_of_school(int c) { return c >= 0 && c < koukou_count ? slot_of_school[c] : -1; }

namespace {

// A source of the high-school field over the course tables of `src`.
race_live_source koukou_source(race_live_source src, koukou_runner* runners, const int32_t* team_src,
                               const int32_t* runner_src) {
  // Clears the university tables so the source serves only the high-school side.
  src.teams = nullptr;
  src.runners = nullptr;
  src.koukou_teams = koukou_school_table;
  src.koukou_runners = runners;
  src.koukou_team_src = team_src;
  src.koukou_runner_src = runner_src;
  return src;
}

}  // namespace

// Reads the school table directly, never the stored copies, and returns an empty name for an
// unknown slot.
std::string koukou_live_present_name(const race_live_source& src, int t) {
  if (t < 0 || t >= koukou_live_team_count || !src.koukou_team_src) return {};
  const int c = src.koukou_team_src[t];
  return c >= 0 && c < koukou_count ? field_text(koukou_school_table[c].name) : std::string();
}

race_live_source koukou_live_current_source() {
  return koukou_source(race_live_current_source(), koukou_runner_table, koukou_race_team_src, koukou_race_runner_src);
}

// The identity map is built once. Runner slot i of a stored race then reads
// koukou_race_runners[i], and team copies make school_of return each slot's own copy.
race_live_source koukou_live_last_source() {
  // Runner slot i of a stored race is its own copy koukou_race_runners[i].
  static const auto copies = [] {
    static int32_t slots[koukou_race_runner_max];
    for (int i = 0; i < koukou_race_runner_max; ++i) slots[i] = i;
    return slots;
  }();
  race_live_source src = koukou_source(race_live_last_source(), koukou_race_runners, last_koukou_team_src, copies);
  src.koukou_team_copies = koukou_race_teams;
  return src;
}

// The national relay's winner stands 590 m past the line, the spring relay's 1510 m.
const race_live_desc& ekidenkoukou_live_desc() {
  // Built on the first call and kept. The entries callback ignores its page argument.
  static const race_live_desc desc =
      koukou_live_view_desc(ekidenkoukou_desc(), "%d年全国高校駅伝", 59, [](int) { entries_ekidenkoukou_view(); }, passage_ekidenkoukou_view);
  return desc;
}

const race_live_desc& ekidenima_live_desc() {
  static const race_live_desc desc =
      koukou_live_view_desc(ekidenima_desc(), "%d年春の高校居間駅伝", 151, [](int) { entries_ekidenima_view(); }, passage_ekidenima_view);
  return desc;
}

namespace {

// An area race's view, rebuilt for each area: its title names the area, and its field, the
// finish spacing and the pages of its entry and passage lists follow the area's school count.
race_live_desc area_desc;
std::string area_title;

// Twenty schools per page, with at least one page. For example, 41 teams give 40/20+1 = 3 pages,
// and 0 teams give 1.
int area_pages() { return (std::max(koukou_live_team_count, 1) - 1) / 20 + 1; }

// The field is set first because the title, spacing and pages read the team count. area_title must
// outlive area_desc, which holds its c_str. Keeping both at file scope lets the captureless
// callbacks reach them.
void area_view(const race_desc& race) {
  koukou_live_field_set(race);
  area_title = koukou_area_view_title(race, koukou_field_area());
  // The finish spacing equals the school count, so a larger field stands farther apart past the
  // line.
  area_desc = koukou_live_view_desc(
      race, area_title.c_str(), koukou_live_team_count,
      [](int) { entries_view(entries_koukou_form(area_desc, koukou_live_current_source(), area_pages()), 15); },
      [] { passage_view(passage_koukou_form(area_desc, koukou_live_current_source(), 1, area_pages())); });
  // Replaces the analysis callback so it uses the field's area rather than area 0.
  area_desc.analysis_view = [](int kind) { time_analysis_koukou_view(kind, koukou_field_area(), koukou_live_progress()); };
  race_live_view_run(area_desc, koukou_live_current_source());
}

}  // namespace

void race_yosenkoukou_live_view() { area_view(yosenkoukou_desc()); }

void race_tikutaikai_live_view() { area_view(tikutaikai_desc()); }

// Model index is the slot, and colours come from the slot's school; invalid sources are left
// uncoloured.
void koukou_live_uniforms(const int32_t* team_src) {
  for (int t = 0; t < koukou_live_team_count; ++t) {
    const int c = team_src[t];
    if (c < 0 || c >= koukou_count) continue;
    set_uniform_colors(koukou_runner_model[t], unicolor_koukou_upper_r[c], unicolor_koukou_upper_g[c],
                       unicolor_koukou_upper_b[c], unicolor_koukou_lower_r[c], unicolor_koukou_lower_g[c],
                       unicolor_koukou_lower_b[c]);
  }
}

// place 0 with no team means the cameras start on the leader, as with the T key.
void koukou_live_race_day_reset(const race_desc& race) {
  koukou_live_field_set(race);
  koukou_live_uniforms(koukou_race_team_src);
  std::fill(std::begin(koukou_anim_time), std::end(koukou_anim_time), 0.0f);
  race_view_cam_team = -1;
  race_view_cam_place = 0;
}

// The draw variants draw one frame without resetting the field, so the field must already be set
// for this relay.
void race_ekidenkoukou_live_draw() { race_live_draw(ekidenkoukou_live_desc(), koukou_live_current_source()); }
void race_ekidenkoukou_live_view() { view(ekidenkoukou_live_desc()); }
void race_ekidenima_live_draw() { race_live_draw(ekidenima_live_desc(), koukou_live_current_source()); }
void race_ekidenima_live_view() { view(ekidenima_live_desc()); }
