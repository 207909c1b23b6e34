// A small hand-made world for the season's tests: three universities and four high schools with
// a few runners each, the player at university 0 and high school 0, the calendar at year 1,
// 4月上旬, on the news screen. The university tables (teams, runners, careers) and the high-school
// table start from zero, as in a fresh program, whatever an earlier test of the program left; the
// runner slots outside the world are given to the last university and the last high school (the
// high-school ones in no school year), and no prefecture or region has a school.
#pragma once
#include "season/school_year.h"
#include "season/season_turn.h"
#include "shell/save_files.h"
#include <string>
#include <vector>

#include "support/platform_fixture.h"

constexpr int world_univs = 3;
constexpr int world_univ_runners = 12;  // slot i: university i / 4, grade 1 + i % 4
constexpr int world_koukous = 4;
constexpr int world_koukou_runners = 20;  // runner i: school i / 5, grade 1 + i % 3

void season_world_setup();
// Creates the run-time folders the season writes into (data/tenki, data/kako, save) under the
// working directory.
void season_world_folders();
// The history folders of the university races in data/kako, as the shipped tree has them (the
// race days write their files there; a write that fails stops the vacation).
void univ_history_folders_create();
// Creates the four fonts once per test program.
void season_world_fonts();
// What the player does in a turn's high-school meet: a key for the banner, ENTER on the entry
// screen, `pumps` pumps for its chronicles, ENTER on the result screen.
std::vector<script_step> koukou_meet_played(int pumps);
// The race screens' tests: the fonts, the constant tables and the relay field of
// race_world_setup(univs).
void race_screens_setup(int univs);
// A university or high-school name of the world, in UTF-8.
std::string world_univ_name(int u);
std::string world_koukou_name(int k);

// Fixture of the season's screen and turn tests: the window in test mode, the fonts, a fresh
// working folder with the run-time folders, and the small world.
class season_world_test : public platform_test {
 protected:
  temp_dir dir;
  void SetUp() override {
    platform_test::SetUp();
    season_world_fonts();
    season_world_folders();
    season_world_setup();
    turn_save = [] { return true; };  // the whole-game save is tested on its own
    turn_school_year = [] {};          // the small world has no full intake to draw
  }
  void TearDown() override {
    turn_save = save_write;
    turn_school_year = kakutoku_event_run;
  }
};
