// The universities' money: the year-end accounting of 1月中旬 (allowances, subsidies and
// donations by the relay results, upkeep, salaries, the computer universities' renewals and
// rescue), and what the finance screen does with the player's money (begging, salary, buying
// and releasing facilities). Amounts are whole 万円; every sum is taken in 64 bits and a balance
// is kept within ±2,000,000,000.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int64_t money_limit = 2'000'000'000;
// The lifetime salary of the manager stays within these bounds.
constexpr int64_t lifetime_earnings_min = -2'147'473'647;
constexpr int64_t lifetime_earnings_max = 2'146'483'647;
constexpr int64_t camp_rescue_below = -100'000;  // a computer university below this is rescued
constexpr int32_t rescue_funds = 10'000;
constexpr int64_t triple_crown_bonus = 100'000;

// An amount clamped to ±money_limit.
int32_t money_clamp(int64_t amount);

// The six amounts of one university's statement.
struct year_end_statement {
  int64_t balance_before = 0;  // 12月末残高
  int64_t board_subsidy = 0;   // 理事会からの補填
  int64_t alumni_support = 0;  // OB会からの支援
  int64_t other_support = 0;   // その他の支援
  int64_t upkeep_paid = 0;     // 維持費
  int64_t salary_paid = 0;     // あなたの年収分
};

// A two-line message of the year end (UTF-8).
struct year_end_notice {
  std::string line1, line2;
};

// Consecutive triple crowns of university u: the newest editions in which it won all three
// relays, counted until the first edition it did not.
int triple_crown_count(int u);

// The accounting of university u (0-39) for the year that has just ended: its balance and
// allowances change, the notices to show are appended in order.
year_end_statement finance_account_univ(int u, std::vector<year_end_notice>& notices);

// The player's facilities whose years have run out lose their owner (nothing is paid back).
void finance_release_expired();

// Years left of facility k for university u (<= 0: expired).
int64_t facility_years_left(int u, int k);

enum class purchase_result { bought, owned_already, short_of_funds, no_such_facility };
// University u buys catalogue record k (0-11) at its price; the other members of its group
// (the dormitories 0-3, the admission schemes 4-6) are given up. Refused when the balance is
// below the price.
purchase_result facility_buy(int u, int k);
// University u gives up facility k; nothing is paid back and its purchase year stays.
void facility_release(int u, int k);

enum class beg_source { board, alumni };
// What may still be begged from the board or the alumni by the player's university.
int32_t finance_allowance(beg_source from);
// The player's university begs `amount` (1 .. the allowance): the balance grows, the allowance
// shrinks and the lifetime total grows (capped). False, with nothing changed, for an amount
// outside 1 .. allowance.
bool finance_beg(beg_source from, int64_t amount);
