/*
 * Checks how saved games and viewer positions are laid out on disk, as described by
 * save_game_files and viewer_position_files: each file is an ordered list of blocks written back
 * to back, and a block's offset is the sum of the sizes before it. The tests check the file order,
 * block counts, byte totals, sample offsets, the parts of the 192-byte settings head, that each
 * saved global appears under one name and one address, and which blocks are filler or kept live.
 * The last test compares every block with tables written out in full below.
 */
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

#include "core/game_state.h"
#include "shell/save_blocks.h"

namespace {

// One expected file: its path, its number of blocks and its total size as save_file_bytes reports
// it.
struct expected_file {
  const char* path;
  size_t blocks;
  uint64_t bytes;
};

// Offset of the named block in the file, or -1.
int64_t offset_of(const save_file_layout& file, const std::string& name) {
  // Sums the sizes of the blocks before the first one whose name matches; a name that is missing
  // gives -1, and a repeated name gives the offset of its first use.
  uint64_t at = 0;
  for (const save_block& b : file.blocks) {
    if (name == b.name) return static_cast<int64_t>(at);
    at += b.size;
  }
  return -1;
}

}  // namespace

// Files come in this order, save5.dat first and save.dat last; the totals 90,627,490 + 96,019,632
// + 488,872,800 + 6,400 + 177,671,001 add up to 853,197,323.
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
  // files[4] is save.dat, as the order checked above shows.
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
  // Each sample offset is the one before it plus that block's size, e.g. race_done_tiku at 23,140
  // plus 44 puts train_together_done at 23,184.
  for (const auto& s : samples) EXPECT_EQ(offset_of(*s.file, s.name), s.offset) << s.name;
}

TEST(SaveBlocks, SettingsHeadPartsFillItsBytes) {
  // The first block of save.dat is the settings head, the only block here that is split into
  // parts.
  const save_block& head = save_game_files()[4].blocks[0];
  ASSERT_FALSE(head.parts.empty());
  size_t at = 0;
  size_t rank_letters = 0, last_sections = 0;
  for (const save_part& p : head.parts) {
    // Names are compared as strings, not as pointers, so equal text read from different storage
    // still matches.
    if (std::string(p.name) == "rank_letter_table") rank_letters = at;
    if (std::string(p.name) == "last_section_record_new") last_sections = at;
    // Every part has an address, including the ones named constant and zero.
    EXPECT_NE(p.address, nullptr) << p.name;
    at += p.size;
  }
  EXPECT_EQ(at, head.size);
  EXPECT_EQ(head.size, 192u);
  // rank_letter_table starts after 1 + 1 + 2 + 4 + 4 = 12 bytes, and last_section_record_new takes
  // the last 80 of the 192 bytes, starting at 112.
  EXPECT_EQ(rank_letters, 12u);
  EXPECT_EQ(last_sections, 112u);
}

// Every global is saved once, by one name, and only the filler lacks an address.
TEST(SaveBlocks, EveryGlobalIsSavedOnce) {
  // Both sets span the game files and the viewer-position files, so a global saved in both kinds
  // of file is reported; insert returns false in .second for an entry already present.
  std::set<std::string> names;
  std::set<const void*> addresses;
  auto note = [&](const char* name, const void* address) {
    EXPECT_TRUE(names.insert(name).second) << "saved twice: " << name;
    EXPECT_TRUE(addresses.insert(address).second) << "address saved twice: " << name;
  };
  for (auto files : {save_game_files(), viewer_position_files()}) {
    for (const save_file_layout& f : files) {
      for (const save_block& b : f.blocks) {
        // Filler blocks only reserve bytes, so they must have no address and are left out of both
        // sets.
        if (b.use == save_block_use::zero_filler) {
          EXPECT_EQ(b.address, nullptr);
          continue;
        }
        // A block split into parts is checked part by part; its own address is not noted.
        if (!b.parts.empty()) {
          for (const save_part& p : b.parts) note(p.name, p.address);
          continue;
        }
        ASSERT_NE(b.address, nullptr) << b.name;
        note(b.name, b.address);
      }
    }
  }
  // Each array converts to the address of its first element, so these checks show the layout
  // points at the globals themselves.
  EXPECT_TRUE(addresses.count(option_slots));
  EXPECT_TRUE(addresses.count(koukou_runner_table));
}

