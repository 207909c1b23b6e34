// The meets' logic over a small field: closed-form times, the finishing and division orders,
// personal bests and records, fatigue, points and the close of the inter-college season.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/cp932.h"
#include "core/record_books.h"
#include "univ_meets/meet_world.h"
#include "univ_meets/univ_meets.h"

namespace {

univ_runner& runner(int u, int i) { return univ_runner_table[meet_slot(u, i)]; }

void enter(meet_event e, std::initializer_list<int> slots) {
  const meet_fields& f = meet_fields_of(e);
  for (univ_runner& r : univ_runner_table) r.*f.entry = 0;
  for (int s : slots) univ_runner_table[s].*f.entry = 1;
}

// Every runner of the world enters.
void enter_all(meet_event e) {
  const meet_fields& f = meet_fields_of(e);
  for (univ_runner& r : univ_runner_table) r.*f.entry = r.grade >= 1 ? 1 : 0;
}

int32_t& points(int u) { return option_slots[slot::inkare_points + u]; }

}  // namespace

class UnivMeets : public ::testing::Test {
 protected:
  void SetUp() override { meet_world_setup(); }
};

// A fixture runner worked by hand: A = 2.6e-6, B = 0.155, condition 80, fatigue 10, wind
// tolerance 60 under 中風, heat tolerance 50 under 酷暑, spurt 49, tenacity 50.
TEST_F(UnivMeets, ClosedFormTimesByHand) {
  univ_runner& r = runner(0, 0);
  r.base_power = 2.6e-6;
  r.aptitude_distance = 0.155;
  r.condition = 80;
  r.fatigue = 10;
  r.wind_tolerance = 60;
  r.heat_tolerance = 50;
  r.spurt = 49;
  r.nebari = 50;
  wind_class = 2;
  temperature_class = 3;
  const struct {
    meet_event e;
    double expected;
  } cases[] = {{meet_event::m5000, 904.5990109516906},
               {meet_event::m10000, 1914.4991803823136},
               {meet_event::half, 4794.55451809106}};
  for (const auto& c : cases) EXPECT_NEAR(meet_time_of(r, meet_fields_of(c.e)), c.expected, 1e-9);
  EXPECT_NEAR(r.race_speed, 21097.5 / (2.6e-6 * 21097.5 * 21097.5 + 0.155 * 21097.5), 1e-12);

  // 極寒 adds nothing: the same time as 適温. Tenacity 99 loses nothing, 1 loses 98 points' worth.
  const meet_fields& half = meet_fields_of(meet_event::half);
  temperature_class = 0;
  const double fair = meet_time_of(r, half);
  temperature_class = 4;
  EXPECT_EQ(meet_time_of(r, half), fair);
  r.nebari = 99;
  const double tough = meet_time_of(r, half);
  r.nebari = 1;
  EXPECT_NEAR(meet_time_of(r, half) - tough, 98 * 1.8665819387755103, 1e-9);
}

TEST_F(UnivMeets, KindOfTheDate) {
  const struct {
    meet_event e;
    int month, day;
    meet_kind kind;
  } cases[] = {
      {meet_event::m5000, 5, 5, meet_kind::inkare},   {meet_event::m5000, 9, 5, meet_kind::summer},
      {meet_event::m5000, 7, 5, meet_kind::open},     {meet_event::m10000, 5, 15, meet_kind::inkare},
      {meet_event::m10000, 8, 25, meet_kind::summer}, {meet_event::m10000, 11, 25, meet_kind::open},
      {meet_event::half, 5, 25, meet_kind::inkare},   {meet_event::half, 8, 15, meet_kind::summer},
      {meet_event::half, 7, 25, meet_kind::open},     {meet_event::half, 5, 15, meet_kind::open},
  };
  for (const auto& c : cases)
    EXPECT_EQ(meet_kind_on(c.e, c.month, c.day), c.kind) << c.month << "/" << c.day;
}

