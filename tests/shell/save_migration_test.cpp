#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/game_state.h"
#include "platform/platform.h"
#include "shell/save_migration.h"
#include "world/spurt_nebari.h"

namespace {

// A university runner table as the current game leaves it: nebari 1-99, reserved bytes that
// must survive, divisions set.
class SaveMigration : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < univ_runner_count; ++i) {
      univ_runner& r = univ_runner_table[i];
      r.nebari = i % 99 + 1;
      r.spurt = 50;
      r.grade = i % 4 + 1;
      r.enrollment_5000 = 800 + i;
      std::memset(r.reserved_d1c8, 0xA5, sizeof r.reserved_d1c8);
    }
    for (int u = 0; u < univ_count; ++u) option_slots[slot::inkare_division + u] = u % 4 + 1;
  }
  static bool reserved_cleared(int slot) {
    for (uint8_t b : univ_runner_table[slot].reserved_d1c8)
      if (b != 0) return false;
    return true;
  }
  // True when the migration drew no random number (the generator continues as if untouched).
  template <class F>
  static bool draws_nothing(F f) {
    seed_rand(77);
    f();
    int after = get_rand(1'000'000'000);
    seed_rand(77);
    return after == get_rand(1'000'000'000);
  }
};

}  // namespace

TEST_F(SaveMigration, CurrentSaveIsLeftAsItIs) {
  std::vector<uint8_t> runners(sizeof univ_runner_table);
  std::memcpy(runners.data(), univ_runner_table, runners.size());
  std::vector<int32_t> slots(option_slots, option_slots + option_slot_count);
  EXPECT_TRUE(draws_nothing(save_migrate_old));
  EXPECT_EQ(std::memcmp(runners.data(), univ_runner_table, runners.size()), 0);
  EXPECT_EQ(std::vector<int32_t>(option_slots, option_slots + option_slot_count), slots);
}

TEST_F(SaveMigration, OldNebariInSlotZeroReassignsSpurtAndNebari) {
  univ_runner_table[0].nebari = 150;
  univ_runner_table[7].nebari = 120;
  save_migrate_old();
  EXPECT_TRUE(reserved_cleared(0));
  EXPECT_TRUE(reserved_cleared(7));
  EXPECT_FALSE(reserved_cleared(1));
  // Entry times rise with the slot: slot k is at place k.
  for (int k : {0, 7, 999, 1599}) EXPECT_EQ(univ_runner_table[k].spurt, spurt_table[k]) << k;
  const int band[5][2] = {{0, 0}, {1, 40}, {20, 59}, {50, 99}, {60, 99}};
  for (const univ_runner& r : univ_runner_table) {
    EXPECT_GE(r.nebari, band[r.grade][0]);
    EXPECT_LE(r.nebari, band[r.grade][1]);
  }
}

TEST_F(SaveMigration, OldNebariElsewhereOnlyClearsThatRunnersReservedBytes) {
  univ_runner_table[5].nebari = 120;
  EXPECT_TRUE(draws_nothing(save_migrate_old));
  EXPECT_TRUE(reserved_cleared(5));
  EXPECT_FALSE(reserved_cleared(4));
  EXPECT_EQ(univ_runner_table[5].nebari, 120);
  EXPECT_EQ(univ_runner_table[5].spurt, 50);
}

TEST_F(SaveMigration, MissingDivisionsAreSetByFame) {
  // Fame falls with the index except that universities 30-39 all tie with university 9 and
  // university 20 ties with 19: ties keep the lower index first.
  for (int u = 0; u < univ_count; ++u) univ_table[u].meisei = 1000 - u;
  for (int u = 30; u < univ_count; ++u) univ_table[u].meisei = univ_table[9].meisei;
  univ_table[20].meisei = univ_table[19].meisei;
  option_slots[slot::inkare_division] = 0;
  EXPECT_TRUE(draws_nothing(save_migrate_old));
  // Order: 0-9, 30-39, 10-19, 20-29 by fame then index.
  auto division = [](int u) { return option_slots[slot::inkare_division + u]; };
  for (int u = 0; u < 10; ++u) EXPECT_EQ(division(u), 1) << u;
  for (int u = 30; u < 40; ++u) EXPECT_EQ(division(u), 2) << u;
  for (int u = 10; u < 20; ++u) EXPECT_EQ(division(u), 3) << u;
  for (int u = 20; u < 30; ++u) EXPECT_EQ(division(u), 4) << u;
}

// Only a nebari above 99 in slot 0 marks a save whose spurt and nebari are reassigned: 99 is a
// value the current game gives (here even outside slot 0's grade-1 band of 1-40), so that save
// loads as it is with no draw; 100 is not, so every runner gets the spurt of his place (slot k
// at place k here: 99, 98, 99, 99, 97 for slots 0-4) and a nebari drawn in his grade's band, and
// slot 0 alone has its reserved bytes cleared.
TEST_F(SaveMigration, SlotZeroNebariOf99IsCurrentAnd100IsOld) {
  univ_runner_table[0].nebari = 99;
  std::vector<uint8_t> runners(sizeof univ_runner_table);
  std::memcpy(runners.data(), univ_runner_table, runners.size());
  EXPECT_TRUE(draws_nothing(save_migrate_old));
  EXPECT_EQ(std::memcmp(runners.data(), univ_runner_table, runners.size()), 0);

  univ_runner_table[0].nebari = 100;
  EXPECT_FALSE(draws_nothing(save_migrate_old));
  const int spurt[5] = {99, 98, 99, 99, 97};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(univ_runner_table[k].spurt, spurt[k]) << k;
  EXPECT_GE(univ_runner_table[0].nebari, 1);
  EXPECT_LE(univ_runner_table[0].nebari, 40);
  EXPECT_TRUE(reserved_cleared(0));
  EXPECT_FALSE(reserved_cleared(98));  // nebari 99: a current value
}