// The six position files are checked by path and total size; in the ekiden file, the second int is
// nenpyouichi_ekiden_koukou.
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

// Six blocks of save.dat are marked keep_live, and the third block is the 8-byte zero filler that
// the layout below names reserved, at 74,992.
TEST(SaveBlocks, HandlesOfThisRunAreNotRestored) {
  const save_file_layout& save = save_game_files()[4];
  int live = 0;
  for (const save_block& b : save.blocks) live += b.use == save_block_use::keep_live;
  EXPECT_EQ(live, 6);
  EXPECT_EQ(save.blocks[2].use, save_block_use::zero_filler);
  EXPECT_EQ(save.blocks[2].size, 8u);
}

// ---- the whole layout, block by block ------------------------------------------------------

namespace {

// One expected block or part: its name, its offset from the start of the file and its size in
// bytes.
struct block_at {
  const char* name;
  uint64_t offset;
  uint64_t size;
};

// The layout of a saved game as it stands on disk, written out here block by block with each
// block's offset and size: the files have no header, so a block that moved (two neighbours of
// one size trading places, say cur_month at 167,232 and cur_day at 167,236) still saves and loads
// back without a fault, yet reads an older save wrongly. Each offset is the one before it plus
// that block's size, e.g. in save.dat: the settings head 0 + 192 -> shisetsu_table at 192,
// + 100 x 187 x 4 = 74,800 -> the 8 reserved bytes at 74,992 -> records_screen_val at 75,000;
// growth_ceiling_work (a double) at 167,220 puts cur_year at 167,228, cur_month at 167,232,
// cur_day at 167,236; the 163 small blocks end at 296,305, where the 1,600 university runners of
// 53,816 bytes (86,105,600) begin.
const block_at save5_layout[] = {
    {"gakki_univ_pick", 0, 4},
    {"koukou_race_runner_src", 4, 10'740},
    {"koukou_race_team_src", 10'744, 716},
    {"last_koukou_runner_src", 11'460, 10'740},
    {"last_koukou_team_src", 22'200, 716},
    {"my_koukou", 22'916, 4},
    {"runner_view", 22'920, 4},
    {"school_view", 22'924, 4},
    {"records_screen_state_a", 22'928, 4},
    {"koukou_list_page", 22'932, 4},
    {"koukou_list_page2", 22'936, 4},
    {"shown_koukou", 22'940, 4},
    {"sel_koukou_runner", 22'944, 4},
    {"turn_event_done", 22'948, 4},
    {"race_done_todoufuken", 22'952, 188},
    {"race_done_tiku", 23'140, 44},
    {"train_together_done", 23'184, 1},
    {"recruit_done", 23'185, 1},
    {"train_together_history", 23'186, 20},
    {"recruit_history", 23'206, 20},
    {"koukou_rekidai_top10", 23'226, 16'760},
    {"univ_runner_koukou_career", 39'986, 29'952'000},
    {"r_page_koukou", 29'991'986, 187'200},
    {"r_read_koukou", 30'179'186, 18'720},
    {"koukou_race_runners", 30'197'906, 50'263'200},
    {"koukou_race_teams", 80'461'106, 9'872'208},
    {"todoufuken_table", 90'333'314, 238'384},
    {"tiku_table", 90'571'698, 55'792},
};
// save4.dat through save2.dat each hold one block that fills the whole file.
const block_at save4_layout[] = {
    {"koukou_school_table", 0, 96'019'632},
};
const block_at save3_layout[] = {
    {"koukou_runner_table", 0, 488'872'800},
};
const block_at save2_layout[] = {
    {"univ_runner_growth_pattern", 0, 6'400},
};
// The 13-byte name fields move later offsets off 4-byte steps, e.g. kiroku_5000_first_year_univ at
// 269,925 + 13 puts the next time field at 269,938. The tail checks as 296,305 + 2 x 86,105,600 +
// 538,160 + 53,816 + 2 x 2,285,760 = 177,671,001.
const block_at save_layout[] = {
    {"settings head", 0, 192},
    {"shisetsu_table", 192, 74'800},
    {"reserved", 74'992, 8},
    {"records_screen_val", 75'000, 8},
    {"r_sel_univ", 75'008, 4},
    {"r_sel_year", 75'012, 4},
    {"r_sel_row", 75'016, 4},
    {"univ_meisei_gain", 75'020, 160},
    {"course_intro_profile", 75'180, 48'000},
    {"my_univ", 123'180, 4},
    {"list_runner_idx", 123'184, 160},
    {"entry_sort_column", 123'344, 4},
    {"entry_show_recent", 123'348, 4},
    {"last_univ_shown", 123'352, 160},
    {"last_sel_a", 123'512, 640},
    {"last_sel_b", 124'152, 640},
    {"yosen01_view_a", 124'792, 4},
    {"yosen01_view_b", 124'796, 4},
    {"half03_view_a", 124'800, 4},
    {"half03_view_b", 124'804, 4},
    {"univ_sort_key", 124'808, 320},
    {"sort_key", 125'128, 12'800},
    {"univ_sort_idx", 137'928, 160},
    {"option_slots", 138'088, 6'400},
    {"univ_runner_tokkun", 144'488, 6'400},
    {"univ_runner_sort_idx", 150'888, 6'400},
    {"ai_section_plan", 157'288, 6'400},
    {"race_view_speed", 163'688, 4},
    {"race_view_px_per_step", 163'692, 4},
    {"race_view_km_x", 163'696, 2'400},
    {"race_view_relay_x", 166'096, 80},
    {"race_view_univ_x", 166'176, 160},
    {"race_view_clock", 166'336, 8},
    {"race_view_paused", 166'344, 4},
    {"univ_distance", 166'348, 320},
    {"race_view_univ_place", 166'668, 160},
    {"view_page", 166'828, 4},
    {"race_view_univ_finished", 166'832, 160},
    {"univ_cur_section", 166'992, 160},
    {"mouse_buttons", 167'152, 4},
    {"mouse_x", 167'156, 4},
    {"mouse_y", 167'160, 4},
    {"font_title", 167'164, 4},
    {"font_24", 167'168, 4},
    {"font_main", 167'172, 4},
    {"font_12", 167'176, 4},
    {"image_hito", 167'180, 4},
    {"image_hito16", 167'184, 4},
    {"game_mode", 167'188, 4},
    {"current_screen", 167'192, 4},
    {"vacation_active", 167'196, 4},
    {"vacation_until_year", 167'200, 4},
    {"vacation_until_month", 167'204, 4},
    {"records_screen_state_b", 167'208, 4},
    {"race_done", 167'212, 4},
    {"entry_screen_active", 167'216, 4},
    {"growth_ceiling_work", 167'220, 8},
    {"cur_year", 167'228, 4},
    {"cur_month", 167'232, 4},
    {"cur_day", 167'236, 4},
    {"temperature_class", 167'240, 4},
    {"wind_class", 167'244, 4},
    {"serial_id_next", 167'248, 4},
    {"sel_univ_runner", 167'252, 4},
    {"shown_univ", 167'256, 4},
    {"runner_list_page", 167'260, 4},
    {"runner_screen_more", 167'264, 4},
    {"univ_list_page", 167'268, 4},
    {"school_screen_sel", 167'272, 4},
    {"pack_leader_runner", 167'276, 6'404},
    {"kukansuu", 173'680, 4},
    {"course_profile", 173'684, 48'000},
    {"kukan_len", 221'684, 80},
    {"last_year", 221'764, 4},
    {"last_kukansuu", 221'768, 4},
    {"last_course_profile", 221'772, 48'000},
    {"last_kukan_len", 269'772, 80},
    {"last_temperature_class", 269'852, 4},
    {"last_wind_class", 269'856, 4},
    {"last_view_state_1", 269'860, 4},
    {"last_view_state_2", 269'864, 4},
    {"last_view_state_3", 269'868, 4},
    {"last_view_state_4", 269'872, 4},
    {"last_view_state_5", 269'876, 4},
    {"last_view_state_6", 269'880, 4},
    {"last_view_state_7", 269'884, 4},
    {"last_view_state_8", 269'888, 4},
    {"last_view_state_9", 269'892, 4},
    {"kiroku_5000_first_year_time", 269'896, 4},
    {"kiroku_5000_first_year_year", 269'900, 4},
    {"kiroku_5000_first_year_month", 269'904, 4},
    {"kiroku_5000_first_year_day", 269'908, 4},
    {"kiroku_5000_first_year_runner", 269'912, 13},
    {"kiroku_5000_first_year_univ", 269'925, 13},
    {"kiroku_10000_first_year_time", 269'938, 4},
    {"kiroku_10000_first_year_year", 269'942, 4},
    {"kiroku_10000_first_year_month", 269'946, 4},
    {"kiroku_10000_first_year_day", 269'950, 4},
    {"kiroku_10000_first_year_runner", 269'954, 13},
    {"kiroku_10000_first_year_univ", 269'967, 13},
    {"kiroku_half_first_year_time", 269'980, 4},
    {"kiroku_half_first_year_year", 269'984, 4},
    {"kiroku_half_first_year_month", 269'988, 4},
    {"kiroku_half_first_year_day", 269'992, 4},
    {"kiroku_half_first_year_runner", 269'996, 13},
    {"kiroku_half_first_year_univ", 270'009, 13},
    {"kiroku_ekiden01_section_first_year_time", 270'022, 80},
    {"kiroku_ekiden01_section_first_year_year", 270'102, 80},
    {"kiroku_ekiden01_section_first_year_runner", 270'182, 260},
    {"kiroku_ekiden01_section_first_year_univ", 270'442, 260},
    {"kiroku_ekiden10_section_first_year_time", 270'702, 80},
    {"kiroku_ekiden10_section_first_year_year", 270'782, 80},
    {"kiroku_ekiden10_section_first_year_runner", 270'862, 260},
    {"kiroku_ekiden10_section_first_year_univ", 271'122, 260},
    {"kiroku_ekiden11_section_first_year_time", 271'382, 80},
    {"kiroku_ekiden11_section_first_year_year", 271'462, 80},
    {"kiroku_ekiden11_section_first_year_runner", 271'542, 260},
    {"kiroku_ekiden11_section_first_year_univ", 271'802, 260},
    {"kiroku_5000_top10_time", 272'062, 40},
    {"kiroku_5000_top10_year", 272'102, 40},
    {"kiroku_5000_top10_month", 272'142, 40},
    {"kiroku_5000_top10_day", 272'182, 40},
    {"kiroku_5000_top10_runner", 272'222, 130},
    {"kiroku_5000_top10_univ", 272'352, 130},
    {"kiroku_5000_top10_grade", 272'482, 40},
    {"kiroku_10000_top10_time", 272'522, 40},
    {"kiroku_10000_top10_year", 272'562, 40},
    {"kiroku_10000_top10_month", 272'602, 40},
    {"kiroku_10000_top10_day", 272'642, 40},
    {"kiroku_10000_top10_runner", 272'682, 130},
    {"kiroku_10000_top10_univ", 272'812, 130},
    {"kiroku_10000_top10_grade", 272'942, 40},
    {"kiroku_half_top10_time", 272'982, 40},
    {"kiroku_half_top10_year", 273'022, 40},
    {"kiroku_half_top10_month", 273'062, 40},
    {"kiroku_half_top10_day", 273'102, 40},
    {"kiroku_half_top10_runner", 273'142, 130},
    {"kiroku_half_top10_univ", 273'272, 130},
    {"kiroku_half_top10_grade", 273'402, 40},
    {"kiroku_ekiden01_section_top10_time", 273'442, 800},
    {"kiroku_ekiden01_section_top10_year", 274'242, 800},
    {"kiroku_ekiden01_section_top10_runner", 275'042, 2'600},
    {"kiroku_ekiden01_section_top10_univ", 277'642, 2'600},
    {"kiroku_ekiden01_section_top10_grade", 280'242, 800},
    {"kiroku_ekiden10_section_top10_time", 281'042, 800},
    {"kiroku_ekiden10_section_top10_year", 281'842, 800},
    {"kiroku_ekiden10_section_top10_runner", 282'642, 2'600},
    {"kiroku_ekiden10_section_top10_univ", 285'242, 2'600},
    {"kiroku_ekiden10_section_top10_grade", 287'842, 800},
    {"kiroku_ekiden11_section_top10_time", 288'642, 800},
    {"kiroku_ekiden11_section_top10_year", 289'442, 800},
    {"kiroku_ekiden11_section_top10_runner", 290'242, 2'600},
    {"kiroku_ekiden11_section_top10_univ", 292'842, 2'600},
    {"kiroku_ekiden11_section_top10_grade", 295'442, 800},
    {"kiroku_ekiden01_team_time", 296'242, 4},
    {"kiroku_ekiden01_team_year", 296'246, 4},
    {"kiroku_ekiden01_team_name", 296'250, 13},
    {"kiroku_ekiden10_team_time", 296'263, 4},
    {"kiroku_ekiden10_team_year", 296'267, 4},
    {"kiroku_ekiden10_team_name", 296'271, 13},
    {"kiroku_ekiden11_team_time", 296'284, 4},
    {"kiroku_ekiden11_team_year", 296'288, 4},
    {"kiroku_ekiden11_team_name", 296'292, 13},
    {"univ_runner_table", 296'305, 86'105'600},
    {"last_univ_runner_table", 86'401'905, 86'105'600},
    {"r_page_univ", 172'507'505, 538'160},
    {"r_read_univ", 173'045'665, 53'816},
    {"univ_table", 173'099'481, 2'285'760},
    {"last_univ_table", 175'385'241, 2'285'760},
};

// The settings head, the first 192 bytes of save.dat, part by part.
const block_at settings_head_layout[] = {
    {"windowmode", 0, 1},         {"constant byte", 1, 1},         {"zero", 2, 2},
    {"constant int", 4, 4},       {"school_screen_page", 8, 4},    {"rank_letter_table", 12, 12},
    {"meet_record_new", 24, 4},   {"section_record_new", 28, 80},  {"last_meet_record_new", 108, 4},
    {"last_section_record_new", 112, 80},
};

// The chronicle viewers' positions: one int per viewer, per university (40), per high school
// (1,741 x 4 = 6,964), per runner slot (1,600 x 4 = 6,400 and 26,115 x 4 = 104,460).
const block_at inkare_layout[] = {{"nenpyouichi_inkare", 0, 4}};
// The ekiden file holds two ints; the other position files hold one array each.
const block_at ekiden_layout[] = {{"nenpyouichi_ekiden", 0, 4}, {"nenpyouichi_ekiden_koukou", 4, 4}};
const block_at univ_positions_layout[] = {{"nenpyouichi_univ", 0, 160}};
const block_at koukou_positions_layout[] = {{"nenpyouichi_koukou", 0, 6'964}};
const block_at senshu_univ_layout[] = {{"nenpyouichi_senshu_univ", 0, 6'400}};
const block_at senshu_koukou_layout[] = {{"nenpyouichi_senshu_koukou", 0, 104'460}};

// Each block (or part of the settings head) at its offset and with its size, in order, and
// nothing more.
template <class Block>
void expect_layout(const char* what, std::span<const Block> blocks, std::span<const block_at> expected) {
  // The trace names the file or head being checked, so a failure inside the loop shows which
  // layout it came from.
  SCOPED_TRACE(what);
  // On a count mismatch ASSERT_EQ returns from this helper only; the calling test goes on to the
  // next file.
  ASSERT_EQ(blocks.size(), expected.size());
  uint64_t at = 0;
  // The offset is built from the actual sizes, so a block with the wrong size also shows up as a
  // wrong offset for every block after it.
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_STREQ(blocks[i].name, expected[i].name) << "block " << i + 1;
    EXPECT_EQ(at, expected[i].offset) << expected[i].name;
    EXPECT_EQ(blocks[i].size, expected[i].size) << expected[i].name;
    at += blocks[i].size;
  }
}

}  // namespace

// The template serves both whole blocks and settings-head parts, since it uses only their name and
// size.
TEST(SaveBlocks, EveryBlockStandsAtItsOffsetWithItsSize) {
  // The tables are listed in the order save_game_files returns its files, save5.dat first.
  const std::span<const block_at> game[] = {save5_layout, save4_layout, save3_layout, save2_layout, save_layout};
  auto files = save_game_files();
  ASSERT_EQ(files.size(), std::size(game));
  for (size_t f = 0; f < files.size(); ++f) expect_layout(files[f].path, files[f].blocks, game[f]);
  expect_layout("settings head", files[4].blocks[0].parts, std::span<const block_at>(settings_head_layout));

  // The position tables follow the order checked in ViewerPositionFiles, inkare first.
  const std::span<const block_at> positions[] = {inkare_layout,           ekiden_layout,      univ_positions_layout,
                                                  koukou_positions_layout, senshu_univ_layout, senshu_koukou_layout};
  auto settei = viewer_position_files();
  ASSERT_EQ(settei.size(), std::size(positions));
  for (size_t f = 0; f < settei.size(); ++f) expect_layout(settei[f].path, settei[f].blocks, positions[f]);
}
