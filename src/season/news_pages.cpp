/*
 * Draws the news page of one of the 36 dates of the year. page_of finds the date's entry in pages.
 * When the entry names a race date, news_page_draw shows that day's weather, then dispatches on
 * page_body and draws the three footer lines. The ranking pages reorder the shared sort buffers
 * (sort_key, sort_idx, koukou_runner_sort_*, univ_sort_*). The inter-college standings read and
 * write option_slots. option_slots[slot::meet_view_own] chooses between the whole field and the
 * player's own school. Drawing fails, returning false, only when the window is closed during the
 * weather scan.
 */
#include "season/news_pages.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/cp932.h"
#include "core/game_state.h"
#include "core/names.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/koukou_files.h"
#include "race/koukou_relay.h"
#include "race/race_state.h"
#include "raceinfo/last_race.h"
#include "raceinfo/info_page.h"
#include "raceinfo/koukou_result_summary.h"
#include "season/news_school_summary.h"
#include "season/news_screen.h"
#include "season/calendar.h"
#include "shell/page.h"
#include "shell/shell_state.h"

namespace {

// What news_page_draw draws between the header and the footer. none draws nothing there.
enum class page_body {
  none,
  freshmen,
  inkare_intro,
  inkare_interim,
  inkare_final,
  yosen11_result,
  camp_intro,
  ekiden10_result,
  yosen01_result,
  yosenkoukou_result,
  ekiden11_result,
  tikutaikai_result,
  ekidenkoukou_result,
  ekiden01_result,
  trait_ranking,
  ekidenima_result,
};

// The date of the race a result page reports, whose weather it shows: its year relative to the
// current one, its month and day (month 0: the page shows no weather).
struct race_date {
  int year_offset, month, day;
};

// One dated page: month and day are the lookup key, toggle is what news_toggle_of reports for the
// date, and weather names the race whose weather line is shown.
struct news_page {
  int month, day;
  page_body body;
  page_toggle toggle;
  race_date weather;
  const char* footer[3];  // nullptr: an empty line
};

// On 4月上旬 of the first year the first two footer lines are the beginner's hints.
const news_page pages[] = {
    {4, 5, page_body::freshmen, page_toggle::meet_view_own, {0, 0, 0},
     {nullptr, nullptr, "今日は高校生の1500m記録会が行われます。"}},
    {4, 15, page_body::none, page_toggle::none, {0, 0, 0},
     {"今日は高校生の5000m記録会が行われます。", nullptr, nullptr}},
    {4, 25, page_body::none, page_toggle::none, {0, 0, 0},
     {"今日は高校生の10000m記録会が行われます。", nullptr, nullptr}},
    {5, 5, page_body::inkare_intro, page_toggle::none, {0, 0, 0},
     {"今日は大学の対校戦5000m大会が開かれます。", "大学ではこの大会や記録会、学生ハーフでは、1名参加につき費用が1掛かります。(高校は無料)", "10月駅伝、11月駅伝予選会、11月駅伝、正月駅伝予選会、正月駅伝では参加費用は掛かりません。"}},
    {5, 15, page_body::inkare_interim, page_toggle::none, {0, 0, 0},
     {"今日は大学の対校戦10000m大会が開かれます。", nullptr, nullptr}},
    {5, 25, page_body::inkare_interim, page_toggle::none, {0, 0, 0},
     {"今日は大学の対校戦ハーフマラソン大会が開かれます。", nullptr, nullptr}},
    {6, 5, page_body::inkare_final, page_toggle::none, {0, 0, 0},
     {"今日は高校生の1500m記録会が行われます。", nullptr, nullptr}},
    {6, 15, page_body::none, page_toggle::none, {0, 0, 0},
     {"今日は11月駅伝予選会が行われます。", "11月駅伝は8校がシードされて出場権を得ていますが、残りの7の枠をかけて32校が争います。", "各大学8名の10000mトラックレースの合計タイムで争われます。"}},
    {6, 25, page_body::yosen11_result, page_toggle::none, {0, 0, 0},
     {"今日は高校生の5000m記録会が行われます。", nullptr, nullptr}},
    {7, 5, page_body::none, page_toggle::none, {0, 0, 0},
     {"今日は大学の5000m記録会が行われます。", nullptr, nullptr}},
    {7, 15, page_body::none, page_toggle::none, {0, 0, 0},
     {"今日は大学の10000m記録会が行われます。", nullptr, nullptr}},
    {7, 25, page_body::none, page_toggle::none, {0, 0, 0},
     {"今日は大学の市民ハーフマラソン大会が行われます。", "今日は全国高校体育大会「全体」1500m、8月初めには全体5000mが行われます。", "「全体」では上位100名の所属高校に名声ポイントが与えられます"}},
    {8, 5, page_body::camp_intro, page_toggle::none, {0, 0, 0},
     {"今日は全国高校体育大会「全体」5000mも行われます。", "「全体」では上位100名の所属高校に名声ポイントが与えられます", nullptr}},
    {8, 15, page_body::none, page_toggle::none, {0, 0, 0},
     {"今日は大学の避暑地ハ－フマラソン大会が行われます。", "絶好のコンディションで行われ、疲労もほとんど溜まりません。", "夏合宿の成果を確認するよい機会かもしれません。"}},
    {8, 25, page_body::none, page_toggle::none, {0, 0, 0},
     {"今日は大学の避暑地10000m記録会が行われます。", "絶好のコンディションで行われ、疲労もほとんど溜まりません。", "夏合宿の成果を確認するよい機会かもしれません。"}},
    {9, 5, page_body::none, page_toggle::none, {0, 0, 0},
     {"今日は大学の避暑地5000m記録会が行われます。", "絶好のコンディションで行われ、疲労もほとんど溜まりません。", "夏合宿の成果を確認するよい機会かもしれません。"}},
    {9, 15, page_body::none, page_toggle::none, {0, 0, 0},
     {"高校生の10000m記録会が行われます。", nullptr, nullptr}},
    {9, 25, page_body::none, page_toggle::none, {0, 0, 0},
     {"今日は高校生の5000m記録会が行われます。", nullptr, nullptr}},
    {10, 5, page_body::none, page_toggle::none, {0, 0, 0},
     {"今日は10月駅伝が行われます。", "正月駅伝のシード校10校によって、正月駅伝よりも少ない区間、短い距離で争われます。", "駅伝シーズンの開幕です！！"}},
    {10, 15, page_body::ekiden10_result, page_toggle::meet_view_own, {0, 10, 5},
     {"今日は正月駅伝予選会が行われます。", "正月駅伝は10校がシードされて出場権を得ていますが、残りの10の枠をかけて30校が争います。", "ハーフマラソンの距離を各大学12名が走破し、上位10名の合計タイムで争われます。"}},
    {10, 25, page_body::yosen01_result, page_toggle::meet_view_own, {0, 10, 15},
     {"今日は大学の10000m記録会が行われます。", "全国高校駅伝の都道府県予選が行われます", "各都道府県1位は全国大会出場権、6位までは地区大会出場権を獲得します"}},
    {11, 5, page_body::yosenkoukou_result, page_toggle::meet_view_own, {0, 10, 25},
     {"今日は11月駅伝が行われます。", "シード校8校と6月に行われた予選会を勝ち抜いた7校の合計15校が出場します。", "3駅伝のうち二つ目の大会です。上位8校には来年のシード権が与えられます。"}},
    {11, 15, page_body::ekiden11_result, page_toggle::meet_view_own, {0, 11, 5},
     {"今日は大学の市民ハーフマラソン大会が行われます。", "正月駅伝の出場を決めている大学では、選手の選考に使われることも多いようです。", "高校生の5000m記録会も行われます。"}},
    {11, 25, page_body::none, page_toggle::none, {0, 0, 0},
     {"今日は大学の10000m記録会が行われます。", "全国高校駅伝の地区代表選考会が行われます。各地区1位は全国大会出場権を獲得、", "1位が既に全国大会出場権を獲得している場合には2位が全国大会出場権を獲得します"}},
    {12, 5, page_body::tikutaikai_result, page_toggle::meet_view_own, {0, 11, 25},
     {"今日の予定は特にありません。", nullptr, nullptr}},
    {12, 15, page_body::none, page_toggle::none, {0, 0, 0},
     {"今日の予定は特にありません。", nullptr, nullptr}},
    {12, 25, page_body::none, page_toggle::none, {0, 0, 0},
     {"今日は全国高校駅伝(年末駅伝)が行われます。", nullptr, nullptr}},
    {1, 5, page_body::ekidenkoukou_result, page_toggle::meet_view_own, {-1, 12, 25},
     {"今日は国民的一大イベントである正月駅伝が開催されます！！", "シード校10校と予選会を勝ち抜いた10校の合わせて20校で正月の頂点を目指します。", "3駅伝最後の大会です。上位10校には来年のシード権と10月駅伝の出場権が与えられます。"}},
    {1, 15, page_body::ekiden01_result, page_toggle::ekiden01_result_view, {0, 1, 5},
     {"今日は大学の施設の更新日です。(高校は管理不要です)", "次の画面で施設の更新が可能です。", "また、新チームの目標順位も決まったようです。学校画面にてご確認ください。"}},
    {1, 25, page_body::trait_ranking, page_toggle::none, {0, 0, 0},
     {"今日の予定は特にありません。", nullptr, nullptr}},
    {2, 5, page_body::trait_ranking, page_toggle::none, {0, 0, 0},
     {"今日は高校生の1500m記録会が行われます。", nullptr, nullptr}},
    {2, 15, page_body::trait_ranking, page_toggle::none, {0, 0, 0},
     {"今日は高校生の5000m記録会が行われます。", nullptr, nullptr}},
    {2, 25, page_body::trait_ranking, page_toggle::none, {0, 0, 0},
     {"今日は高校生の10000m記録会が行われます。", nullptr, nullptr}},
    {3, 5, page_body::trait_ranking, page_toggle::none, {0, 0, 0},
     {"今日は大学の学生ハーフマラソン大会が開催されます。", "4年生も出場可能ですが、名声は3年生以下しか得られません。", "来季の駅伝シーズンを占う重要な大会です。"}},
    {3, 15, page_body::trait_ranking, page_toggle::none, {0, 0, 0},
     {"今日は春の高校居間駅伝が行われます。1・2年生のみが出場できます。", "名声上位150校が招待されています。", nullptr}},
    {3, 25, page_body::ekidenima_result, page_toggle::meet_view_own, {0, 3, 15},
     {"今日で4年生は卒業です。", "4年間お疲れ様でした。", nullptr}},
};

const char* const beginner_hints[2] = {"このゲームは基本ENTERキーで進められます。",
                                       "緑色の文字はクリックすると何かしら反応します。"};

const char* const inkare_intro_lines[] = {
    "今日から大学の対校戦が3回連続で行われます。",
    "各種目で8位までに入賞すると所属大学に得点が入ります。",
    "今日は5000mトラックレース、次回は10000mトラックレース、最終日はハーフマラソン大会です。",
    "総合得点で順位が決せられ、上位2チームは昇格、下位2チームは降格します。",
    "1部で総合8位までの大学は名声を得られます。",
    "また、所属部数に関係なく、各種目入賞者の所属大学も名声を獲得します",
};
const char* const camp_intro_lines[] = {
    "今日から大学の夏合宿が始まります。(高校には夏合宿はありませんm(__)m)",
    "走力が大きく伸びるチャンスです。",
    "日数×人数分費用が掛かりますが、なるべく参加するとよいでしょう。",
};

// The 3年生以下ランキング of one trait: 4th-year runners get a key that ranks them last.
struct trait_page {
  // Date of the page this ranking belongs to; it is matched against the current date.
  int month, day;
  // The trait ranked.
  int32_t univ_runner::*trait;
  // When true, keys are negated so the highest trait value sorts first.
  bool highest_first;
  // Key given to 4th-year runners before the negation.
  int senior_key;
  const char* texts[4];
};
// Six rankings, one for each date of the trait_ranking pages in pages.
const trait_page trait_pages[] = {
    {1, 25, &univ_runner::toughness, true, 0,
     {"関係者に聞いてわかった3年生以下ランキングが始まります。初回は気の強い選手たちです。", "集団走のペースが遅く感じた場合抜け出そうとしたり、逆にペースが速くても何とか踏みとどまったり、", "目標順位を下回った位置で走っていると無理に前半から飛ばそうとしたりします。", "集団走の場面ではプラスに働きますが、目標を下回った位置での単独走ではマイナスに働きます。"}},
    {2, 5, &univ_runner::charisma, true, 0,
     {"関係者に聞いてわかった3年生以下ランキング今回はカリスマ性を備えた選手たちです。", "集団走の場合、どういったペースになるのかを決める重要な要素のようです。", "どうやらカリスマ性が高い選手のペースで集団は走ってしまうようです。", nullptr}},
    {2, 15, &univ_runner::wind_tolerance, false, 1000,
     {"関係者に聞いてわかった3年生以下ランキング今回は風が苦手な選手たちです。", "この世界では風はすべて向かい風になってしまうようです。", "風が強いと本来の力を発揮できない選手たちです。", nullptr}},
    {2, 25, &univ_runner::heat_tolerance, false, 1000,
     {"関係者に聞いてわかった3年生以下ランキング今回は暑さに弱い選手たちです。", "気温が小暑以上で関係する能力のようです。", "気温が高いとへろへろになってしまう選手たちです。", nullptr}},
    {3, 5, &univ_runner::cold_tolerance, false, 1000,
     {"関係者に聞いてわかった3年生以下ランキング今回は寒がりな選手たちです。", "気温が極寒で標高700m以上の環境でのみ影響する能力のようです。", "正月駅伝の山に少し関係しそうな能力です。", nullptr}},
    {3, 15, &univ_runner::solo, true, 0,
     {"関係者に聞いてわかった3年生以下ランキング最終回は単独走でも押していけるロード適性です。", "駅伝や学生ハーフ、正月駅伝予選会で関係する能力のようです。(トラック競技や市民ハーフ、登り下り5000mでは関係ありません)", "集団走の時には関係ありませんが、集団から離れたとき個人の力で本来の力を発揮できるかどうかはこれにかかっています。", nullptr}},
};

// Time used as the sort key of runners outside a ranking. The listing loops stop at the first key
// that is not below it.
constexpr double no_time = 360001;

// Every page text goes through this, with the same grey and the main font.
void text(int x, int y, const std::string& s) { draw_string_to_handle(x, y, s, text_grey(), font_main); }

template <class... A>
void textf(int x, int y, const char* format, A... args) {
  char buf[256];
  // Output is cut at 255 characters by snprintf.
  std::snprintf(buf, sizeof buf, format, args...);
  text(x, y, buf);
}


// "%2d分%02d秒" of a time in seconds.
void time_text(int x, int y, double t) {
  // Truncates to whole minutes and seconds; 125.9 s gives " 2分05秒".
  int minutes = static_cast<int>(t / 60);
  int seconds = static_cast<int>(t) - 60 * minutes;
  textf(x, y, "%2d分%02d秒", minutes, seconds);
}

// ---- freshman rankings (4月上旬) ------------------------------------------------------------------

void freshman_page() {
  // Only first-year runners get their enrollment time as key. All others get no_time, so they sort
  // after every freshman.
  rank_ascending(sort_key, sort_idx, univ_runner_count, [](int i) {
    const univ_runner& r = univ_runner_table[i];
    return r.grade == 1 ? r.enrollment_5000 : no_time;
  });
  // The same for high-school freshmen, keyed on the 1500 m enrollment time.
  rank_ascending(koukou_runner_sort_key, koukou_runner_sort_idx, koukou_runner_count, [](int i) {
    const koukou_runner& r = koukou_runner_table[i];
    return r.grade == 1 ? r.enrollment_1500 : no_time;
  });

  // One setting switches both halves of the page at once.
  const bool own = option_slots[slot::meet_view_own] == 1;
  if (!own) {
    text(600, 60, "大学新入生5000ｍランキング");
    // At most ten rows. The loop stops early when fewer than ten freshmen exist.
    for (int i = 0; i < 10 && sort_key[i] < no_time; ++i) {
      const int slot_no = sort_idx[i];
      const univ_runner& r = univ_runner_table[slot_no];
      const int y = 100 + 24 * i;
      textf(480, y, "%2d位", i + 1);
      time_text(530, y, r.enrollment_5000);
      text(630, y, field_text(r.name));
      // The origin school comes from the high-school career kept for the same slot. An
      // out-of-range index shows 出身高校不明.
      const int from = univ_runner_koukou_career[slot_no].koukou;
      if (from >= 0 && from < koukou_count)
        text(780, y, koukou_name(from) + "→" + univ_name(r.univ));
      else
        text(780, y, "出身高校不明→" + univ_name(r.univ));
    }
  } else {
    text(600, 60, univ_name(my_univ) + "大学新入生");
    int row = 0;
    // The whole sorted freshman list is walked and other universities are skipped. Rows are
    // counted separately, so the own list has no gaps.
    for (int i = 0; i < univ_runner_count && sort_key[i] < no_time; ++i) {
      const int slot_no = sort_idx[i];
      const univ_runner& r = univ_runner_table[slot_no];
      if (r.univ != my_univ) continue;
      const int y = 100 + 24 * row++;
      time_text(530, y, r.enrollment_5000);
      text(630, y, field_text(r.name));
      const int from = univ_runner_koukou_career[slot_no].koukou;
      text(780, y, from >= 0 && from < koukou_count ? koukou_name(from) : "出身高校不明");
    }
  }
  // A thin vertical divider between the high-school half on the left and the university half on
  // the right.
  draw_box(464, 60, 465, 330, get_color(100, 100, 100), true);
  if (!own) {
    text(50, 60, "高校新入生1500ｍランキング");
    for (int i = 0; i < 10 && koukou_runner_sort_key[i] < no_time; ++i) {
      const koukou_runner& r = koukou_runner_table[koukou_runner_sort_idx[i]];
      const int y = 100 + 24 * i;
      textf(10, y, "%2d位", i + 1);
      time_text(60, y, r.enrollment_1500);
      text(160, y, field_text(r.name));
      text(310, y, koukou_name(r.koukou));
    }
  } else {
    text(50, 60, koukou_name(my_koukou) + "高校新入生");
    int row = 0;
    for (int i = 0; i < koukou_runner_count && koukou_runner_sort_key[i] < no_time; ++i) {
      const koukou_runner& r = koukou_runner_table[koukou_runner_sort_idx[i]];
      if (r.koukou != my_koukou) continue;
      const int y = 100 + 24 * row++;
      time_text(60, y, r.enrollment_1500);
      text(160, y, field_text(r.name));
    }
  }
  text(100, 650, "↑↓で全体表示とあなたの学校の結果表示を切替");
  text(400, 600, "今年も楽しみな新入生が入ってきました。");
}

// ---- trait rankings (1月下旬 to 3月中旬) ---------------------------------------------------------------

void trait_ranking_page(const trait_page& p) {
  // Example with toughness, highest first: a junior with 50 gets -50, and a 4th-year gets
  // senior_key 0, which negates to 0 and so sorts after him.
  rank_ascending(sort_key, sort_idx, univ_runner_count, [&p](int i) {
    const univ_runner& r = univ_runner_table[i];
    const int key = r.grade == 4 ? p.senior_key : r.*p.trait;
    return static_cast<double>(p.highest_first ? -key : key);
  });
  // Up to four lines; a nullptr ends the text early.
  for (int i = 0; i < 4 && p.texts[i]; ++i) text(2, 60 + 20 * i, p.texts[i]);
  for (int i = 0; i < 10; ++i) {
    const univ_runner& r = univ_runner_table[sort_idx[i]];
    char buf[256];
    std::snprintf(buf, sizeof buf, "%2d位 %s(%d) %s", i + 1, field_text(r.name).c_str(), r.grade,
                  univ_name(r.univ).c_str());
    text(400, 150 + 24 * i, buf);
  }
}

// ---- inter-college standings (5月中旬 to 6月上旬) ---------------------------------------------------

constexpr int divisions = 4;
const int division_x[divisions] = {10, 510, 10, 510};
const int division_y[divisions] = {120, 120, 390, 390};
const char* const inkare_points_rule = "各種目1位を8点、2位を7点、3位は6…8位1点で計算しています";

// option_slots holds one entry per university from each base index. For example, university u's
// points are at slot::inkare_points + u.
int32_t& inkare(int base, int u) { return option_slots[base + u]; }

// d is 1-based, while division_x and division_y are 0-based.
void division_row(int d, int y, int place, int u, int points) {
  const int x = division_x[d - 1];
  textf(x, y, "%2d位", place);
  text(x + 40, y, univ_name(u));
  textf(x + 160, y, "%2d点", points);
}

void division_heading(int d) { textf(division_x[d - 1], division_y[d - 1] - 20, "対校戦%d部", d); }

// Standings after the first or second event: places by points, equal points sharing a place.
void inkare_interim_page() {
  // A division of 0 for university 0 is taken to mean no meet has been recorded, so nothing is
  // drawn.
  if (inkare(slot::inkare_division, 0) == 0) return;
  text(300, 60, "大学対校戦途中経過");
  for (int d = 1; d <= divisions; ++d) {
    // Universities of division d are keyed by minus their points; all others get -(-1) = 1.
    // Members therefore come first, most points first, even when they have 0 points.
    rank_ascending(univ_sort_key, univ_sort_idx, univ_count, [d](int u) {
      return -static_cast<double>(inkare(slot::inkare_division, u) == d ? inkare(slot::inkare_points, u) : -1);
    });
    division_heading(d);
    int n = 0, head_place = 0, head_points = 0;
    for (int i = 0; i < univ_count; ++i) {
      const int u = univ_sort_idx[i];
      if (inkare(slot::inkare_division, u) != d) continue;
      const int points = inkare(slot::inkare_points, u);
      ++n;
      // A place changes only when the points differ from the current group's. For example, 24, 20,
      // 20, 15 give places 1, 2, 2, 4.
      if (n == 1 || points != head_points) {
        head_place = n;
        head_points = points;
      }
      // Besides drawing, the shared place is written back into option_slots for each university of
      // the division.
      inkare(slot::inkare_place, u) = head_place;
      // The row follows the running count n, not the shared place, so tied universities still get
      // rows of their own.
      division_row(d, division_y[d - 1] + 20 * (n - 1), head_place, u, points);
    }
  }
  text(2, 645, inkare_points_rule);
}

// Standings of the last completed season, as its last meet stored them.
void inkare_final_page() {
  // Same no-data check as the interim page, on the last-season slots.
  if (inkare(slot::inkare_last_division, 0) == 0) return;
  text(300, 60, "大学対校戦総合成績発表！！");
  for (int d = 1; d <= divisions; ++d) {
    division_heading(d);
    for (int u = 0; u < univ_count; ++u) {
      if (inkare(slot::inkare_last_division, u) != d) continue;
      // The stored place gives both the rank shown and the row, so universities are drawn in
      // stored order without sorting.
      const int place = inkare(slot::inkare_last_place, u);
      if (place < 1 || place > 10) continue;  // a place out of the division's rows is not drawn
      division_row(d, division_y[d - 1] + 20 * (place - 1), place, u, inkare(slot::inkare_last_points, u));
    }
  }
  // Six fixed rules, each 200 px wide, drawn at these heights under the division blocks of the
  // given columns.
  const struct {
    int d, y;
  } rules[] = {{1, 278}, {2, 158}, {2, 278}, {3, 428}, {3, 548}, {4, 428}};
  for (const auto& r : rules)
    draw_line(division_x[r.d - 1], r.y, division_x[r.d - 1] + 200, r.y, get_color(100, 100, 100));
  text(2, 625, "上位2チームは昇格、下位2チームは降格です");
  text(2, 645, inkare_points_rule);
  text(2, 665, "同点の場合は抽選で順位を決定しました　　　1部所属の8位までの学校のみ名声を得られます");
  text(2, 685, "1部1位の学校は150名声、2位は100、3位は80、4位は50、5位は40、6位は30、7位は20、8位は10名声を獲得");
}

// ---- university relays and qualifiers -------------------------------------------------------------

enum history_slot { hist_ekiden01 = 0, hist_ekiden10 = 1, hist_ekiden11 = 2, hist_yosen01 = 3, hist_yosen11 = 4 };

// race_history slots follow history_slot: 0 正月駅伝, 1 10月駅伝, 2 11月駅伝, 3 正月 qualifier, 4 11月
// qualifier.
const univ_race_history& history(int u, int slot) { return univ_table[u].race_history[slot]; }

// The first university in index order whose latest place in a race is `place`, or -1.
int univ_at_place(int slot, int place) { return ::univ_at_place(univ_table, slot, place); }

// Team times use hours, minutes and seconds, unlike the runners' minutes-and-seconds texts.
std::string team_time(double t) { return race_time_text("%2d時間%02d分%02d秒", t); }

void big_text(int x, int y, const std::string& s) { draw_string_to_handle(x, y, s, text_grey(), font_title); }

// Pairs a university's race-history slot with the code that selects the race's live field and
// stored summary.
struct relay_page_form {
  int slot;
  int code;  // of the previous-race loader
};
const relay_page_form ekiden10_form{hist_ekiden10, 10};
const relay_page_form ekiden11_form{hist_ekiden11, 11};
const relay_page_form ekiden01_form{hist_ekiden01, 1};

// Consecutive editions won by u, counted from the latest.
int win_streak(int u, int slot) {
  // place[0] is the latest edition and 0 is first place. For example, places {0, 0, 3, ...} give
  // 2. At most 100 editions are counted.
  int n = 0;
  while (n < 100 && history(u, slot).place[n] == 0) ++n;
  return n;
}

void winner_line(const relay_page_form& f) {
  // No winner is found when no university holds place 0, and then no heading is drawn.
  const int w = univ_at_place(f.slot, 0);
  if (w < 0) return;
  const std::string name = univ_name(w);
  const int streak = win_streak(w, f.slot);
  const char* label = f.slot == hist_ekiden10 ? "10月駅伝" : f.slot == hist_ekiden11 ? "11月駅伝" : "正月駅伝";
  // These read the latest 10月駅伝 and 11月駅伝 results, so a double or triple crown requires that
  // university to have won both of them.
  const bool won10 = history(w, hist_ekiden10).place[0] == 0;
  const bool won11 = history(w, hist_ekiden11).place[0] == 0;
  // The double crown takes priority over a streak. A streak line is used only when neither crown
  // applies, and a plain winner line otherwise.
  if (f.slot == hist_ekiden11 && won10)
    big_text(50, 60, format_text("11月駅伝も%s　10月駅伝との2冠達成！！", name.c_str()));
  else if (f.slot == hist_ekiden01 && won10 && won11)
    big_text(0, 60, format_text("正月駅伝も%s　今年度駅伝3冠達成！！！！", name.c_str()));
  else if (streak >= 2)
    big_text(200, 60, format_text("%sは%s %d連覇達成！！", label, name.c_str(), streak));
  else
    big_text(300, 60, format_text("%sは%s", label, name.c_str()));
}

// The player's university: its summary from the race's last state, when it ran.
void own_relay_view(const relay_page_form& f) {
  // A latest place of -1 means the university did not run this race, and then its view stays
  // empty.
  if (my_univ < 0 || my_univ >= univ_count || history(my_univ, f.slot).place[0] == -1) return;
  if (!news_own_race_ready(f.code)) return;  // the screen's loop reports the failure
  news_school_gaiyou_draw(f.code);
}

void relay_overview(const relay_page_form& f, const char* seed_line, int rule_y) {
  winner_line(f);
  if (seed_line) {
    text(2, 650, seed_line);
    // The rule is drawn only together with a seed line, at the height the caller gives.
    draw_line(0, rule_y, 400, rule_y, get_color(100, 100, 100));
  }
  // The field overview comes from the live relay state of the race code, not from a file.
  relay_overview_draw(*live_relay_field(f.code));
}

const char* const own_view_hint = "↑↓で全体表示とあなたの大学の結果表示を切替";

void autumn_relay_page(const relay_page_form& f, const char* seed_line, int rule_y) {
  if (option_slots[slot::meet_view_own] == 1)
    own_relay_view(f);
  else
    relay_overview(f, seed_line, rule_y);
  text(100, 668, own_view_hint);
}

void ekiden01_page() {
  const relay_page_form& f = ekiden01_form;
  // ekiden01_result_view picks one of three views: 2 the player's university, 1 winner plus the
  // first- and second-half results, any other value the overview with the seed line.
  if (ekiden01_result_view == 2) {
    own_relay_view(f);
  } else if (ekiden01_result_view == 1) {
    winner_line(f);
    relay_halves_draw(*live_relay_field(f.code));
  } else {
    relay_overview(f, "上位10チームには来年のシード権と10月駅伝の出場権が与えられました。", 386);
  }
  text(2, 668, "↑↓で区間賞も含めた概要表示と前後半別成績と自分の学校の成績表示の切替");
}

// 6月下旬: the seven universities through to the 11月駅伝 and the first one left out.
void yosen11_page() {
  big_text(300, 60, "11月駅伝予選突破7校決定！！");
  // Places 0 to 6 are the seven qualifiers and place 7 is 次点. Places that no university holds are
  // skipped.
  for (int d = 0; d < 8; ++d) {
    const int u = univ_at_place(hist_yosen11, d);
    if (u < 0) continue;
    const int y = 150 + 24 * d;
    text(200, y, format_text(d < 7 ? "通過 %2d位　%s" : "次点 %2d位　%s", d + 1, univ_name(u).c_str()));
    text(450, y, team_time(history(u, hist_yosen11).total_time[0]));
  }
}

// 10月下旬: the qualifier of the New Year relay, the field or the player's runners.
void yosen01_page() {
  if (option_slots[slot::meet_view_own] == 1) {
    // Only runners entered in the qualifier get a key: their time for their current grade. The
    // sort is over every university, so the place shown is the runner's place in the whole field.
    rank_ascending(sort_key, sort_idx, univ_runner_count, [](int i) {
      const univ_runner& r = univ_runner_table[i];
      return runner_race_entry(r, &univ_runner::yosen01_section) == 0 ? r.yosen01_run_time[r.grade - 1] : no_time;
    });
    text(510, 50, format_text("あなたの大学　%sの選手の結果", univ_name(my_univ).c_str()));
    int n = 0;
    for (int i = 0; i < univ_runner_count && sort_key[i] < no_time; ++i) {
      const univ_runner& r = univ_runner_table[sort_idx[i]];
      if (r.univ != my_univ) continue;
      const int y = 80 + 24 * n++;
      // Truncated to whole seconds. Minutes are not wrapped into hours, which suits a
      // half-marathon time.
      const int t = static_cast<int>(r.yosen01_run_time[r.grade - 1]);
      textf(510, y, "%4d位", i + 1);
      text(580, y, format_text("%s(%d)", field_text(r.name).c_str(), r.grade));
      textf(710, y, "%02d分%02d秒", t / 60, t % 60);
      // ※PB is shown when the runner's best half is dated the current year, 10月15日, the
      // qualifier's own date.
      if (r.best_half_date[0] == cur_year && r.best_half_date[1] == 10 && r.best_half_date[2] == 15) text(790, y, "※PB");
    }
  } else {
    big_text(200, 60, "正月駅伝予選会突破10校決定！！");
    // Thirty places: the ten qualifiers in the left column, places 11 to 30 in the right column,
    // counting rows from 0 again.
    for (int i = 0; i < 30; ++i) {
      const int u = univ_at_place(hist_yosen01, i);
      if (u < 0) continue;
      const double t = history(u, hist_yosen01).total_time[0];
      if (i < 10) {
        text(10, 150 + 24 * i, format_text("通過 %2d位　%s", i + 1, univ_name(u).c_str()));
        text(260, 150 + 24 * i, team_time(t));
      } else {
        text(510, 150 + 24 * (i - 10), format_text("%2d位　%s", i + 1, univ_name(u).c_str()));
        text(720, 150 + 24 * (i - 10), team_time(t));
      }
    }
  }
  text(100, 668, own_view_hint);
}

// ---- high-school relays (11月上旬, 12月上旬, 1月上旬, 3月下旬) --------------------------------------

enum koukou_slot { kslot_national = 0, kslot_spring = 1, kslot_qualifier = 2, kslot_region = 3 };

// koukou race_history slots follow koukou_slot: 0 national, 1 spring, 2 prefectural qualifier, 3
// regional meet.
const koukou_race_history& koukou_history(int c, int slot) { return koukou_school_table[c].race_history[slot]; }

// -1 for a school whose prefecture index is out of range; region_of_prefecture passes that -1 on.
int prefecture_of(int c) {
  const int p = koukou_school_table[c].todoufuken;
  return p >= 0 && p < todoufuken_count ? p : -1;
}
int region_of_prefecture(int p) {
  if (p < 0) return -1;
  const int r = todoufuken_table[p].tiku;
  return r >= 0 && r < tiku_count ? r : -1;
}

struct koukou_page_form {
  int slot;
  // Called for each use, so the description is always the race's current one.
  const race_desc& (*desc)();  // the race, whose description names its history files
  int sections;
  const char* label;
  int winner_x, streak_x;
};
// The qualifier and regional forms have no label. Their pages do not draw a winner line.
const koukou_page_form qualifier_form{kslot_qualifier, yosenkoukou_desc, 7, nullptr, 0, 0};
const koukou_page_form region_form{kslot_region, tikutaikai_desc, 7, nullptr, 0, 0};
const koukou_page_form national_form{kslot_national, ekidenkoukou_desc, 7, "全国高校駅伝", 300, 200};
const koukou_page_form spring_form{kslot_spring, ekidenima_desc, 6, "春の高校居間駅伝", 200, 100};

const char* const koukou_view_hint = "↑↓で全体表示とあなたの高校の結果表示を切替";

void koukou_winner_line(const koukou_page_form& f) {
  // Only the first school in index order with a latest place of 0 is named. Its leading first
  // places are then counted as in win_streak.
  for (int c = 0; c < koukou_count; ++c) {
    if (koukou_history(c, f.slot).place[0] != 0) continue;
    int streak = 0;
    while (streak < 100 && koukou_history(c, f.slot).place[streak] == 0) ++streak;
    const std::string name = koukou_name(c);
    if (streak >= 2)
      big_text(f.streak_x, 60, format_text("%sは%s %d連覇達成！！", f.label, name.c_str(), streak));
    else
      big_text(f.winner_x, 60, format_text("%sは%s", f.label, name.c_str()));
    return;
  }
}

// The top ten and the section prizes from the race's whole-field summary; nothing when the file
// is missing, so an old or empty table is never shown as this race's result.
void koukou_field_result(const koukou_page_form& f) {
  // The lambda keeps every section in the summary texts.
  const gaiyou_all_record* g = koukou_field_summary_load(f.desc(), 0);
  if (g) draw_page_texts(koukou_field_summary_texts(*g, f.sections, [](int) { return true; }));
}

std::string koukou_block_heading(const koukou_page_form& f, int year, int c) {
  const int p = prefecture_of(c);
  std::string area;
  // The area is the prefecture for the qualifier and the region for the regional meet; other races
  // leave it empty.
  if (f.slot == kslot_qualifier && p >= 0) area = field_text(todoufuken_table[p].name);
  const int r = region_of_prefecture(p);
  if (f.slot == kslot_region && r >= 0) area = field_text(tiku_table[r].name);
  return koukou_school_summary_title(f.desc().koukou->race_type, year, area, koukou_name(c), "  ");
}

// The player's school in the race, from its summary file: left out when the school did not run
// (every school runs its qualifier) or when the file is missing.
void koukou_school_block(const koukou_page_form& f) {
  const int c = my_koukou;
  if (c < 0 || c >= koukou_count) return;
  // The qualifier skips the did-not-run check, since every school runs it.
  if (f.slot != kslot_qualifier && koukou_history(c, f.slot).place[0] == -1) return;
  const gaiyou_koukou_record* g = koukou_school_summary_load(f.desc(), c);
  if (!g) return;
  // The heading takes its year from the loaded summary, not from the current year.
  text(300, 160, koukou_block_heading(f, g->year, c));
  draw_page_texts(koukou_school_summary_texts(*g, f.sections, 300, 180));
}

void koukou_qualifier_page() {
  if (option_slots[slot::meet_view_own] == 1) {
    koukou_school_block(qualifier_form);
  } else {
    big_text(200, 60, "高校駅伝都道府県予選突破47校決定！！");
    for (int c = 0; c < koukou_count; ++c) {
      const int p = prefecture_of(c);
      // Only the winner of each prefecture is listed, by latest place 0.
      if (p < 0 || koukou_history(c, kslot_qualifier).place[0] != 0) continue;
      // Prefectures fill columns of 20. For example, prefecture 25 lands at x 360 and y 150 + 24 ×
      // 5 = 270.
      const int x = 10 + 350 * (p / 20);
      const int y = 150 + 24 * (p % 20);
      text(x, y, koukou_name(c));
      text(x + 120, y, team_time(koukou_history(c, kslot_qualifier).time[0]));
    }
  }
  text(0, 648, "※各予選1位は100名声、2位50名声、3位30名声、4位22名声、5位19名声、6位16名声、7位13名声、8位10名声を獲得");
  text(0, 668, "　さらに上位1/10までの順位だと10名声…10/10だと1名声を獲得、ただし最下位の方の端数の順位の学校は0名声");
  text(100, 688, koukou_view_hint);
}

void koukou_region_page() {
  if (option_slots[slot::meet_view_own] == 1) {
    koukou_school_block(region_form);
  } else {
    big_text(200, 60, "高校駅伝地区大会選考出場11校決定！！");
    for (int c = 0; c < koukou_count; ++c) {
      const int r = region_of_prefecture(prefecture_of(c));
      // A region's row lists every valid school whose tiku_representative is 1, at the row of its
      // region.
      if (r < 0 || koukou_school_table[c].tiku_representative != 1) continue;
      const int y = 150 + 24 * r;
      text(10, y, field_text(tiku_table[r].name) + "地区");
      text(110, y, koukou_name(c));
      text(230, y, team_time(koukou_history(c, kslot_region).time[0]));
    }
  }
  text(0, 648, "※各地区1位は100名声、2位50名声、3位30名声を獲得");
  text(100, 668, koukou_view_hint);
}

void koukou_relay_page(const koukou_page_form& f, const char* fame_rule) {
  if (option_slots[slot::meet_view_own] == 1) {
    koukou_school_block(f);
  } else {
    koukou_winner_line(f);
    koukou_field_result(f);
  }
  text(0, 648, fame_rule);
  text(100, 668, koukou_view_hint);
}

// ---- the weather of a race day --------------------------------------------------------------------

// The log is read record by record with the message pump between records, so a long game's log
// keeps the window alive. False when the window was closed during the scan.
bool race_day_weather(int year, int month, int day) {
  // This placeholder sits where the weather text goes. The black box below covers it once the scan
  // finishes.
  text(0, 120, "走り込み中です…");
  tenki_record r;
  // The scan goes on while process_message returns anything other than -1. A -1 stops it and
  // yields stopped.
  const tenki_scan scan = tenki_log_scan(year, month, day, &r, [] { return process_message() != -1; });
  if (scan == tenki_scan::stopped) return false;
  // The placeholder is erased whether or not a record was found. With no record the weather line
  // stays blank, and the page still draws.
  draw_box(0, 120, 160, 140, get_color(0, 0, 0), true);
  if (scan != tenki_scan::found) return true;
  text(0, 120, std::string("開催日の天候　") + temperature_text(r.temperature_class));
  text(180, 120, wind_text(r.wind_class));
  return true;
}

// Linear search of the 36 pages. nullptr for a date that has none.
const news_page* page_of(int month, int day) {
  for (const news_page& p : pages)
    if (p.month == month && p.day == day) return &p;
  return nullptr;
}

}  // namespace

