/*
 * Draws the school screen body for either a high school or a university: the shared left list,
 * race-history columns, records, facilities and the school's runners. school_screen_draw clears
 * the screen and draws the header and view switch. It then calls koukou_view_draw or
 * univ_view_draw, and each first pulls its shown index back into range. University fame and time
 * rankings come from univ_standings_compute. They are cached in file-level state and recomputed
 * only after school_standings_invalidate clears the fresh flag. koukou_school_page_draw is
 * exported so a high-school page can be drawn elsewhere, greyed when links is false.
 */
#include "screens/school_screen.h"

#include <algorithm>
#include <numbers>

#include "core/cp932.h"
#include "core/game_state.h"
#include "core/names.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/race_state.h"
#include "screens/runner_action_pages.h"
#include "screens/runner_actions.h"
#include "screens/runner_lists.h"
#include "screens/school_lists.h"
#include "screens/screen_state.h"
#include "season/koukou_rankings.h"
#include "shell/header_bar.h"
#include "shell/input.h"
#include "shell/nenpyou.h"
#include "shell/game_screens.h"
#include "shell/runner_models.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "shell/uniform_colors.h"
#include "world/koukou_list.h"
#include "world/select_pages.h"

namespace {

bool koukou_valid(int k) { return k >= 0 && k < koukou_count; }
bool univ_valid(int u) { return u >= 0 && u < univ_count; }

color_t outline_grey() { return get_color(100, 100, 100); }

// "%2d分%02d秒" of a time in whole seconds or of a double time.
std::string mm_ss(int t) { return format_text("%2d分%02d秒", t / 60, t % 60); }
// The double form truncates both parts: 845.7 gives m 14 and seconds (int)(845.7 - 840) = 5, shown
// as "14分05秒".
std::string mm_ss(double t) {
  const int m = static_cast<int>(t / 60);
  return format_text("%2d分%02d秒", m, static_cast<int>(t - 60.0 * m));
}

// Holds the cached standings. It is read only through current_standings, which recomputes it on
// the first read after standings_fresh is cleared.
univ_standings standings;
bool standings_fresh = false;

const univ_standings& current_standings() {
  if (!standings_fresh) {
    standings = univ_standings_compute();
    standings_fresh = true;
  }
  return standings;
}

// ---- the race columns -------------------------------------------------------------------------

struct race_column {
  int x;
  std::string title;
  const int32_t* counts;  // wins, entries, best place; nullptr: none
  bool entries;           // the entry count is shown
  const int32_t* history; // places of the editions, newest first
};

void race_column_draw(std::vector<page_text>& t, const race_column& c) {
  t.push_back({c.x, 112, c.title, button_green()});
  if (c.counts) {
    t.push_back({c.x, 132, format_text("優勝回数%2d回", c.counts[0])});
    // Places are stored zero-based, here and in the history rows: a stored 0 is drawn as 1位.
    t.push_back({c.x, 152, format_text("最高順位%2d位", c.counts[2] + 1)});
    if (c.entries) t.push_back({c.x, 172, format_text("出場回数%2d回", c.counts[1])});
  }
  // There are always five history rows, history[0] the latest edition, at y 200, 224, and so on up
  // to 296.
  for (int k = 1; k <= 5; ++k) {
    t.push_back({c.x, 200 + 24 * (k - 1), format_text("%2d回前", k)});
    t.push_back({c.x + 64, 200 + 24 * (k - 1), format_text("%2d位", c.history[k - 1] + 1)});
  }
}

// The school's runners on the right, from (890, 128).
void runner_rows_draw(const runner_column& c, int first, int rows, bool univ, color_t color = button_green()) {
  // Draws at most rows entries starting at column index first, stopping early at c.count. The univ
  // flag chooses which runner table r indexes.
  for (int j = 0; j < rows && first + j < c.count; ++j) {
    const int r = c.runner[first + j];
    const std::string name = univ ? field_text(univ_runner_table[r].name) : field_text(koukou_runner_table[r].name);
    const int grade = univ ? univ_runner_table[r].grade : koukou_runner_table[r].grade;
    draw_string_to_handle(890, 128 + 24 * j, name + format_text("(%d)", grade), color, font_main);
  }
}

std::string own_school_name(const std::string& name, bool own, const char* what) {
  if (!own) return name;
  // The suffix depends on the easy_start option: value 1 gives the plain form, and any other value
  // gives the いばらの道 form.
  return name + (option_slots[slot::easy_start] == 1 ? std::string("(あなたが監督する") + what + ")"
                                                      : std::string("(いばらの道からのあなたが監督する") + what + ")");
}

// ---- high-school view -------------------------------------------------------------------------

std::string koukou_region_name(const koukou_team& s) {
  // Two bounds-checked lookups, prefecture and then region. Either one out of range yields an
  // empty name, so the column title is just 大会.
  if (s.todoufuken < 0 || s.todoufuken >= todoufuken_count) return "";
  const int tiku = todoufuken_table[s.todoufuken].tiku;
  return tiku >= 0 && tiku < tiku_count ? field_text(tiku_table[tiku].name) : "";
}

void koukou_view_draw() {
  // An out-of-range shown_koukou is written back as the nearest valid school, so later reads also
  // see a valid index.
  if (!koukou_valid(shown_koukou)) shown_koukou = std::clamp(shown_koukou, 0, koukou_count - 1);
  const int s = shown_koukou;
  const koukou_team& k = koukou_school_table[s];
  const bool own = s == my_koukou;
  // The coaching figure passed is ikuseiryoku plus meishou, and links true keeps the name and
  // runners green.
  koukou_school_page_draw(s, k.ikuseiryoku + k.meishou, true);
  koukou_school_list_draw(koukou_list_page2, s);

  std::vector<page_text> t;
  // The link to become coach appears only for schools other than the player's own.
  if (!own) t.push_back({480, 30, "この学校の監督になる", button_green()});
  t.push_back({510, 84, format_text("名将=%+d", k.meishou), button_green()});
  if (own) {
    const bool automatic = option_slots[slot::auto_mode] == 1;
    t.push_back({600, 550, automatic ? "一緒に練習・熱烈勧誘オートモード中" : "一緒に練習・熱烈勧誘マニュアルモード中",
                 button_green()});
    const int practice = option_slots[slot::train_together_target];
    const int courting = option_slots[slot::recruit_target];
    // The practice and recruiting lines appear only in auto mode, and only when the target option
    // holds a valid runner index.
    if (automatic && koukou_runner_valid(practice)) {
      const koukou_runner& r = koukou_runner_table[practice];
      t.push_back({610, 580, field_text(r.name) + format_text("(%d) と一緒に練習中", r.grade), button_green()});
    }
    if (automatic && koukou_runner_valid(courting)) {
      const koukou_runner& r = koukou_runner_table[courting];
      t.push_back({610, 610, field_text(r.name) + format_text("(%d)", r.grade) + koukou_name(r.koukou) + " を熱烈勧誘中",
                   button_green()});
    }
  }
  t.push_back({300, 708, "上のユニ色変更", button_green()});
  t.push_back({500, 708, "下のユニ色変更", button_green()});
  t.push_back({0, 728, koukou_race_links_legend});
  t.push_back({300, 748, "↑↓キーで選択高校変更"});
  draw_page_texts(t);
  koukou_standing_model_draw(s);
}

// ---- university view --------------------------------------------------------------------------

void univ_results_draw(std::vector<page_text>& t, int u) {
  const univ_team& team = univ_table[u];
  const univ_standings& st = current_standings();
  t.push_back({190, 70, "施設表示へ", button_green()});
  // fame_place is already one-based from the standings, unlike target_place, which is shown +1.
  t.push_back({380, 60, format_text("名声 %d(%d位)", team.meisei, st.fame_place[u])});
  t.push_back({300, 84, format_text("目標順位 %d位", team.target_place + 1)});
  int effect = 0;
  // Every facility whose owned[u] is 1 adds its training_effect to the coaching figure shown.
  for (const shisetsu_record& f : shisetsu_table)
    if (f.owned[u] == 1) effect += f.training_effect;
  t.push_back({420, 84, format_text("育成力 %d", team.ikuseiryoku + team.meishou + effect)});
  t.push_back({510, 84, format_text("名将=%+d", team.meishou), button_green()});
  if (team.seed_ekiden01 == 1) t.push_back({600, 60, "正月駅伝シード(10月駅伝出場権もあり)"});
  if (team.seed_ekiden11 == 1) t.push_back({600, 84, "11月駅伝シード"});

  const int32_t* o = option_slots;
  t.push_back({4, 630, format_text("1部優勝回数 %d回", o[slot::inkare_titles + u])});
  // inkare_best packs division and place as division*10000 + place: 20003 reads 2部 3位.
  t.push_back({4, 650, format_text("過去最高 %d部 %d位", o[slot::inkare_best + u] / 10000, o[slot::inkare_best + u] % 10000)});
  t.push_back({230, 630, format_text("現在 対校戦 %d部所属", o[slot::inkare_division + u])});
  t.push_back({230, 650, format_text("前回 %d部 %d位 %d点", o[slot::inkare_last_division + u],
                                     o[slot::inkare_last_place + u], o[slot::inkare_last_points + u])});
  // Division d's years are at slot inkare_seasons + 100*d + u. Odd d go to x 530 and even d to
  // 750; divisions 1–2 fill y 630 and 3–4 fill y 650.
  for (int d = 1; d <= 4; ++d)
    t.push_back({d % 2 == 1 ? 530 : 750, d <= 2 ? 630 : 650,
                 format_text("%d部通算所属年数 %d年", d, o[slot::inkare_seasons + 100 * d + u])});
  t.push_back({0, 688,
               "緑の「10月駅伝」などを左クリで前回の結果概要、右クリで学内記録、SHIFT+左で全体概要、SHIFT+右で大会記録・区間記録"});

  // Index use by race: 0 正月駅伝, 1 10月駅伝, 2 11月駅伝, 3 正月駅伝予選, 4 11月駅伝予選. The two qualifiers take
  // history only and pass no counts.
  race_column_draw(t, {150, "10月駅伝", team.race_counts[1], true, team.race_history[1].place});
  race_column_draw(t, {300, "11月駅伝予選", nullptr, false, team.race_history[4].place});
  race_column_draw(t, {450, "11月駅伝", team.race_counts[2], true, team.race_history[2].place});
  race_column_draw(t, {600, "正月駅伝予選", nullptr, false, team.race_history[3].place});
  race_column_draw(t, {750, "正月駅伝", team.race_counts[0], true, team.race_history[0].place});

  static constexpr const char* labels[3][4] = {
      {"5000m校内記録", "5000m1年生記録", "5000mbest上位10名平均", "5000m直近上位10名平均"},
      {"1万m校内記録", "1万m1年生記録", "1万mbest上位10名平均", "1万m直近上位10名平均"},
      {"ハーフ校内記録", "ハーフ1年生記録", "ハーフbest上位10名平均", "ハーフ直近上位10名平均"}};
  // d runs over 5000m, 10000m and half. Each 90-px block has the school record, the first-year
  // record, then the best and recent ten-runner averages.
  for (int d = 0; d < 3; ++d) {
    const int y = 350 + 90 * d;
    const univ_school_record& rec = team.school_records[d];
    const univ_first_year_record& first = team.first_year_records[d];
    t.push_back({150, y, labels[d][0]});
    t.push_back({400, y, mm_ss(rec.time)});
    t.push_back({500, y, field_text(rec.name) + format_text("(%d)", rec.grade)});
    t.push_back({660, y, format_text("%d年%d月%d日記録", rec.year, rec.month, rec.day)});
    t.push_back({150, y + 30, labels[d][1]});
    t.push_back({400, y + 30, mm_ss(first.time)});
    t.push_back({500, y + 30, field_text(first.name) + "(1)"});
    t.push_back({660, y + 30, format_text("%d年%d月%d日記録", first.year, first.month, first.day)});
    t.push_back({150, y + 60, labels[d][2]});
    // Standings columns interleave by distance: 2*d is the best-time column and 2*d+1 the
    // recent-time column.
    t.push_back({370, y + 60, mm_ss(st.average[2 * d][u])});
    t.push_back({440, y + 60, format_text("(%d位)", st.place[2 * d][u])});
    t.push_back({d == 2 ? 535 : 540, y + 60, labels[d][3]});
    t.push_back({760, y + 60, mm_ss(st.average[2 * d + 1][u])});
    t.push_back({830, y + 60, format_text("(%d位)", st.place[2 * d + 1][u])});
  }
}

// The years a facility still serves university u.
int years_left(const shisetsu_record& f, int u) { return f.acquired_year[u] + f.valid_years - cur_year; }

void univ_facilities_draw(std::vector<page_text>& t, int u) {
  const univ_team& team = univ_table[u];
  const bool own = u == my_univ;
  t.push_back({190, 70, "戦歴表示へ", button_green()});
  t.push_back({380, 60, format_text("資金残高 %d", team.funds)});
  t.push_back({760, 60, format_text(own ? "あなたの年収 %d" : "監督の年収 %d", team.salary)});
  if (own) {
    t.push_back({760, 80, format_text("あなたの生涯年収 %+d", option_slots[slot::lifetime_earnings])});
    t.push_back({600, 100, format_text("理事会おねだり総額 %d", option_slots[slot::board_begged_total])});
    t.push_back({600, 120, format_text("ОＢ会おねだり総額 %d", option_slots[slot::alumni_begged_total])});
  }
  // Returns the lowest owned index in from..to inclusive, or -1 when none is owned.
  auto first_owned = [&](int from, int to) {
    for (int r = from; r <= to; ++r)
      if (shisetsu_table[r].owned[u] == 1) return r;
    return -1;
  };
  // Facilities 0–3 compete for the dorm line and 4–6 for the scholarship line, and only the lowest
  // owned of each is shown.
  if (const int r = first_owned(0, 3); r >= 0)
    t.push_back({150, 112, field_text(shisetsu_table[r].name) +
                               format_text("(使用可能年数あと%d年)", years_left(shisetsu_table[r], u))});
  else
    t.push_back({150, 112, "寮なし"});
  if (const int r = first_owned(4, 6); r >= 0)
    t.push_back({150, 142, field_text(shisetsu_table[r].name) + format_text("(あと%d年)", years_left(shisetsu_table[r], u))});
  else
    t.push_back({150, 142, "スポーツ特待制度なし"});
  // Each owned facility 7–11 keeps its own row at 172 + 30*(r-7), so unowned ones leave gaps.
  for (int r = 7; r <= 11; ++r)
    if (shisetsu_table[r].owned[u] == 1)
      t.push_back({150, 172 + 30 * (r - 7),
                   field_text(shisetsu_table[r].name) + format_text("(あと%d年)", years_left(shisetsu_table[r], u))});
  t.push_back({500, 668, "大きい字の大学名クリックで大学名変更"});
  t.push_back({0, 688, "施設の更新は1月中旬に行います。"});
  t.push_back({300, 688, "上のユニフォーム色変更", button_green()});
  t.push_back({500, 688, "下のユニフォーム色変更", button_green()});
}

void univ_view_draw() {
  if (!univ_valid(shown_univ)) shown_univ = std::clamp(shown_univ, 0, univ_count - 1);
  const int u = shown_univ;
  const bool own = u == my_univ;
  draw_string_to_handle(300, 30, own_school_name(univ_name(u), own, "大学"), button_green(), font_24);
  univ_school_list_draw(univ_list_page, u);
  // school_screen_sel (0 or 1) picks the page of runners in the right column, and its arrow is
  // greyed.
  const color_t first = school_screen_sel == 0 ? text_grey() : button_green();
  const color_t second = school_screen_sel == 1 ? text_grey() : button_green();
  std::vector<page_text> t{{938, 104, format_text("%d/2", school_screen_sel + 1)},
                           {900, 104, "前頁", first},
                           {970, 104, "次頁", second},
                           {300, 708, "↑↓キーで選択大学変更"}};
  if (!own) t.push_back({480, 30, "この学校の監督になる", button_green()});
  t.push_back({300, 60, format_text("ID %d", u)});
  if (school_screen_page == 1)
    univ_facilities_draw(t, u);
  else
    univ_results_draw(t, u);
  // Page 1 starts at univ_column_page_rows, so the two pages cover twice that many runners.
  runner_rows_draw(univ_runner_column(u), univ_column_page_rows * school_screen_sel, univ_column_page_rows, true);
  draw_page_texts(t);
  // The outline frames the inter-college lines that univ_results_draw puts at y 630 and 650, so it
  // is drawn on the results page only.
  if (school_screen_page == 0) draw_box(1, 627, 950, 670, outline_grey(), false);
  // The standing model is drawn only on the facilities page.
  if (school_screen_page == 1) standing_model_draw(univ_runner_model[u], {320.0f, -70.0f, 600.0f});
}

}  // namespace

