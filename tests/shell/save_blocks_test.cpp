#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/game_state.h"
#include "shell/save_blocks.h"

namespace {

struct expected_file {
  const char* path;
  size_t blocks;
  uint64_t bytes;
};

// Offset of the named block in the file, or -1.
int64_t offset_of(const save_file_layout& file, const std::string& name) {
  uint64_t at = 0;
  for (const save_block& b : file.blocks) {
    if (name == b.name) return static_cast<int64_t>(at);
    at += b.size;
  }
  return -1;
}

}  // namespace

TEST(SaveBlocks, FilesHaveTheirBlockCountsAndSizes) {
  const expected_file expected[] = {
      {"save/save5.dat", 28, 90'627'490},  {"save/save4.dat", 1, 96'019'632},
      {"save/save3.dat", 1, 488'872'800},  {"save/save2.dat", 1, 6'400},
      {"save/save.dat", 169, 177'671'001},
  };
  auto files = save_game_files();
  ASSERT_EQ(files.size(), std::size(expected));
  uint64_t total = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(expected[i].path);
    EXPECT_STREQ(files[i].path, expected[i].path);
    EXPECT_EQ(files[i].blocks.size(), expected[i].blocks);
    EXPECT_EQ(save_file_bytes(files[i]), expected[i].bytes);
    total += save_file_bytes(files[i]);
  }
  EXPECT_EQ(total, 853'197'323u);
}

TEST(SaveBlocks, SampleBlocksStandAtTheirOffsets) {
  auto files = save_game_files();
  const save_file_layout& save5 = files[0];
  const save_file_layout& save = files[4];
  const struct {
    const save_file_layout* file;
    const char* name;
    int64_t offset;
  } samples[] = {
      {&save5, "gakki_univ_pick", 0},
      {&save5, "train_together_done", 23'184},
      {&save5, "recruit_history", 23'206},
      {&save5, "koukou_rekidai_top10", 23'226},
      {&save5, "univ_runner_koukou_career", 39'986},
      {&save5, "koukou_race_runners", 30'197'906},
      {&save5, "tiku_table", 90'571'698},
      {&save, "settings head", 0},
      {&save, "shisetsu_table", 192},
      {&save, "records_screen_val", 75'000},
      {&save, "option_slots", 138'088},
      {&save, "race_view_clock", 166'336},
      {&save, "game_mode", 167'188},
      {&save, "growth_ceiling_work", 167'220},
      {&save, "pack_leader_runner", 167'276},
      {&save, "last_view_state_9", 269'892},
      {&save, "kiroku_5000_first_year_univ", 269'925},
      {&save, "kiroku_half_top10_grade", 273'402},
      {&save, "kiroku_ekiden11_team_name", 296'292},
      {&save, "univ_runner_table", 296'305},
      {&save, "r_read_univ", 173'045'665},
      {&save, "last_univ_table", 175'385'241},
  };
  for (const auto& s : samples) EXPECT_EQ(offset_of(*s.file, s.name), s.offset) << s.name;
}

TEST(SaveBlocks, SettingsHeadPartsFillItsBytes) {
  const save_block& head = save_game_files()[4].blocks[0];
  ASSERT_FALSE(head.parts.empty());
  size_t at = 0;
  size_t rank_letters = 0, last_sections = 0;
  for (const save_part& p : head.parts) {
    if (std::string(p.name) == "rank_letter_table") rank_letters = at;
    if (std::string(p.name) == "last_section_record_new") last_sections = at;
    EXPECT_NE(p.address, nullptr) << p.name;
    at += p.size;
  }
  EXPECT_EQ(at, head.size);
  EXPECT_EQ(head.size, 192u);
  EXPECT_EQ(rank_letters, 12u);
  EXPECT_EQ(last_sections, 112u);
}

// Every global is saved once, by one name, and only the filler lacks an address.
TEST(SaveBlocks, EveryGlobalIsSavedOnce) {
  std::set<std::string> names;
  std::set<const void*> addresses;
  auto note = [&](const char* name, const void* address) {
    EXPECT_TRUE(names.insert(name).second) << "saved twice: " << name;
    EXPECT_TRUE(addresses.insert(address).second) << "address saved twice: " << name;
  };
  for (auto files : {save_game_files(), viewer_position_files()}) {
    for (const save_file_layout& f : files) {
      for (const save_block& b : f.blocks) {
        if (b.use == save_block_use::zero_filler) {
          EXPECT_EQ(b.address, nullptr);
          continue;
        }
        if (!b.parts.empty()) {
          for (const save_part& p : b.parts) note(p.name, p.address);
          continue;
        }
        ASSERT_NE(b.address, nullptr) << b.name;
        note(b.name, b.address);
      }
    }
  }
  EXPECT_TRUE(addresses.count(option_slots));
  EXPECT_TRUE(addresses.count(koukou_runner_table));
}

TEST(SaveBlocks, ViewerPositionFiles) {
  const struct {
    const char* path;
    uint64_t bytes;
  } expected[] = {
      {"settei/nenpyouichi_inkare.dat", 4},          {"settei/nenpyouichi_ekiden.dat", 8},
      {"settei/nenpyouichi_univ.dat", 160},          {"settei/nenpyouichi_koukou.dat", 6'964},
      {"settei/nenpyouichi_senshu_univ.dat", 6'400}, {"settei/nenpyouichi_senshu_koukou.dat", 104'460},
  };
  auto files = viewer_position_files();
  ASSERT_EQ(files.size(), std::size(expected));
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_STREQ(files[i].path, expected[i].path);
    EXPECT_EQ(save_file_bytes(files[i]), expected[i].bytes) << expected[i].path;
  }
  EXPECT_STREQ(files[1].blocks[1].name, "nenpyouichi_ekiden_koukou");
}

TEST(SaveBlocks, HandlesOfThisRunAreNotRestored) {
  const save_file_layout& save = save_game_files()[4];
  int live = 0;
  for (const save_block& b : save.blocks) live += b.use == save_block_use::keep_live;
  EXPECT_EQ(live, 6);
  EXPECT_EQ(save.blocks[2].use, save_block_use::zero_filler);
  EXPECT_EQ(save.blocks[2].size, 8u);
}
