// The 3D calls that need no window: loading and sharing models, their motion and colours, the
// camera's projection of world points, and the generated runner files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/binfile.h"
#include "platform/model.h"
#include "shell/uniform_colors.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;

namespace {

// Checks the 3D model calls without drawing anything: a fixture loads runner models and deletes
// every handle it loaded after each test, and the tests read back each model's materials, position
// and motion. Further tests check how the camera projects world points to the screen and depth,
// and whether a point is clipped, near the origin and millions of units away. A last test runs the
// runner-model generator and compares its output byte for byte with the committed asset files.
const std::string mmd_dir = std::string(PYD_SOURCE_DIR) + "/assets/mmd";

// Resets the camera and light before each test so projection expectations start from the same
// view, and deletes every handle taken through load in TearDown.
class Model : public ::testing::Test {
 protected:
  void SetUp() override { reset_camera_and_light(); }
  void TearDown() override {
    for (int h : handles) delete_model(h);
  }
  // Records only successful loads (handle above 0), so TearDown never deletes a failed -1 result.
  int load(const std::string& path) {
    int h = load_model(path);
    if (h > 0) handles.push_back(h);
    return h;
  }
  std::vector<int> handles;
};

// Compares all four channels within 1e-4, enough for the channel / 255.1 values the colour rule
// stores.
void expect_color(color_f c, float r, float g, float b, float a) {
  EXPECT_NEAR(c.r, r, 1e-4f);
  EXPECT_NEAR(c.g, g, 1e-4f);
  EXPECT_NEAR(c.b, b, 1e-4f);
  EXPECT_NEAR(c.a, a, 1e-4f);
}

TEST_F(Model, InstancesOfOneFileKeepTheirOwnColoursPlaceAndTime) {
  // Two loads of one file must give two distinct handles whose state is separate.
  int a = load(mmd_dir + "/test00.pmx"), b = load(mmd_dir + "/test00.pmx");
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(model_material_count(a), 4);
  set_uniform_colors(a, 0, 255, 0, 0, 0, 180);
  set_uniform_colors(b, 255, 0, 0, 10, 20, 30);
  // The stored values of the colour rule: channel / 255.1, then 0.5, 1 and 0.25 of it.
  expect_color(model_get_material_dif_color(a, 1), 0.0f, 0.49980f, 0.0f, 1.0f);
  // Specular is the full share: 255 / 255.1 = 0.99961, while diffuse above is half (0.49980) and
  // ambient below a quarter (0.24990).
  expect_color(model_get_material_spc_color(a, 1), 0.0f, 0.99961f, 0.0f, 1.0f);
  expect_color(model_get_material_amb_color(a, 1), 0.0f, 0.24990f, 0.0f, 1.0f);
  // Material 2 takes the lower colour: 180 / 255.1 * 0.5 = 0.35281.
  expect_color(model_get_material_dif_color(a, 2), 0.0f, 0.0f, 0.35281f, 1.0f);
  expect_color(model_get_material_dif_color(b, 1), 0.49980f, 0.0f, 0.0f, 1.0f);
  expect_color(model_get_material_amb_color(b, 2), 10 / 255.1f * 0.25f, 20 / 255.1f * 0.25f, 30 / 255.1f * 0.25f, 1.0f);
  // Material 0 (skin) keeps the file's colours.
  EXPECT_GT(model_get_material_dif_color(a, 0).r, 0.5f);

  // Moving a leaves b at the origin, showing the position is per instance.
  model_set_position(a, {100.0f, 0.0f, -50.0f});
  vec3f pa = model_get_position(a), pb = model_get_position(b);
  EXPECT_EQ(pa.x, 100.0f);
  EXPECT_EQ(pa.z, -50.0f);
  EXPECT_EQ(pb.x, 0.0f);

  int ta = model_attach_anim(a, 0), tb = model_attach_anim(b, 0);
  EXPECT_EQ(ta, 0);
  EXPECT_FLOAT_EQ(model_anim_total_time(a, ta), 30.0f);
  EXPECT_FLOAT_EQ(model_anim_total_time(b, tb), 30.0f);
  // Only index 0 attaches; any further index gives -1.
  EXPECT_EQ(model_attach_anim(a, 1), -1);  // a model has one motion of its own
}

TEST_F(Model, BadHandlesAndIndicesAreIgnored) {
  int h = load(mmd_dir + "/test01.pmx");
  ASSERT_GT(h, 0);
  // Covers a negative handle, 0 and one never issued; setters must do nothing and getters return 0
  // position, -1 materials and 0 total time.
  for (int bad : {-1, 0, 9999}) {
    model_set_position(bad, {1, 2, 3});
    model_set_material_dif_color(bad, 1, get_color_f(1, 1, 1, 1));
    model_set_anim_time(bad, 0, 3.0f);
    draw_model(bad);
    EXPECT_EQ(model_get_position(bad).x, 0.0f);
    EXPECT_EQ(model_material_count(bad), -1);
    EXPECT_EQ(model_anim_total_time(bad, 0), 0.0f);
  }
  // The file has four materials, so index 4 is one past the end, and reading it gives all-zero
  // colour.
  model_set_material_dif_color(h, 4, get_color_f(1, 1, 1, 1));
  model_set_material_dif_color(h, -1, get_color_f(1, 1, 1, 1));
  expect_color(model_get_material_dif_color(h, 4), 0, 0, 0, 0);
  delete_model(h);
  // A deleted handle reads as invalid, and TearDown's later delete of it must also be harmless.
  EXPECT_EQ(model_material_count(h), -1);
  delete_model(h);  // twice: nothing happens
}

TEST_F(Model, MissingOrBrokenFilesAndMotions) {
  // Runs in a scratch working directory with an empty mmd folder, so relative paths below point
  // there.
  scoped_work_dir dir({"mmd"});
  EXPECT_EQ(load("mmd/none.pmx"), -1);
  EXPECT_NE(model_load_error().find("mmd/none.pmx"), std::string::npos);
  // Writes a short file of text so the loader sees a broken model rather than a missing one; the
  // error text must then be non-empty.
  write_bytes("mmd/bad.pmx", "PMX junk");
  EXPECT_EQ(load("mmd/bad.pmx"), -1);
  EXPECT_FALSE(model_load_error().empty());

  // A model without a motion file stands still: no animation, total time 0.
  fs::copy_file(mmd_dir + "/test00.pmx", "mmd/still.pmx");
  // Only the model is copied, not its .vmd, so it loads with no motion and no error.
  int still = load("mmd/still.pmx");
  ASSERT_GT(still, 0);
  EXPECT_TRUE(model_load_error().empty());
  EXPECT_EQ(model_attach_anim(still, 0), -1);
  EXPECT_EQ(model_anim_total_time(still, -1), 0.0f);
  // A damaged motion leaves the model loaded, standing still.
  fs::copy_file(mmd_dir + "/test00.pmx", "mmd/cut.pmx");
  std::string motion = read_bytes(mmd_dir + "/test00.vmd");
  // Keeps the first half of the motion bytes, so the motion cannot be read but the model still
  // loads.
  write_bytes("mmd/cut.vmd", motion.substr(0, motion.size() / 2));
  int cut = load("mmd/cut.pmx");
  ASSERT_GT(cut, 0);
  EXPECT_EQ(model_attach_anim(cut, 0), -1);
}

// ---- projection --------------------------------------------------------------------------

TEST_F(Model, ProjectsKnownPointsWithAKnownCamera) {
  // The camera sits 100 units before the target, so the near plane is at z -90 and the far plane
  // at z 900; -95 and 950 fall outside them.
  set_camera_near_far(10.0f, 1000.0f);
  set_camera_position_and_target({0, 0, -100}, {0, 0, 0});
  // With a 60 degree vertical view, half_h = 100 * tan 30 = 57.735 units at the target; half_w
  // scales it by 1024 / 768 to 76.98.
  const float half_h = 100.0f * std::tan(3.14159265f / 6.0f);  // 60 degrees vertical
  const float half_w = half_h * 1024.0f / 768.0f;
  struct point_case {
    const char* what;
    vec3f world;
    float x, y;  // expected screen position (NAN: not checked)
    bool outside;
  };
  // A point at half of half_w lands halfway from the centre to the right edge: 512 + 256 = 768.
  const point_case cases[] = {
      {"target at the centre", {0, 0, 0}, 512, 384, false},
      {"right is right", {half_w / 2, 0, 0}, 768, 384, false},
      {"up is up", {0, half_h * 0.99f, 0}, 512, 768 * 0.005f, false},
      {"bottom right corner", {half_w * 0.99f, -half_h * 0.99f, 0}, 1024 * 0.995f, 768 * 0.995f, false},
      {"beside the view", {half_w * 1.5f, 0, 0}, 1280, 384, true},
      {"above the view", {0, half_h * 3, 0}, 512, -768, true},
      {"nearer than the near plane", {0, 0, -95}, 512, 384, true},
      {"beyond the far plane", {0, 0, 950}, 512, 384, true},
      {"behind the camera", {0, 0, -150}, NAN, NAN, true},
  };
  for (const point_case& c : cases) {
    vec3f s = conv_world_pos_to_screen_pos(c.world);
    EXPECT_EQ(check_camera_view_clip(c.world), c.outside) << c.what;
    // The point behind the camera has no meaningful screen position, so only its clipping flag is
    // checked here.
    if (!std::isnan(c.x)) {
      EXPECT_NEAR(s.x, c.x, 0.05f) << c.what;
      EXPECT_NEAR(s.y, c.y, 0.05f) << c.what;
    }
  }
  // Depth: 0..1 in front between the planes, past 1 beyond the far plane, below 0 behind.
  float mid = conv_world_pos_to_screen_pos({0, 0, 400}).z;
  EXPECT_GT(mid, 0.0f);
  EXPECT_LT(mid, 1.0f);
  EXPECT_GT(conv_world_pos_to_screen_pos({0, 0, 950}).z, 1.0f);
  vec3f behind = conv_world_pos_to_screen_pos({0, 0, -150});
  EXPECT_LT(behind.z, 0.0f);
  EXPECT_TRUE(behind.x < -10000.0f || behind.x > 10000.0f);  // never taken for a point on screen
}

TEST_F(Model, FarFromTheOriginTheViewIsAsPreciseAsNearIt) {
  // A race view two million units down the course: the camera 150 ahead of a runner.
  set_camera_near_far(50.0f, 10000.0f);
  vec3f near_origin;
  // The same camera-to-runner layout is repeated at each base, so any loss of float precision far
  // out would shift the projected points.
  for (float base : {0.0f, 2000000.0f, 6000000.0f}) {
    set_camera_position_and_target({base + 150.0f, 50.0f, 50.0f}, {base, 0.0f, -50.0f});
    vec3f head = conv_world_pos_to_screen_pos({base + 2.0f, 20.0f, -50.0f});
    vec3f feet = conv_world_pos_to_screen_pos({base, 0.0f, -50.0f});
    EXPECT_NEAR(feet.x, 512.0f, 0.001f) << base;
    EXPECT_NEAR(feet.y, 384.0f, 0.001f) << base;
    // The first pass stores the reference, so at base 0 the head comparison is trivially met.
    if (base == 0.0f) near_origin = head;
    EXPECT_NEAR(head.x, near_origin.x, 0.001f) << base;
    EXPECT_NEAR(head.y, near_origin.y, 0.001f) << base;
  }
  EXPECT_NEAR(384.0f - near_origin.y, 69.5f, 0.5f);  // 20 units tall, 182 units deep
}

TEST_F(Model, ViewMatrixAndLightReadBackAsSet) {
  mat4f start = get_camera_view_matrix();
  vec3f s0 = conv_world_pos_to_screen_pos({320, -70, 600});
  // The starting camera shows the plane z = 0 one unit a pixel, y up.
  EXPECT_NEAR(conv_world_pos_to_screen_pos({0, 768, 0}).x, 0.0f, 0.01f);
  EXPECT_NEAR(conv_world_pos_to_screen_pos({0, 768, 0}).y, 0.0f, 0.01f);
  EXPECT_NEAR(conv_world_pos_to_screen_pos({1024, 0, 0}).x, 1024.0f, 0.01f);
  // Moves the camera away, then restores the saved matrix; the same point must project exactly as
  // before.
  set_camera_position_and_target({5000, 50, 50}, {4850, 0, -50});
  set_camera_view_matrix(start);
  vec3f s1 = conv_world_pos_to_screen_pos({320, -70, 600});
  EXPECT_FLOAT_EQ(s0.x, s1.x);
  EXPECT_FLOAT_EQ(s0.y, s1.y);

  set_light_direction({-0.3f, -0.58f, 0.58f});
  set_light_position({1100, 1000, -50});
  EXPECT_FLOAT_EQ(get_light_direction().x, -0.3f);
  EXPECT_FLOAT_EQ(get_light_direction().z, 0.58f);
  EXPECT_FLOAT_EQ(get_light_position().x, 1100.0f);
  // A zero vector is rejected and the earlier direction, y -0.58, stays.
  set_light_direction({0, 0, 0});  // no direction: ignored
  EXPECT_FLOAT_EQ(get_light_direction().y, -0.58f);
}

// ---- generated runner files -----------------------------------------------------------------

TEST(RunnerModel, GeneratorRebuildsTheCommittedFiles) {
  scoped_work_dir dir;
  std::string tool = std::string(PYD_BINARY_DIR) + "/tools/make_runner_model";
  ASSERT_TRUE(fs::exists(tool)) << "build the make_runner_model tool first";
  // The tool writes its files into out inside the scratch directory; its console output is
  // discarded and only the exit status is checked.
  ASSERT_EQ(std::system((tool + " out > /dev/null").c_str()), 0);
  int files = 0;
  // Each committed asset must match the file of the same name just generated, byte for byte.
  for (const auto& entry : fs::directory_iterator(mmd_dir)) {
    std::string name = entry.path().filename().string();
    if (name.front() == '.') continue;  // the folder's placeholder of the shipped tree
    EXPECT_EQ(read_bytes("out/" + name), read_bytes(entry.path().string())) << name << " differs from a fresh build";
    ++files;
  }
  // Counts every committed file compared, so an extra or lost asset changes the total.
  EXPECT_EQ(files, 81);  // 40 models, 40 motions, one picture
  for (int i = 0; i < 40; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "test%02d.pmx", i);
    EXPECT_TRUE(fs::exists(mmd_dir + "/" + name)) << name;
    // Each model file must also stay under 64 KiB.
    EXPECT_LT(fs::file_size(mmd_dir + "/" + name), 64u * 1024) << name;
  }
}

}  // namespace
