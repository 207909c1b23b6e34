// The runner models drawn through the platform: the 40 university models in their uniform
// colours, running and lit, with 2D over them; the picture is saved for looking at.
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/model.h"
#include "shell/uniform_colors.h"
#include "support/platform_fixture.h"

namespace {

const std::string mmd_dir = std::string(PYD_SOURCE_DIR) + "/assets/mmd/";

std::string model_path(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "test%02d.pmx", i);
  return mmd_dir + name;
}

// A bright colour of hue h (degrees).
void hue(double h, int* r, int* g, int* b) {
  auto ch = [&](double offset) {
    double x = std::fabs(std::fmod(h / 60.0 + offset, 6.0) - 3.0) - 1.0;
    return static_cast<int>(255 * std::clamp(x, 0.0, 1.0));
  };
  *r = ch(0.0);
  *g = ch(4.0);
  *b = ch(2.0);
}

class Models : public platform_test {
 protected:
  void SetUp() override {
    platform_test::SetUp();
    reset_camera_and_light();
  }
  void TearDown() override {
    for (int h : handles) delete_model(h);
  }
  std::vector<int> handles;
};

TEST_F(Models, FortyRunnersInTheirUniformsRunLitAndUnder2D) {
  int total_time_seen = 0;
  for (int i = 0; i < 40; ++i) {
    int h = load_model(model_path(i));
    ASSERT_GT(h, 0) << model_load_error();
    handles.push_back(h);
    int attach = model_attach_anim(h, 0);
    ASSERT_EQ(attach, 0);
    float total = model_anim_total_time(h, attach);
    EXPECT_FLOAT_EQ(total, 30.0f);
    total_time_seen += total > 0;
    int ur, ug, ub, lr, lg, lb;
    hue(i * 9.0, &ur, &ug, &ub);
    hue(i * 9.0 + 150.0, &lr, &lg, &lb);
    if (i % 4 == 3) lr = lg = lb = 30;  // some dark shorts
    set_uniform_colors(h, ur, ug, ub, lr, lg, lb);
    // Ten a row, four rows, each runner at its own point of the stride.
    model_set_position(h, {static_cast<float>((i % 10) * 10 - 45 + (i / 10) * 2), 0.0f, static_cast<float>((i / 10) * 22)});
    model_set_rotation_xyz(h, {0.0f, -0.5f, 0.0f});
    model_set_anim_time(h, attach, std::fmod(i * 2.7f, total));
  }
  EXPECT_EQ(total_time_seen, 40);

  set_camera_near_far(10.0f, 2000.0f);
  set_camera_position_and_target({3.0f, 30.0f, -82.0f}, {3.0f, 10.0f, 40.0f});
  set_light_direction({-0.3f, -0.58f, 0.58f});
  test_capture_pixels(true);
  clear_draw_screen();
  draw_box(0, 0, 1023, 767, get_color(40, 60, 90), true);  // a sky behind the models
  draw_line_3d({-80.0f, 0.0f, -10.0f}, {80.0f, 0.0f, -10.0f}, get_color(200, 200, 200));
  for (int h : handles) draw_model(h);
  draw_string(10, 10, "40 runners", get_color(255, 255, 0));
  vec3f hip = model_get_position(handles[0]);
  hip.y += 10.0f;
  vec3f first = conv_world_pos_to_screen_pos(hip);
  int fx = static_cast<int>(first.x), fy = static_cast<int>(first.y);
  draw_box(fx - 2, fy - 2, fx + 2, fy + 2, get_color(255, 255, 255), true);
  screen_flip();
  test_capture_pixels(false);
  ASSERT_TRUE(test_save_png(test_output_dir() + "/models_40.png"));

  // Every model covers pixels of its own upper colour: the front row's shirts are found where
  // the projection of the chest puts them.
  for (int i = 0; i < 10; ++i) {
    vec3f chest = model_get_position(handles[i]);
    chest.y += 13.5f;
    ASSERT_FALSE(check_camera_view_clip(chest));
    vec3f s = conv_world_pos_to_screen_pos(chest);
    uint32_t px = test_pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    int r = px >> 16, g = (px >> 8) & 0xFF, b = px & 0xFF;
    int ur, ug, ub;
    hue(i * 9.0, &ur, &ug, &ub);
    // Lit shirt colour: a share of the uniform colour, channel order kept.
    EXPECT_NE(px, 0x283C5Au) << "runner " << i << " not drawn at " << s.x << "," << s.y;
    if (ur == 255) {
      EXPECT_GE(r, g) << "runner " << i;
    }
    if (ub == 255) {
      EXPECT_GE(b, r) << "runner " << i;
    }
  }
  EXPECT_EQ(test_pixel(fx, fy), 0xFFFFFFu);  // 2D drawn after the models stays on top
}

