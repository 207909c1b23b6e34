/*
 * Two fixed information pages, each drawn once, flipped, held until any key and followed by a 300
 * ms pause before returning. schedule_view sets out the season's 36 turns with high-school and
 * university events side by side. koukou_univ_difference_view prints fixed lines on how the
 * high-school and university systems differ.
 */
#include "shell/info_pages.h"

#include "core/game_state.h"
#include "platform/platform.h"
#include "shell/page.h"
#include "shell/shell_state.h"

namespace {

struct schedule_row {
  const char* turn;
  const char* koukou;
  const char* univ;
};

// One row per third of a month from 4月上旬 to 3月下旬, 12 × 3 = 36; an empty column text means that
// side has no event that turn.
constexpr schedule_row schedule[36] = {
    {"4月上旬", "1500m記録会", ""},
    {"4月中旬", "5000m記録会", ""},
    {"4月下旬", "10000m記録会", ""},
    {"5月上旬", "", "対校戦5000m"},
    {"5月中旬", "", "対校戦10000m"},
    {"5月下旬", "", "対校戦ハーフ"},
    {"6月上旬", "1500m記録会", ""},
    {"6月中旬", "", "11月駅伝予選会"},
    {"6月下旬", "5000m記録会", ""},
    {"7月上旬", "", "5000m記録会"},
    {"7月中旬", "", "10000m記録会"},
    {"7月下旬", "全国高校体育大会1500m", "市民ハーフ"},
    {"8月上旬", "全国高校体育大会5000m", "夏合宿"},
    {"8月中旬", "", "避暑地ハーフ"},
    {"8月下旬", "", "避暑地10000m"},
    {"9月上旬", "", "避暑地5000m"},
    {"9月中旬", "10000m記録会", ""},
    {"9月下旬", "5000m記録会", ""},
    {"10月上旬", "", "10月駅伝"},
    {"10月中旬", "", "正月駅伝予選会"},
    {"10月下旬", "全国高校駅伝都道府県予選", "10000m記録会"},
    {"11月上旬", "", "11月駅伝"},
    {"11月中旬", "5000m記録会", "市民ハーフ"},
    {"11月下旬", "高校駅伝地区大会", "10000m記録会"},
    {"12月上旬", "", ""},
    {"12月中旬", "", ""},
    {"12月下旬", "全国高校駅伝(年末駅伝)", ""},
    {"1月上旬", "", "正月駅伝"},
    {"1月中旬", "※高校は施設の管理は不要", "施設更新(スカウト雇うなども)"},
    {"1月下旬", "", ""},
    {"2月上旬", "1500m記録会", ""},
    {"2月中旬", "5000m記録会", ""},
    {"2月下旬", "10000m記録会", ""},
    {"3月上旬", "", "学生ハーフ"},
    {"3月中旬", "春の高校居間駅伝", ""},
    {"3月下旬", "選手獲得イベント", "選手獲得イベント"},
};

struct page_line {
  int x, y;
  const char* text;
};

constexpr page_line difference_page[] = {
    {300, 10, "高校と大学のシステム上の違いについて"},
    {300, 70, "☆ 練習"},
    {0, 90, "高校の練習は1ターンについて1人だけ手動で選んで「一緒に練習」をします。成長機会が優遇されます。"},
    {0, 110, "なお、「一緒に練習」をしない選手も自動で成長します。また、大学のような距離の設定はできません。"},
    {0, 130, "大学の練習は各選手トラック5千・1万、ロード23km、各特訓の中から選んで設定し、それに基づき自動で練習します。"},
    {300, 160, "☆ スカウト"},
    {0, 180, "中学生へのスカウト活動には「熱烈勧誘」はありません。"},
    {0, 200, "高校生へのスカウト活動は、他の高校の選手に1ターンに1人だけ「熱烈勧誘」することで行います。"},
    {0, 220, "「熱烈勧誘」すると仲良し度が上がり、3月下旬の新入生獲得イベントに好影響を与えます。"},
    {0, 240, "また、自分の高校の選手は自分の大学に優先的に入学させることができます。"},
    {300, 270, "☆ 資金や施設"},
    {0, 290, "高校では資金や施設の心配は不要です(システムがありません)"},
    {0, 310, "大学では資金繰りや施設、スタッフとの契約の必要があり、施設・スタッフ契約更新は1月中旬に行います。"},
    {300, 340, "☆ スピードとスタミナのランク付け"},
    {0, 360, "高校のスピードは1500m、スタミナは10000mを走ったとした場合の理論値からランク付けしています"},
    {0, 380, "このランク付けの結果、高校生の場合はスピードスタミナ両方ともがSランクになることもあるようです。"},
    {0, 400, "大学のスピードは1500m、スタミナは42195mを走ったとした場合の理論値からランク付けしています"},
    {0, 420, "このランク付けの結果、大学生の場合はスピードスタミナ両方ともがSやAになることはないようです。"},
    {0, 440, "トラック5000mの練習をしているとスピードに偏りますし、ロード23kmだとスタミナに偏ります。"},
    {0, 460, "なお、高校生のタイムは、大学生と同じ計算方法でタイムを算出した後に高校生ぽくなるよう補正しています。"},
    {400, 748, "Hit any key or Click"},
};

}  // namespace

void schedule_view() {
  clear_draw_screen();
  color_t grey = text_grey();
  // The current date appears only for game_mode 10 and above; cur_day 5 reads 上旬, 15 reads 中旬 and
  // any other day reads 下旬.
  if (game_mode >= 10) {
    const char* third = cur_day == 5 ? "上旬" : cur_day == 15 ? "中旬" : "下旬";
    draw_format_string_to_handle(300, 0, grey, font_main, "現在%d年%d月%s", cur_year, cur_month, third);
  }
  draw_string_to_handle(760, 0, "Hit any key で戻る", grey, font_main);
  // Every other row gets a dark green band: r = 0, 2, …, 34 gives 18 bands 20 pixels high, and the
  // band of row r spans y 45 + 20r to 65 + 20r under that row's text.
  for (int r = 0; r < 36; r += 2) draw_box(0, 45 + 20 * r, 1023, 65 + 20 * r, get_color(0, 50, 0), true);
  draw_string_to_handle(150, 25, "高校", grey, font_main);
  draw_string_to_handle(600, 25, "大学", grey, font_main);
  for (int r = 0; r < 36; ++r) {
    int y = 45 + 20 * r;
    draw_string_to_handle(10, y, schedule[r].turn, grey, font_main);
    // Empty cells are skipped, so only turns with an event show text in that column.
    if (*schedule[r].koukou) draw_string_to_handle(150, y, schedule[r].koukou, grey, font_main);
    if (*schedule[r].univ) draw_string_to_handle(600, y, schedule[r].univ, grey, font_main);
  }
  screen_flip();
  wait_key();
  wait_timer(300);
}

void koukou_univ_difference_view() {
  // The whole page is painted dark green instead of cleared, and each line is then drawn at its
  // fixed position.
  draw_box(0, 0, 1023, 768, get_color(0, 50, 0), true);
  for (const auto& line : difference_page) draw_string_to_handle(line.x, line.y, line.text, text_grey(), font_main);
  screen_flip();
  wait_key();
  wait_timer(300);
}
