/*
 * Gives each first-year his school at the school-year change. The fame of every school is copied
 * first, then the first-years are ranked fastest first. weighted_draw_places assigns them in that
 * order, so the fastest are drawn while every school still has room. affiliated_exchange and
 * freshman_offers_set rely on the same ranking left in sort_idx. The checks count the first-years
 * per school, and a failure is shown and sets game_mode to 1; the university and high-school sides
 * run the same steps on their own tables.
 */
#include "season/freshman_allocation.h"

#include <algorithm>

#include "core/cp932.h"
#include "core/game_state.h"
#include "core/names.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "season/facility_effects.h"
#include "season/runner_growth.h"
#include "shell/page.h"

int32_t kakutoku_univ_fame[univ_count];
int32_t kakutoku_koukou_fame[koukou_count];

namespace {

// Key given to every runner who is not a first-year, so the ranking puts all first-years ahead of
// them.
constexpr int32_t no_time = 360001;

// The counts of the first-years per school and the failure text of the check, if any.
template <typename SchoolOf>
std::optional<std::string> freshman_check(int schools, int per_school, int total, SchoolOf school_of,
                                          const char* what, std::string (*name_of)(int)) {
  std::vector<int> count(static_cast<size_t>(schools), 0);
  int sum = 0;
  school_of([&](int32_t s) {
    // A school index outside 0 .. schools-1 is left out of both the counts and the sum, so such a
    // first-year makes the total come out short.
    if (s < 0 || s >= schools) return;
    ++count[static_cast<size_t>(s)];
    ++sum;
  });
  if (sum != total) return format_text("%s新入生の割振りに失敗、合計人数%d Hit Any Key", what, sum);
  for (int s = 0; s < schools; ++s)
    if (count[static_cast<size_t>(s)] != per_school)
      return format_text("%s新入生の割振りに失敗、%s%s割振り人数%d Hit Any Key", what,
                         name_of(s).c_str(), *what ? "高校" : "大学", count[static_cast<size_t>(s)]);
  return std::nullopt;
}


bool check_shown(const std::optional<std::string>& failure) {
  if (!failure) return true;
  message_page({{0, 150, *failure}});
  // After the message, game_mode is set to 1, the same state the screens leave on when the window
  // goes away.
  game_mode = 1;
  return false;
}

}  // namespace

std::vector<int32_t> weighted_draw_places(const std::vector<int64_t>& weight, int cap, int draws) {
  const size_t schools = weight.size();
  std::vector<int32_t> count(schools, 0);
  std::vector<int64_t> eligible(schools);
  int64_t total = 0;
  for (size_t s = 0; s < schools; ++s) {
    eligible[s] = std::max<int64_t>(weight[s], 0);
    total += eligible[s];
  }
  std::vector<int32_t> places(static_cast<size_t>(std::max(draws, 0)), -1);
  for (int32_t& place : places) {
    if (total <= 0) continue;  // nobody left to draw from: the first-year stays where he is
    // Example: weights {3, 0, 2}, cap 1, three draws. The total is 5, and a draw of 3 passes
    // running 3, 3 and stops at 5, giving school 2. School 2 is now full and leaves the draw, so
    // the total drops to 3. The next draw (0..2) lands on school 0, the total drops to 0, and the
    // third draw stays -1.
    int64_t x = get_rand_wide(total - 1);
    int64_t running = 0;
    for (size_t s = 0; s < schools; ++s) {
      running += eligible[s];
      if (x < running) {
        place = static_cast<int32_t>(s);
        if (++count[s] >= cap) {  // full: it leaves the draw
          total -= eligible[s];
          eligible[s] = 0;
        }
        break;
      }
    }
  }
  return places;
}

void univ_freshmen_rank() {
  rank_ascending(sort_key, sort_idx, univ_runner_count, [](int i) {
    const auto& r = univ_runner_table[i];
    return r.grade == 1 ? r.enrollment_5000 : no_time;
  });
}

void koukou_freshmen_rank() {
  rank_ascending(koukou_runner_sort_key, koukou_runner_sort_idx, koukou_runner_count, [](int i) {
    const auto& r = koukou_runner_table[i];
    return r.grade == 1 ? r.enrollment_1500 : static_cast<double>(no_time);
  });
}

int64_t univ_alloc_weight(int u, int32_t max_fame) {
  // Example: fame 50, a scouting sum of 20 and a highest fame of 100 give (0.1 x 20 + 1) x 100 /
  // 20 = 15, so the weight is 65. The bonus is truncated toward zero by the cast.
  double bonus = (0.1 * static_cast<double>(facility_scout_sum(u)) + 1.0) * max_fame / 20;
  return int64_t{univ_table[u].meisei} + static_cast<int64_t>(bonus);
}

namespace {

// The ranked first-years of a ranking, in draw order.
template <typename IsFreshman>
std::vector<int32_t> ranked_freshmen(const int32_t* order, int n, IsFreshman is_freshman) {
  std::vector<int32_t> out;
  for (int k = 0; k < n; ++k)
    if (is_freshman(order[k])) out.push_back(order[k]);
  return out;
}

}  // namespace