// A single runner on a 2D screen, as the selection screens show one: the starting camera and
// light (kept at start-up and restored), the model large and facing the viewer.
TEST_F(Models, OneRunnerLargeWithTheStartingCamera) {
  mat4f start_view = get_camera_view_matrix();
  vec3f start_dir = get_light_direction();
  int h = load_model(model_path(0));
  ASSERT_GT(h, 0);
  handles.push_back(h);
  model_attach_anim(h, 0);
  set_uniform_colors(h, 0, 255, 0, 0, 0, 180);
  set_camera_near_far(50.0f, 10000.0f);
  set_camera_position_and_target({1000.0f, 50.0f, 100.0f}, {0.0f, 0.0f, 0.0f});  // a race view moved it
  set_light_direction({-0.3f, -0.58f, 0.58f});

  set_camera_view_matrix(start_view);
  set_light_direction(start_dir);
  test_capture_pixels(true);
  clear_draw_screen();
  draw_string(10, 10, "one runner", get_color(200, 200, 200));
  model_set_position(h, {320.0f, -70.0f, 600.0f});
  model_set_rotation_xyz(h, {0.0f, 0.0f, 0.0f});
  model_set_scale(h, {20.0f, 20.0f, 20.0f});
  draw_model(h);
  model_set_rotation_xyz(h, {0.0f, -1.5707964f, 0.0f});
  model_set_scale(h, {1.0f, 1.0f, 1.0f});
  screen_flip();
  test_capture_pixels(false);
  ASSERT_TRUE(test_save_png(test_output_dir() + "/model_single.png"));

  // Feet at the model's position, head 20 units (times 20) above.
  vec3f feet = conv_world_pos_to_screen_pos({320.0f, -70.0f, 600.0f});
  vec3f chest = conv_world_pos_to_screen_pos({320.0f, -70.0f + 13.5f * 20.0f, 600.0f});
  EXPECT_NEAR(feet.y - chest.y, 142.0f, 2.0f);
  uint32_t shirt = test_pixel(static_cast<int>(chest.x), static_cast<int>(chest.y));
  EXPECT_GT((shirt >> 8) & 0xFF, 40u) << std::hex << shirt;  // green upper uniform
  EXPECT_LT(shirt >> 16, 40u) << std::hex << shirt;
  vec3f hips = conv_world_pos_to_screen_pos({320.0f, -70.0f + 8.9f * 20.0f, 600.0f});
  uint32_t shorts = test_pixel(static_cast<int>(hips.x), static_cast<int>(hips.y));
  EXPECT_GT(shorts & 0xFF, 30u) << std::hex << shorts;  // dark blue lower uniform
  EXPECT_LT((shorts >> 8) & 0xFF, 20u) << std::hex << shorts;
}

// The pixels of one frame with a runner as the race views show it: turned to run along +x, the
// camera 150 ahead of it looking back, the road lines beside it.
std::vector<uint32_t> race_frame(int h, float x, bool road) {
  set_camera_near_far(50.0f, 10000.0f);
  model_set_position(h, {x, 0.0f, -50.0f});
  model_set_rotation_xyz(h, {0.0f, -1.5707964f, 0.0f});
  model_set_scale(h, {1.0f, 1.0f, 1.0f});
  model_set_anim_time(h, 0, 12.0f);
  set_light_direction({-0.3f, -0.58f, 0.58f});
  set_camera_position_and_target({x + 150.0f, 50.0f, 50.0f}, {x, 0.0f, -50.0f});
  test_capture_pixels(true);
  clear_draw_screen();
  if (road) {
    draw_line_3d({x - 5000.0f, 0.0f, -500.0f}, {x + 5000.0f, 0.0f, -500.0f}, get_color(100, 100, 100));
    draw_line_3d({x - 5000.0f, 0.0f, 0.0f}, {x + 5000.0f, 0.0f, 0.0f}, get_color(100, 100, 100));
    draw_line_3d({x - 1.0f, 0.0f, 0.0f}, {x - 1.0f, 0.0f, -500.0f}, get_color(255, 255, 0));
  }
  draw_model(h);
  screen_flip();
  test_capture_pixels(false);
  std::vector<uint32_t> px;
  for (int y = 0; y < screen_height; y += 2)
    for (int xx = 0; xx < screen_width; xx += 2) px.push_back(test_pixel(xx, y));
  return px;
}