// ---- a high school's page -----------------------------------------------------------------------

void koukou_school_page_draw(int s, int coaching, bool links) {
  // An invalid index draws nothing here, whereas koukou_view_draw clamps instead.
  if (!koukou_valid(s)) return;
  const koukou_team& k = koukou_school_table[s];
  const color_t link = links ? button_green() : text_grey();
  draw_string_to_handle(300, 30, own_school_name(field_text(k.name), s == my_koukou, "高校"), link, font_24);
  runner_rows_draw(koukou_runner_column(s), 0, koukou_column_rows, false, link);

  std::vector<page_text> t;
  t.push_back({300, 60, format_text("ID %d", s)});
  t.push_back({380, 60, format_text("名声 %d(全国%d位 都道府県内%d位)", k.meisei, k.meisei_place_zenkoku + 1,
                                    k.meisei_place_todoufuken + 1)});
  t.push_back({300, 84, format_text("目標順位 %d位", k.target_place + 1)});
  t.push_back({420, 84, format_text("育成力 %d", coaching)});
  t.push_back({150, 600, "名声順位・TOP7順位再計算", button_green()});

  race_column_draw(t, {150, "年末駅伝予選", k.race_counts[2], false, k.race_history[2].place});
  // The regional meet's title is built from the school's region name, and this column also shows
  // the entry count.
  race_column_draw(t, {300, koukou_region_name(k) + "大会", k.race_counts[3], true, k.race_history[3].place});
  race_column_draw(t, {450, "年末駅伝", k.race_counts[0], true, k.race_history[0].place});
  race_column_draw(t, {600, "居間駅伝", k.race_counts[1], true, k.race_history[1].place});

  // [distance shown] = (track record index, best-seven index)
  static constexpr struct {
    const char* record;
    const char* average;
    int track;
    int best7;
  } lines[] = {{"1500m校内記録", "1500mbest上位7名平均", 1, 0},
               {"5000m校内記録", "5000mbest上位7名平均", 0, 1},
               {"10000m校内記録", "10000mbest上位7名平均", 2, 2}};
  // Display order is 1500, 5000, 10000. That order reads track record indices 1, 0, 2 and
  // best-seven indices 0, 1, 2.
  for (int i = 0; i < 3; ++i) {
    const int y = 350 + 60 * i;
    const koukou_track_record& rec = k.track_records[lines[i].track];
    t.push_back({150, y, lines[i].record});
    t.push_back({400, y, mm_ss(rec.time)});
    t.push_back({500, y, field_text(rec.runner_name) + format_text("(%d)", rec.grade)});
    t.push_back({660, y, format_text("%d年%d月%d日記録", rec.year, rec.month, rec.day)});
    const int b = lines[i].best7;
    t.push_back({150, y + 30, lines[i].average});
    t.push_back({370, y + 30, mm_ss(k.best7_avg[b])});
    // National and prefectural ranks are stored zero-based and shown +1.
    t.push_back({450, y + 30, format_text("(全国%d位 都道府県内%d位)", k.best7_rank_zenkoku[b] + 1,
                                          k.best7_rank_todoufuken[b] + 1)});
  }
  draw_page_texts(t);
}

