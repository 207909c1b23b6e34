/*
 * Does the year-end accounts of a university and the smaller money operations around them.
 * finance_account_univ keeps a 64-bit running total in a fixed order: allowances, 正月駅伝 subsidies,
 * triple-crown bonuses, first-entry and first-win donations, upkeep and salary. For computer
 * universities it then adds renewal, the allowance drain and the rescue, and only at the end
 * clamps the total into funds. Purchases, releases and begging change univ_table and
 * shisetsu_table directly, and each money value they store goes through money_clamp.
 */
#include "season/finance.h"

#include <algorithm>

#include "core/cp932.h"
#include "core/game_state.h"
#include "shell/page.h"
#include "world/facilities.h"

namespace {

// Relays in univ_team.race_history and race_counts.
constexpr int ekiden01 = 0, ekiden10 = 1, ekiden11 = 2;
// Second index of race_counts: wins at 0, entries at 1.
constexpr int wins = 0, entries = 1;

bool valid_univ(int u) { return u >= 0 && u < univ_count; }

int32_t& allowance_of(univ_team& t, beg_source from) {
  return from == beg_source::board ? t.board_allowance : t.alumni_allowance;
}

// The running total begged from each source is kept in option_slots and capped at money_limit.
int32_t& begged_total(beg_source from) {
  return option_slots[from == beg_source::board ? slot::board_begged_total : slot::alumni_begged_total];
}

// The board subsidy and the alumni support by the place in the last 正月駅伝 (0-based, -1 = did
// not run).
void subsidies(const univ_team& t, int place, year_end_statement& s) {
  const int64_t board = t.board_yearly, alumni = t.alumni_yearly;
  if (place < 0) {
    s.board_subsidy = board / 5;
    s.alumni_support = alumni / 3;
    return;
  }
  // For example, with board_yearly 100 and alumni_yearly 60: a win gives 200 and 600, 2nd or 3rd
  // gives 100 and 180, 6th to 10th gives 100 and 90, and 11th or below gives 100 and 60. Not
  // running gives 20 and 20.
  s.board_subsidy = place == 0 ? 2 * board : board;
  if (place == 0)
    s.alumni_support = 10 * alumni;
  else if (place <= 2)
    s.alumni_support = 3 * alumni;
  else if (place <= 4)
    s.alumni_support = 2 * alumni;
  else if (place <= 9)
    s.alumni_support = 3 * alumni / 2;
  else
    s.alumni_support = alumni;
}

struct donation {
  int relay, count;  // the count (wins or entries) that has to be exactly 1
  bool won;          // the latest place must be 0 (else any place run)
  int64_t amount;
  const char* line1;
};

// A donation pays in the year its count is exactly 1. For example, an 11月駅伝 entry count of 1 with
// a place run this year pays 3000.
const donation donations[] = {
    {ekiden10, wins, true, 3000, "%sが10月駅伝初優勝でOBも地域も少しざわついています。"},
    {ekiden11, entries, false, 3000, "%sが11月駅伝初出場でOBと地域が少しざわついています。"},
    {ekiden11, wins, true, 3000, "%sが11月駅伝初優勝でOBも地域も少しざわついています。"},
    {ekiden01, entries, false, 10000, "%sが正月駅伝初出場でOBも地域もそりゃ大騒ぎさ！！"},
    {ekiden01, wins, true, 10000, "%sが正月駅伝初優勝でOBも地域もそりゃ大騒ぎさ！！"},
};

}  // namespace

int32_t money_clamp(int64_t amount) { return static_cast<int32_t>(std::clamp(amount, -money_limit, money_limit)); }

int triple_crown_count(int u) {
  if (!valid_univ(u)) return 0;
  const univ_team& t = univ_table[u];
  int n = 0;
  // Counts back from place[0] the consecutive years in which all three relays were won; the first
  // year without all three wins, or 100 years, ends the run.
  while (n < 100 && t.race_history[ekiden01].place[n] == 0 && t.race_history[ekiden10].place[n] == 0 &&
         t.race_history[ekiden11].place[n] == 0)
    ++n;
  return n;
}

int64_t facility_years_left(int u, int k) {
  if (!valid_univ(u) || k < 0 || k >= shisetsu_count) return 0;
  const shisetsu_record& rec = shisetsu_table[k];
  // Years of validity left, where zero or below means expired. For example, a facility bought in
  // year 10 with 5 valid years gives 0 in year 15.
  return int64_t{rec.acquired_year[u]} + rec.valid_years - cur_year;
}