TEST_F(Models, ARunnerMillionsOfUnitsDownTheCourseLooksAsAtTheStart) {
  int h = load_model(model_path(5));
  ASSERT_GT(h, 0);
  handles.push_back(h);
  model_attach_anim(h, 0);
  set_uniform_colors(h, 200, 30, 30, 240, 240, 240);
  race_frame(h, 0.0f, true);
  ASSERT_TRUE(test_save_png(test_output_dir() + "/model_race_view.png"));
  std::vector<uint32_t> at_start = race_frame(h, 0.0f, false);
  int drawn = 0;
  for (uint32_t p : at_start) drawn += p != 0;
  EXPECT_GT(drawn, 100);
  for (float x : {2000000.0f, 6500000.0f}) {
    std::vector<uint32_t> far = race_frame(h, x, false);
    int differ = 0;
    for (size_t i = 0; i < far.size(); ++i) differ += far[i] != at_start[i];
    EXPECT_EQ(differ, 0) << "at x = " << x;
  }
}

TEST_F(Models, RunnersAtTheEdgeOfTheViewAreDrawnAndThoseOutsideAreSkipped) {
  int h = load_model(model_path(2));
  ASSERT_GT(h, 0);
  handles.push_back(h);
  model_attach_anim(h, 0);
  model_set_anim_time(h, 0, 8.0f);
  set_camera_position_and_target({0.0f, 10.0f, -40.0f}, {0.0f, 10.0f, 0.0f});
  // Half the screen is 40 tan(30) 4/3 = 30.8 units wide at the model: a runner 30 units to the
  // side still shows its near arm and leg at the edge; one 45 units away shows nothing.
  auto drawn_at = [&](float x) {
    model_set_position(h, {x, 0.0f, 0.0f});
    test_capture_pixels(true);
    clear_draw_screen();
    draw_model(h);
    screen_flip();
    test_capture_pixels(false);
    int lit = 0;
    for (int y = 0; y < screen_height; y += 2)
      for (int xx = 0; xx < screen_width; xx += 2) lit += test_pixel(xx, y) != 0;
    return lit;
  };
  EXPECT_GT(drawn_at(-32.0f), 0);
  EXPECT_GT(drawn_at(32.0f), 0);
  EXPECT_EQ(drawn_at(45.0f), 0);
}

TEST_F(Models, TexturesAreFoundWhateverTheirLetterCase) {
  // The same runner in a folder of its own, its picture renamed in capitals.
  temp_dir dir;
  std::filesystem::create_directories("mmd");
  std::filesystem::copy_file(model_path(0), "mmd/test00.pmx");
  std::filesystem::copy_file(mmd_dir + "runner.bmp", "mmd/RUNNER.BMP");
  std::filesystem::copy_file(model_path(0), "mmd/bare.pmx");  // no picture in reach: untextured
  int original = load_model(model_path(0));
  int renamed = load_model("mmd/test00.pmx");
  ASSERT_GT(original, 0);
  ASSERT_GT(renamed, 0);
  handles = {original, renamed};
  auto face = [](int h) {
    set_camera_position_and_target({0.0f, 18.5f, -30.0f}, {0.0f, 18.5f, 0.0f});
    test_capture_pixels(true);
    clear_draw_screen();
    draw_model(h);
    screen_flip();
    test_capture_pixels(false);
    return test_pixel(512, 420);  // the cheek, below the eyes
  };
  uint32_t skin = face(original);
  EXPECT_GT(skin >> 16, (skin >> 8) & 0xFF) << std::hex << skin;  // warm skin tone
  EXPECT_GT((skin >> 8) & 0xFF, skin & 0xFF) << std::hex << skin;
  EXPECT_EQ(face(renamed), skin);
  std::filesystem::remove("mmd/RUNNER.BMP");
  int bare = load_model("mmd/bare.pmx");
  ASSERT_GT(bare, 0);
  handles.push_back(bare);
  uint32_t white = face(bare);
  EXPECT_NE(white, skin);
  EXPECT_EQ(white >> 16, white & 0xFF) << std::hex << white;  // grey: the material's own white
}

}  // namespace
