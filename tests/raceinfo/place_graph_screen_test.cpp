// The place graph: the points read up to a team's distance, the scales, the section ends, the
// labels, and the page left with G or 戻る.
#include <algorithm>
#include <cstring>

#include "core/cp932.h"
#include "race/race_state.h"
#include "race/race_tables.h"
#include "raceinfo/place_graph.h"
#include "raceinfo/raceinfo_state.h"
#include "shell/shell_screen_fixture.h"

namespace {

class PlaceGraph : public shell_screen_test {
 protected:
  void SetUp() override {
    shell_screen_test::SetUp();
    kukansuu = 3;
    kukan_len[0] = 50;
    kukan_len[1] = 30;
    kukan_len[2] = 40;
    std::memset(team_point_place[7], 0, sizeof team_point_place[7]);
    set_field_text(univ_table[7].name, "北山");
  }
};

TEST_F(PlaceGraph, PointsScalesAndSectionEnds) {
  // Place 5 in 1区, climbing to 2 in 2区, dropping to 40 at the last point of 3区.
  for (int k = 0; k < 50; ++k) team_point_place[7][0][k] = 4;
  for (int k = 0; k < 30; ++k) team_point_place[7][1][k] = 1;
  team_point_place[7][2][39] = 39;
  const place_graph_data d = place_graph_read(7, 0, 7250);
  EXPECT_EQ(d.points, 72);
  EXPECT_EQ(place_graph_x(d, 72), 1000);
  EXPECT_EQ(place_graph_x(d, 2) - place_graph_x(d, 0), 25);  // 12.5 px a point
  EXPECT_EQ(d.current, 1);
  EXPECT_EQ(d.best, 1);
  EXPECT_EQ(d.worst, 4);
  ASSERT_EQ(d.section_end_point.size(), 1u);  // only 1区's end is reached
  EXPECT_EQ(d.section_end_point[0], 50);
  EXPECT_EQ(place_graph_y(d, 1), 100);
  EXPECT_EQ(place_graph_y(d, 4), 700);

  const place_graph_data all = place_graph_read(7, 0, 1e9);
  EXPECT_EQ(all.points, 120);
  EXPECT_EQ(all.section_end_point.size(), 3u);
  // Always first: a flat line at y 400.
  std::memset(team_point_place[7], 0, sizeof team_point_place[7]);
  const place_graph_data first = place_graph_read(7, 0, 3000);
  EXPECT_EQ(first.best, first.worst);
  EXPECT_EQ(place_graph_y(first, 0), 400);
  // A team outside the table and a distance under 100 m read nothing.
  EXPECT_EQ(place_graph_read(500, 0, 5000).points, 0);
  EXPECT_EQ(place_graph_read(7, 0, 99.9).points, 0);
}

TEST_F(PlaceGraph, LabelsTheTitleAndTheWayOut) {
  for (int k = 0; k < 50; ++k) team_point_place[7][0][k] = 1 + k % 40;  // places 2 .. 41
  test_capture_pixels(true);
  test_script(script::key_stroke(KEY_SPACE), script::key_stroke(KEY_G), script::idle(1));
  place_graph_view(7, 1, 0, 5000);
  EXPECT_EQ(test_steps_left(), 1u);  // SPACE did nothing, G left
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/place_graph.png"));
  EXPECT_TRUE(f.has_at("順位推移グラフ　北山大学", 100, 20)) << f.dump();
  EXPECT_TRUE(f.has_at("現在順位 11位　最高順位 2位  最低順位 41位", 100, 50));
  EXPECT_TRUE(f.has_at("2位", 2, 92));
  EXPECT_TRUE(f.has_at("41位", 2, 692));
  EXPECT_TRUE(f.has_at("1区", 992, 718));
  // A range of 30 or more: only the tens are labelled.
  int labels = 0;
  for (const drawn_text& t : f.texts) labels += t.x == 50;
  EXPECT_EQ(labels, 4) << f.dump();  // 10, 20, 30, 40

  // Under 100 m: an empty graph, no 10001 or -9999.
  test_reset();
  test_script(script::click(10, 10));
  place_graph_view(7, 1, 0, 50);
  EXPECT_EQ(test_steps_left(), 0u);
  EXPECT_FALSE(test_last_frame().has("10001"));
  EXPECT_FALSE(test_last_frame().has("現在順位"));
}

}  // namespace