year_end_statement finance_account_univ(int u, std::vector<year_end_notice>& notices) {
  year_end_statement s;
  if (!valid_univ(u)) return s;
  univ_team& t = univ_table[u];
  const std::string name = field_text(t.name);

  // 1. The allowances grow by their yearly amounts.
  t.board_allowance = money_clamp(int64_t{t.board_allowance} + t.board_yearly);
  t.alumni_allowance = money_clamp(int64_t{t.alumni_allowance} + t.alumni_yearly);
  s.balance_before = t.funds;
  // Intermediate sums may pass the money limit in 64 bits; only the final store into funds is
  // clamped.
  int64_t funds = t.funds;

  // 2. Subsidy and support by the last 正月駅伝.
  subsidies(t, t.race_history[ekiden01].place[0], s);
  funds += s.board_subsidy + s.alumni_support;

  // 3. Triple crowns, every one of a run of them paid again each year.
  if (int n = triple_crown_count(u); n > 0) {
    funds += n * triple_crown_bonus;
    s.other_support += n * triple_crown_bonus;
    notices.push_back({name + "が", n == 1 ? std::string("三冠達成でビッグなスポンサーが付いてビッグなボーナスが入りました！！")
                                          : format_text("%d年連続三冠でさらにビッグなスポンサーが付いてビッグなボーナスが入りました！！", n)});
  }

  // 4. First entries and first wins.
  for (const donation& d : donations) {
    const int place = t.race_history[d.relay].place[0];
    // Skips unless the count is exactly 1 and this year's place qualifies: 0 for a win, any
    // non-negative place for an entry. Every university is paid, but only the player's gets a
    // notice.
    if (t.race_counts[d.relay][d.count] != 1 || (d.won ? place != 0 : place < 0)) continue;
    funds += d.amount;
    s.other_support += d.amount;
    if (u == my_univ) notices.push_back({format_text(d.line1, name.c_str()), "多額の寄付金が集まりました！！"});
  }

  // 5. Upkeep of everything owned.
  for (const shisetsu_record& rec : shisetsu_table) {
    if (rec.owned[u] != 1) continue;
    funds -= rec.upkeep;
    s.upkeep_paid += rec.upkeep;
  }

  // 6. The manager's salary.
  if (u == my_univ) {
    // The lifetime total is credited even on vacation, and the salary is deducted for every
    // university.
    int64_t lifetime = int64_t{option_slots[slot::lifetime_earnings]} + t.salary;
    option_slots[slot::lifetime_earnings] =
        static_cast<int32_t>(std::clamp(lifetime, lifetime_earnings_min, lifetime_earnings_max));
  }
  funds -= t.salary;
  s.salary_paid = t.salary;

  // 7. Computer universities (and the player's while on vacation) keep their facilities and
  // are kept afloat.
  if (u != my_univ || vacation_active == 1) {
    for (shisetsu_record& rec : shisetsu_table) {
      // Only owned facilities with no years left are renewed: the price is paid and acquired_year
      // reset, even when that drives funds negative.
      if (rec.owned[u] != 1 || int64_t{rec.acquired_year[u]} + rec.valid_years - cur_year > 0) continue;
      funds -= rec.price;
      rec.acquired_year[u] = cur_year;
    }
    if (funds < 0) {
      // A negative total draws both allowances in full before the rescue check.
      funds += int64_t{t.board_allowance} + t.alumni_allowance;
      t.board_allowance = 0;
      t.alumni_allowance = 0;
    }
    // Below camp_rescue_below, the total is replaced by rescue_funds rather than topped up.
    if (funds < camp_rescue_below) {
      funds = rescue_funds;
      notices.push_back({name + "は長距離部門の財政状況があまりにひどいので、",
                         "パーティーを頻繁に開き、キックバックしたお金で補填したようです。"});
    }
  }

  // 8. The clamp.
  t.funds = money_clamp(funds);
  return s;
}

void finance_release_expired() {
  if (!valid_univ(my_univ)) return;
  // The player's facilities are not renewed by the accounts; this drops those whose years are used
  // up.
  for (int k = 0; k < shisetsu_count; ++k)
    if (shisetsu_table[k].owned[my_univ] == 1 && facility_years_left(my_univ, k) <= 0)
      shisetsu_table[k].owned[my_univ] = 0;
}

purchase_result facility_buy(int u, int k) {
  // Only records below shisetsu::used can be bought, while release and years-left accept any
  // record below shisetsu_count.
  if (!valid_univ(u) || k < 0 || k >= shisetsu::used) return purchase_result::no_such_facility;
  shisetsu_record& rec = shisetsu_table[k];
  if (rec.owned[u] == 1) return purchase_result::owned_already;
  univ_team& t = univ_table[u];
  // Funds must cover the full price, so a purchase never takes funds below zero.
  if (t.funds < rec.price) return purchase_result::short_of_funds;
  rec.owned[u] = 1;
  rec.acquired_year[u] = cur_year;
  t.funds = money_clamp(int64_t{t.funds} - rec.price);
  // One dormitory and one admission scheme at a time.
  auto group = [](int rec_no) {
    // Records up to luxury_dorm form the dormitory group, those after it up to allowance form the
    // admission group, and others stand alone; buying one clears the university's other records in
    // its group.
    return rec_no <= shisetsu::luxury_dorm ? 0 : rec_no <= shisetsu::allowance ? 1 : -1;
  };
  if (group(k) >= 0)
    for (int other = 0; other <= shisetsu::allowance; ++other)
      if (other != k && group(other) == group(k)) shisetsu_table[other].owned[u] = 0;
  return purchase_result::bought;
}

void facility_release(int u, int k) {
  if (!valid_univ(u) || k < 0 || k >= shisetsu_count) return;
  shisetsu_table[k].owned[u] = 0;
}

int32_t finance_allowance(beg_source from) {
  return valid_univ(my_univ) ? allowance_of(univ_table[my_univ], from) : 0;
}

bool finance_beg(beg_source from, int64_t amount) {
  if (!valid_univ(my_univ)) return false;
  univ_team& t = univ_table[my_univ];
  int32_t& allowance = allowance_of(t, from);
  // An amount outside 1 to the current allowance is refused with nothing changed.
  if (amount < 1 || amount > allowance) return false;
  int32_t& total = begged_total(from);
  total = static_cast<int32_t>(std::min(int64_t{total} + amount, money_limit));
  t.funds = money_clamp(int64_t{t.funds} + amount);
  // amount is at most the allowance here, so the result stays between 0 and the old allowance.
  allowance = static_cast<int32_t>(allowance - amount);
  return true;
}