// Equal times keep the lower slot first everywhere; a university without a division places
// nobody in the division order; the slots that did not run follow the field.
TEST_F(UnivMeets, FinishingAndDivisionOrder) {
  runner(12, 1).base_power = runner(12, 0).base_power;  // the same curve: the same time
  option_slots[slot::inkare_division + 13] = 0;
  enter(meet_event::m5000, {meet_slot(12, 1), meet_slot(12, 0), meet_slot(13, 0), meet_slot(11, 2), meet_slot(0, 3)});
  meet_results(meet_fields_of(meet_event::m5000), meet_kind::inkare);

  EXPECT_EQ(runner(0, 3).meet_place, 0);
  EXPECT_EQ(runner(11, 2).meet_place, 1);
  EXPECT_EQ(runner(12, 0).meet_place, 2);
  EXPECT_EQ(runner(12, 1).meet_place, 3);
  EXPECT_EQ(runner(13, 0).meet_place, 4);
  EXPECT_EQ(runner(0, 0).meet_place, 5) << "the first slot that did not run";
  EXPECT_EQ(runner(0, 3).inkare5000_place[3], 10000);
  EXPECT_EQ(runner(11, 2).inkare5000_place[2], 20000);
  EXPECT_EQ(runner(12, 0).inkare5000_place[0], 20001);
  EXPECT_EQ(runner(12, 1).inkare5000_place[1], 20002);
  EXPECT_EQ(runner(13, 0).inkare5000_place[0], 0) << "no division, no place";
  EXPECT_EQ(runner(12, 0).inkare5000_time[0], runner(12, 0).meet_time);
}

// A time equal to the best is no personal best; a better one is, with 1-4 stability (at most 99)
// and ※PB for the player's runners only; 899.5 s counts as 899 s.
TEST_F(UnivMeets, PersonalBests) {
  enter(meet_event::m5000, {meet_slot(0, 0), meet_slot(0, 1), meet_slot(0, 2), meet_slot(1, 0)});
  const meet_fields& f = meet_fields_of(meet_event::m5000);
  for (int s : {meet_slot(0, 0), meet_slot(0, 1), meet_slot(1, 0)}) univ_runner_table[s].best_5000 = 59940;
  // Learn the times, then put the first runner's best on his own time.
  meet_results(f, meet_kind::open);
  const int t0 = runner(0, 0).recent_5000;
  const int t1 = runner(0, 1).recent_5000;
  meet_world_setup();
  enter(meet_event::m5000, {meet_slot(0, 0), meet_slot(0, 1), meet_slot(0, 2), meet_slot(1, 0)});
  runner(0, 0).best_5000 = t0;
  runner(0, 1).stability = 98;
  runner(0, 2).best_5000 = 100;
  cur_month = 7;
  meet_results(f, meet_kind::open);

  EXPECT_EQ(runner(0, 0).best_5000, t0);
  EXPECT_EQ(runner(0, 0).stability, 50);
  EXPECT_EQ(runner(0, 0).recent_5000_date[1], 7);
  EXPECT_EQ(runner(0, 1).best_5000, t1);
  EXPECT_EQ(runner(0, 1).best_5000_date[1], 7);
  EXPECT_EQ(runner(0, 1).stability, 99);
  EXPECT_GE(runner(1, 0).stability, 51);
  EXPECT_LE(runner(1, 0).stability, 54);
  EXPECT_EQ(meet_pb_list[0], meet_slot(0, 1));
  EXPECT_EQ(meet_pb_list[1], -1) << "the other university's best is not the player's";

  // Whole seconds: 899.5 is 899.
  for (int k = 0; k < 10; ++k) kiroku_5000_top10_time[k] = 59940;
  univ_runner& r = runner(2, 0);
  r.meet_time = 0;
  enter(meet_event::m5000, {meet_slot(2, 0)});
  r.base_power = 0;
  r.aptitude_distance = (899.5 - 25 - 0.0008155 * std::pow(5000.0, 1.141421356) + 16) / 5000;
  r.condition = 100;
  meet_results(f, meet_kind::open);
  EXPECT_NEAR(r.meet_time, 899.5, 1e-6);
  EXPECT_EQ(r.recent_5000, 899);
  EXPECT_EQ(kiroku_5000_top10_time[0], 899);
}