// ---- standings --------------------------------------------------------------------------------

univ_standings univ_standings_compute() {
  univ_standings s{};
  // Keyed on negated fame, so the most famous university sits at position 0 of univ_sort_idx and
  // gets place 1.
  rank_ascending(univ_sort_key, univ_sort_idx, univ_count, [](int u) { return -static_cast<double>(univ_table[u].meisei); });
  for (int p = 0; p < univ_count; ++p) s.fame_place[univ_sort_idx[p]] = p + 1;
  using field = int32_t univ_runner::*;
  static constexpr field times[6] = {&univ_runner::best_5000,  &univ_runner::recent_5000, &univ_runner::best_10000,
                                     &univ_runner::recent_10000, &univ_runner::best_half,   &univ_runner::recent_half};
  for (int c = 0; c < 6; ++c) {
    const field f = times[c];
    // For each of the six times, runners are ordered by that time. The first ten of each valid
    // university in that order are summed, and later ones are skipped.
    rank_ascending(sort_key, sort_idx, univ_runner_count, [f](int i) { return static_cast<double>(univ_runner_table[i].*f); });
    int sum[univ_count] = {};
    int count[univ_count] = {};
    for (int p = 0; p < univ_runner_count; ++p) {
      const univ_runner& r = univ_runner_table[sort_idx[p]];
      if (!univ_valid(r.univ) || count[r.univ] >= 10) continue;
      sum[r.univ] += r.*f;
      ++count[r.univ];
    }
    // Universities are then placed by their summed time, smallest sum at place 1.
    rank_ascending(univ_sort_key, univ_sort_idx, univ_count, [&sum](int u) { return static_cast<double>(sum[u]); });
    for (int p = 0; p < univ_count; ++p) s.place[c][univ_sort_idx[p]] = p + 1;
    // The average is the sum divided by 10 with integer division: a sum of 8453 gives 845.
    for (int u = 0; u < univ_count; ++u) s.average[c][u] = sum[u] / 10;
  }
  return s;
}

// The next current_standings call recomputes everything.
void school_standings_invalidate() { standings_fresh = false; }

void school_screen_draw() {
  clear_draw_screen();
  header_date_draw();
  header_bar_draw(2);
  // The header and view switch are common to both views; only the body below depends on
  // school_view.
  view_switch_draw(school_view);
  draw_string_to_handle(0, 70, "所属選手タイム一覧", button_green(), font_main);
  draw_string_to_handle(943, 30, "年表表示", button_green(), font_main);
  if (school_view == 0) koukou_view_draw();
  if (school_view == 1) univ_view_draw();
  screen_flip();
}
