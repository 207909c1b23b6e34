/*
 * Keeps the twelve facility entries as a constant table and copies them into shisetsu_table. It
 * then hands out each university's starting facilities and derives its starting money from what it
 * owns. A new game must run the steps in this order: build the catalogue, give the starting sets,
 * compute the finances. The sets read valid_years, which the build writes, and the finances read
 * ownership through univ_owns, which the sets write. Two helpers change one university afterwards:
 * one swaps in the luxury dorm, and the other strips every facility and resets its money.
 */
#include "world/facilities.h"

#include "core/cp932.h"
#include "core/game_state.h"
#include "platform/platform.h"

namespace {

// One catalogue entry: the name, three description lines, and the numbers copied field by field
// into the matching shisetsu_table record.
struct catalogue_entry {
  const char* name;
  const char* lines[3];
  int32_t training, scout, recovery, price, upkeep, valid_years;
};

// The table is indexed by the shisetsu record numbers, so its entry order must match the constants
// in the header.
const catalogue_entry catalogue[shisetsu::used] = {
    {"かなりエコな木造の寮",
     {"サステナブルな社会の実現のため、その辺に落ちていた木片を拾い集めて作ってみました。",
      "ところどころ穴も開いていたりして、天然の空調でいつも新鮮な空気を取り込んでいます。",
      "多分、ちょっと寒いです。"},
     10, 0, 0, 1, 36, 100},
    {"まあまあな木造の寮",
     {"木ってあったかい、そんな思いを抱くかもしれません。", "普通に断熱性もあって空調も完備しています。",
      "食事完備です。"},
     10, 1, 0, 5000, 420, 30},
    {"頑丈なRC造の寮",
     {"結構頑丈に作ってみました。", "耐震性も抜群でちょっとしたトレーニングをしてもびくともしません。",
      "遮音性もあるのでプライベートを重視したい部員にもお勧めです。"},
     10, 2, 0, 10000, 450, 40},
    {"高級ホテルな感じの寮",
     {"おかえりなさいませご主人様",
      "贅沢なお食事を先になさいますか、それともラグジュアリーなお風呂を先になさいますか。",
      "至れり尽くせりです。"},
     10, 10, 1, 300000, 12000, 30},
    {"スポーツ推薦制度",
     {"難しい筆記試験はなしでスポーツテストで入学できる制度です。",
      "授業料は免除されませんが、いわゆる受験勉強はしないで済みます。", "特技があるのはいいことです。"},
     0, 1, 0, 0, 1, 1},
    {"特待生奨学金制度",
     {"授業料免除の制度です。", "授業料は免除されますが、勉学を免除されるわけではありません。",
      "スポーツ推薦もついてきます。"},
     0, 2, 0, 0, 4000, 1},
    {"お小遣い支給制度",
     {"健康で文化的な最低限度の生活を営むことを保障するための制度です。",
      "金銭面の不安なく安心してトレーニングに励むことができます。", "スポーツ推薦と特待生制度もついてきます。"},
     0, 3, 0, 0, 9600, 1},
    {"管理栄養士",
     {"長距離を走るための体作りにはバランスの良い食事が必須です。", "貧血も予防することができます。",
      "親御さんも安心ですね。"},
     10, 0, 3, 0, 500, 1},
    {"スポーツトレーナー",
     {"長距離を走るための体作りには適切なアドバイスが必要です。",
      "一人ひとり体づくりに必要なトレーニングメニューを組んでくれます。", "恋愛相談にものってくれるかもしれません。"},
     10, 1, 2, 0, 500, 1},
    {"スカウト",
     {"長距離に向いた骨格、大成するための心構えを見抜く能力は誰もが持っているものではありません。",
      "全国を飛び回り我が校に入ってもらうため一生懸命アプローチをかけていきます。",
      "全国の観光名所に詳しくなれるといいですね。"},
     0, 2, 0, 0, 1000, 1},
    {"クロスカントリーコース",
     {"膝への負担が少なく、しかもバランスの良いランニングフォームになるとの評判です。",
      "資金に余裕があれば是非とも整備したいところです。", "もちろん散歩だけでもOKです。"},
     10, 1, 3, 15000, 1000, 20},
    {"合宿所",
     {"夏合宿の日数を伸ばすことができます。", "3食の食事付き、冷暖房完備。",
      "お忍びでの密会にもご利用いただけます。"},
     10, 1, 0, 10000, 1800, 30},
};

// Marks u as owner of rec and stores the year. The starting sets pass either 1 or the negative of
// a random draw.
void own(int rec, int u, int32_t acquired_year) {
  shisetsu_table[rec].owned[u] = 1;
  shisetsu_table[rec].acquired_year[u] = acquired_year;
}

}  // namespace