// The all-time list: a time enters before the first slower entry and pushes the rest down; a
// time equal to every entry does not enter. The first-year record takes the best first-year
// runner only; school records take each university's best.
TEST_F(UnivMeets, AllTimeListAndRecords) {
  const meet_fields& f = meet_fields_of(meet_event::m10000);
  auto field = [] {
    meet_world_setup();
    runner(3, 1).base_power += 5e-7;  // 50 s slower over 10000 m
    runner(4, 0).base_power = runner(3, 0).base_power;
    enter(meet_event::m10000, {meet_slot(3, 0), meet_slot(3, 1), meet_slot(4, 0)});
  };
  field();
  meet_results(f, meet_kind::open);
  const int t30 = runner(3, 0).recent_10000, t31 = runner(3, 1).recent_10000, t40 = runner(4, 0).recent_10000;
  ASSERT_LT(t30, t31);

  field();
  for (int k = 0; k < 10; ++k) kiroku_10000_top10_time[k] = t30 + 1 + k;
  meet_results(f, meet_kind::open);
  EXPECT_EQ(kiroku_10000_top10_time[0], t30);
  EXPECT_EQ(field_text(kiroku_10000_top10_runner[0]), "選手0120");
  EXPECT_EQ(field_text(kiroku_10000_top10_univ[0]), "学園03");
  EXPECT_EQ(kiroku_10000_top10_grade[0], 1);
  EXPECT_EQ(t40, t30);
  EXPECT_EQ(field_text(kiroku_10000_top10_univ[1]), "学園04") << "an equal time goes behind";
  EXPECT_EQ(kiroku_10000_top10_time[2], t30 + 1);
  EXPECT_EQ(kiroku_10000_top10_time[9], t30 + 8);
  EXPECT_EQ(kiroku_10000_first_year_time, t30);
  EXPECT_EQ(field_text(kiroku_10000_first_year_univ), "学園03");
  EXPECT_EQ(univ_table[3].school_records[1].time, t30);
  EXPECT_EQ(univ_table[3].first_year_records[1].time, t30);
  EXPECT_EQ(univ_table[4].school_records[1].time, t40);
  EXPECT_EQ(univ_table[4].first_year_records[1].time, t40);
  EXPECT_EQ(univ_table[3].school_records[0].time, 59940) << "the 5000 m record is not touched";

  // A list full of the same time: an equal time goes behind all of them, so it is left out.
  field();
  for (int k = 0; k < 10; ++k) kiroku_10000_top10_time[k] = t31;
  enter(meet_event::m10000, {meet_slot(3, 1)});
  meet_results(f, meet_kind::open);
  EXPECT_TRUE(std::all_of(kiroku_10000_top10_grade, kiroku_10000_top10_grade + 10, [](int g) { return g == 0; }));
}

TEST_F(UnivMeets, FatigueByDate) {
  const struct {
    meet_event e;
    meet_kind k;
    int added;
  } cases[] = {
      {meet_event::m5000, meet_kind::inkare, 10}, {meet_event::m5000, meet_kind::summer, 1},
      {meet_event::m10000, meet_kind::open, 15},  {meet_event::m10000, meet_kind::summer, 2},
      {meet_event::half, meet_kind::open, 15},    {meet_event::half, meet_kind::summer, 3},
  };
  for (const auto& c : cases) {
    meet_world_setup();
    runner(5, 0).fatigue = 90;
    enter(c.e, {meet_slot(5, 0)});
    meet_results(meet_fields_of(c.e), c.k);
    EXPECT_EQ(runner(5, 0).fatigue, 90 + c.added) << "no upper bound";
    EXPECT_EQ(runner(5, 1).fatigue, 0);
  }
}