page_toggle news_toggle_of(int month, int day) {
  const news_page* p = page_of(month, day);
  return p ? p->toggle : page_toggle::none;
}

bool news_page_draw() {
  const news_page* p = page_of(cur_month, cur_day);
  // A date without a page counts as drawn.
  if (!p) return true;
  // The year offset lets the 1月上旬 page show the weather of 12月25日 of the previous year.
  if (p->weather.month != 0 &&
      !race_day_weather(cur_year + p->weather.year_offset, p->weather.month, p->weather.day))
    return false;
  switch (p->body) {
    case page_body::freshmen:
      freshman_page();
      break;
    case page_body::inkare_intro:
      for (int i = 0; i < 6; ++i) text(2, 60 + 20 * i, inkare_intro_lines[i]);
      break;
    case page_body::camp_intro:
      for (int i = 0; i < 3; ++i) text(2, 60 + 20 * i, camp_intro_lines[i]);
      break;
    case page_body::trait_ranking:
      // Of the six trait pages, only the one dated today is drawn.
      for (const trait_page& t : trait_pages)
        if (t.month == cur_month && t.day == cur_day) trait_ranking_page(t);
      break;
    case page_body::inkare_interim:
      inkare_interim_page();
      break;
    case page_body::inkare_final:
      inkare_final_page();
      break;
    case page_body::yosen11_result:
      yosen11_page();
      break;
    case page_body::yosen01_result:
      yosen01_page();
      break;
    case page_body::ekiden10_result:
      autumn_relay_page(ekiden10_form, nullptr, 0);
      break;
    case page_body::ekiden11_result:
      autumn_relay_page(ekiden11_form, "上位8チームには来年のシード権が与えられました。", 338);
      break;
    case page_body::ekiden01_result:
      ekiden01_page();
      break;
    case page_body::yosenkoukou_result:
      koukou_qualifier_page();
      break;
    case page_body::tikutaikai_result:
      koukou_region_page();
      break;
    case page_body::ekidenkoukou_result:
      koukou_relay_page(national_form,
                        "※1位は1000名声、2位700、3位600、4位500、5位400、6位300、7位200、8位100、9位以下は50～10名声を獲得");
      break;
    case page_body::ekidenima_result:
      koukou_relay_page(spring_form, "※1位は100名声、2位70、3位60、4位50、5位40、6位30、7位20、8位10名声を獲得");
      break;
    default:
      break;
  }
  for (int i = 0; i < 3; ++i) {
    const char* line = p->footer[i];
    // The hints apply only to the freshmen page in the first year, and only to the first two
    // footer lines. Their nullptr table entries would otherwise leave those lines empty.
    if (p->body == page_body::freshmen && cur_year == 1 && i < 2) line = beginner_hints[i];
    if (line) text(2, 708 + 20 * i, line);
  }
  return true;
}