bool univ_owns(int u, int rec) {
  // An out-of-range university or record gives false before shisetsu_table is indexed.
  if (u < 0 || u >= univ_count || rec < 0 || rec >= shisetsu_count) return false;
  return shisetsu_table[rec].owned[u] == 1;
}

void shisetsu_catalogue_build() {
  // Clears every record of the table, not only the twelve written below, so records past the
  // catalogue are owned by no university and carry zero numbers.
  for (auto& r : shisetsu_table) {
    for (int u = 0; u < univ_count; ++u) {
      r.owned[u] = 0;
      r.acquired_year[u] = 0;
    }
    r.training_effect = r.scout_effect = r.recovery_effect = r.price = r.upkeep = 0;
    r.valid_years = 0;
  }
  for (int i = 0; i < shisetsu::used; ++i) {
    const auto& c = catalogue[i];
    auto& r = shisetsu_table[i];
    set_field_text(r.name, c.name);
    for (int line = 0; line < 3; ++line) set_field_text(r.description[line], c.lines[line]);
    r.training_effect = c.training;
    r.scout_effect = c.scout;
    r.recovery_effect = c.recovery;
    r.price = c.price;
    r.upkeep = c.upkeep;
    r.valid_years = c.valid_years;
  }
}

void shisetsu_starting_sets() {
  for (int u = 0; u < univ_count; ++u) {
    // The dorm is a low record number chosen by get_rand(2). Its year is minus a draw bounded by
    // that dorm's valid_years - 3, which is 27 for the wooden dorm's 30.
    int dorm = get_rand(2);
    own(dorm, u, -get_rand(shisetsu_table[dorm].valid_years - 3));
    // The admission scheme is record 4 plus a draw, so get_rand(2)'s range decides which of the
    // schemes from record 4 upward can be picked.
    own(shisetsu::sports_admission + get_rand(2), u, 1);
    for (int staff : {shisetsu::dietitian, shisetsu::trainer, shisetsu::scout}) own(staff, u, 1);
    // These use the same valid_years - 3 bound as the dorm: 17 for the course (20) and 27 for the
    // lodge (30).
    if (get_rand(99) < 30) own(shisetsu::cross_country, u, -get_rand(17));
    if (get_rand(99) < 30) own(shisetsu::camp_lodge, u, -get_rand(27));
    univ_table[u].salary = 700;
  }
}

void univ_starting_finances() {
  struct money { int rec; int32_t amount; };
  // Only these six records add to the starting money. The eco and luxury dorms, sports admission
  // and the three staff add nothing.
  static constexpr money counted[] = {{shisetsu::wooden_dorm, 1000},  {shisetsu::rc_dorm, 1000},
                                      {shisetsu::scholarship, 5000},  {shisetsu::allowance, 11000},
                                      {shisetsu::cross_country, 600}, {shisetsu::camp_lodge, 1200}};
  for (int u = 0; u < univ_count; ++u) {
    int32_t s = 0;
    for (const auto& m : counted)
      if (univ_owns(u, m.rec)) s += m.amount;
    // Half the sum, rounded down, feeds every figure. For example, the RC dorm plus the allowance
    // give s = 12000 and h = 6000. That yields funds 14000, both allowances 7000 and both yearly
    // amounts 10000.
    int32_t h = s / 2;
    auto& t = univ_table[u];
    t.funds = 2 * h + 2000;
    t.board_allowance = h + 1000;
    t.alumni_allowance = h + 1000;
    t.board_yearly = h + 4000;
    t.alumni_yearly = h + 4000;
  }
}

void shisetsu_new_game() {
  shisetsu_catalogue_build();
  shisetsu_starting_sets();
  univ_starting_finances();
}

void luxury_dorm_give(int u) {
  if (u < 0 || u >= univ_count) return;
  // Ownership of the three lower dorms is cleared before the luxury dorm is granted. Acquisition
  // years and money are left untouched.
  for (int rec : {shisetsu::eco_dorm, shisetsu::wooden_dorm, shisetsu::rc_dorm}) shisetsu_table[rec].owned[u] = 0;
  shisetsu_table[shisetsu::luxury_dorm].owned[u] = 1;
}

void univ_start_bare(int u) {
  if (u < 0 || u >= univ_count) return;
  // Every record, used or not, loses u as owner. Acquisition years and the salary stay as they
  // were.
  for (auto& r : shisetsu_table) r.owned[u] = 0;
  auto& t = univ_table[u];
  t.funds = 1000;
  t.board_allowance = 1000;
  t.alumni_allowance = 1000;
  t.board_yearly = 3500;
  t.alumni_yearly = 3500;
}