// The first eight of each division score 8..1 for their university and as much fame; a division
// of fewer runners scores only what it has; the 5000 m opens the season, the others add.
TEST_F(UnivMeets, InterCollegePoints) {
  enter_all(meet_event::m5000);
  for (int u = 30; u < 40; ++u)
    for (int i = 0; i < meet_world_runners; ++i) runner(u, i).entry_5000 = 0;
  runner(30, 0).entry_5000 = 1;  // division 4 has one runner
  points(0) = 99;                // left from the last season
  meet_results(meet_fields_of(meet_event::m5000), meet_kind::inkare);
  meet_inkare_points(meet_fields_of(meet_event::m5000), true);
  // Lower slots run faster: division 1's first eight are universities 0 (4 runners) and 1 (4).
  EXPECT_EQ(points(0), 8 + 7 + 6 + 5);
  EXPECT_EQ(points(1), 4 + 3 + 2 + 1);
  EXPECT_EQ(points(2), 0);
  EXPECT_EQ(points(10), 26);
  EXPECT_EQ(points(30), 8);
  EXPECT_EQ(univ_table[0].meisei, 26);
  EXPECT_EQ(univ_table[30].meisei, 8);

  meet_results(meet_fields_of(meet_event::m5000), meet_kind::inkare);
  meet_inkare_points(meet_fields_of(meet_event::m5000), false);
  EXPECT_EQ(points(0), 52) << "a later event adds";
}

// The close: ten a division, fame 150..10 for division 1, promotion and relegation, titles and
// the best finish; equal points fall in random order, the same for the same seed.
TEST_F(UnivMeets, SeasonClose) {
  for (int u = 0; u < univ_count; ++u) points(u) = 100 - u % 10 * 10;  // u % 10 places 1-10
  points(11) = points(12) = 85;  // a tie for places 2 and 3 of division 2
  option_slots[slot::inkare_best + 5] = 10003;
  seed_rand(1);
  inkare_standings_close();
  const int first = option_slots[slot::inkare_last_place + 11];
  EXPECT_TRUE(first == 2 || first == 3);
  EXPECT_EQ(option_slots[slot::inkare_last_place + 12], 5 - first);
  EXPECT_EQ(option_slots[slot::inkare_division + 11], first == 2 ? 1 : 2) << "only place 2 moves up";

  const int fame[] = {150, 100, 80, 50, 40, 30, 20, 10, 0, 0};
  for (int u = 0; u < 10; ++u) EXPECT_EQ(univ_table[u].meisei, fame[u]) << u;
  EXPECT_EQ(univ_table[10].meisei, 0) << "only division 1 earns fame";
  const struct {
    int u, division;
  } moves[] = {{0, 1}, {8, 2}, {9, 2}, {10, 1}, {19, 3}, {30, 3}, {31, 3}, {38, 4}, {39, 4}};
  for (const auto& m : moves) EXPECT_EQ(option_slots[slot::inkare_division + m.u], m.division) << m.u;
  for (int d = 1; d <= 4; ++d)
    EXPECT_EQ(std::count_if(option_slots + slot::inkare_division, option_slots + slot::inkare_division + univ_count,
                            [d](int32_t x) { return x == d; }),
              10);
  EXPECT_EQ(option_slots[slot::inkare_titles + 0], 1);
  EXPECT_EQ(option_slots[slot::inkare_best + 0], 10001);
  EXPECT_EQ(option_slots[slot::inkare_best + 5], 10003) << "a better finish stays";
  EXPECT_EQ(option_slots[slot::inkare_best + 25], 30006);
  EXPECT_EQ(option_slots[slot::inkare_last_points + 11], 85);
  EXPECT_EQ(points(11), 0);
  EXPECT_EQ(option_slots[slot::inkare_seasons + 200 + 11], 1);

  // Over some seeds both orders of the tie come up, and a seed always gives the same one.
  int seen[2] = {};
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    int once = 0;
    for (int repeat = 0; repeat < 2; ++repeat) {
      meet_world_setup();
      for (int u = 0; u < univ_count; ++u) points(u) = 100 - u % 10 * 10;
      points(11) = points(12) = 85;
      seed_rand(seed);
      inkare_standings_close();
      const int p = option_slots[slot::inkare_last_place + 11];
      if (repeat == 0) once = p;
      EXPECT_EQ(p, once) << seed;
    }
    ++seen[once - 2];
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
}