void univ_freshmen_allocate() {
  int32_t max_fame = -999;
  for (const auto& t : univ_table) max_fame = std::max(max_fame, t.meisei);
  std::vector<int64_t> weight(univ_count);
  for (int u = 0; u < univ_count; ++u) weight[static_cast<size_t>(u)] = univ_alloc_weight(u, max_fame);
  // sort_idx must already hold univ_freshmen_rank's order, so the k-th first-year drawn is the
  // k-th fastest.
  auto freshmen = ranked_freshmen(sort_idx, univ_runner_count, [](int32_t r) { return univ_runner_table[r].grade == 1; });
  auto places = weighted_draw_places(weight, univ_freshmen_per_school, static_cast<int>(freshmen.size()));
  for (size_t k = 0; k < freshmen.size(); ++k)
    if (places[k] >= 0) univ_runner_table[freshmen[k]].univ = places[k];
}

void koukou_freshmen_allocate() {
  std::vector<int64_t> weight(koukou_count);
  for (int s = 0; s < koukou_count; ++s) weight[static_cast<size_t>(s)] = koukou_school_table[s].meisei;
  auto freshmen = ranked_freshmen(koukou_runner_sort_idx, koukou_runner_count,
                                  [](int32_t r) { return koukou_runner_table[r].grade == 1; });
  auto places = weighted_draw_places(weight, koukou_freshmen_per_school, static_cast<int>(freshmen.size()));
  for (size_t k = 0; k < freshmen.size(); ++k)
    if (places[k] >= 0) koukou_runner_table[freshmen[k]].koukou = places[k];
}

std::optional<std::string> univ_freshman_check_text() {
  return freshman_check(
      univ_count, univ_freshmen_per_school, univ_freshmen_total,
      [](auto add) {
        for (const auto& r : univ_runner_table)
          if (r.grade == 1) add(r.univ);
      },
      "", univ_name);
}

std::optional<std::string> koukou_freshman_check_text() {
  return freshman_check(
      koukou_count, koukou_freshmen_per_school, koukou_freshmen_total,
      [](auto add) {
        for (const auto& r : koukou_runner_table)
          if (r.grade == 1) add(r.koukou);
      },
      "高校", koukou_name);
}

void univ_freshman_allocate() {
  for (int u = 0; u < univ_count; ++u) kakutoku_univ_fame[u] = univ_table[u].meisei;
  univ_freshmen_rank();
  univ_freshmen_allocate();
}

void koukou_freshman_allocate() {
  for (int s = 0; s < koukou_count; ++s) kakutoku_koukou_fame[s] = koukou_school_table[s].meisei;
  koukou_freshmen_rank();
  koukou_freshmen_allocate();
}

namespace {

bool from_my_koukou(int slot) { return univ_runner_koukou_career[slot].koukou == my_koukou; }
// The k-th ranked slot when it holds a first-year (the ranking puts all of them first).
bool ranked_freshman(int k) { return univ_runner_table[sort_idx[k]].grade == 1; }

}  // namespace

void affiliated_exchange() {
  for (int k = 0; k < univ_freshmen_total; ++k) {
    // The ranked slots hold all first-years first, so the first slot that holds someone else ends
    // the walk.
    if (!ranked_freshman(k)) break;
    univ_runner& fresh = univ_runner_table[sort_idx[k]];
    if (!from_my_koukou(sort_idx[k]) || fresh.univ == my_univ) continue;
    // The partner is sought from the slowest end of the ranked first-years. Swapping two
    // universities keeps every school's count, so the per-school check still holds afterwards.
    for (int j = univ_freshmen_total - 1; j >= 0; --j) {
      if (j == k || !ranked_freshman(j)) continue;
      univ_runner& other = univ_runner_table[sort_idx[j]];
      if (from_my_koukou(sort_idx[j]) || other.univ != my_univ) continue;
      // fresh is now at my_univ. Only one partner is taken per freshman, and a freshman for whom
      // no partner is found stays where he was drawn.
      std::swap(fresh.univ, other.univ);
      break;
    }
  }
}

void freshman_offers_set() {
  // Every offer is cleared first, so a high-school runner holds an offer only when a ranked
  // freshman's career record points to him.
  for (koukou_runner& h : koukou_runner_table) h.naitei_univ = h.naitei_slot = -1;
  for (int k = 0; k < univ_freshmen_total && ranked_freshman(k); ++k) {
    const int s = sort_idx[k];
    const koukou_runner& career = univ_runner_koukou_career[s];
    if (career.koukou < 0 || career.id < 0 || career.id >= koukou_runner_count) continue;  // no high-school past
    koukou_runner& h = koukou_runner_table[career.id];
    h.naitei_univ = univ_runner_table[s].univ;
    h.naitei_slot = s;
  }
}

bool univ_freshman_check() { return check_shown(univ_freshman_check_text()); }
bool koukou_freshman_check() { return check_shown(koukou_freshman_check_text()); }
