// The VMD reader and the sampling of bone keys, and the poses built from them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "core/binfile.h"
#include "core/cp932.h"
#include "platform/model_pose.h"
#include "platform/vmd.h"

namespace {

const std::string runner_motion = std::string(PYD_SOURCE_DIR) + "/assets/mmd/test00.vmd";
const float pi = glm::pi<float>();

struct key_def {
  std::string name;  // UTF-8
  uint32_t frame;
  glm::vec3 pos;
  glm::quat rot;
};

void put(std::vector<uint8_t>& b, const void* p, size_t n) {
  const uint8_t* c = static_cast<const uint8_t*>(p);
  b.insert(b.end(), c, c + n);
}
template <typename T>
void put(std::vector<uint8_t>& b, T v) {
  put(b, &v, sizeof v);
}

// A motion file with the given bone keys (linear curves) and `tail` more bytes of sections.
std::vector<uint8_t> motion_file(const std::vector<key_def>& keys, int empty_sections = 5) {
  std::vector<uint8_t> b;
  char header[30] = "Vocaloid Motion Data 0002";
  put(b, header, 30);
  char model[20] = "runner";
  put(b, model, 20);
  put(b, static_cast<uint32_t>(keys.size()));
  for (const key_def& k : keys) {
    char name[15] = {};
    std::string cp = utf8_to_cp932(k.name);
    std::memcpy(name, cp.data(), std::min<size_t>(cp.size(), 15));
    put(b, name, 15);
    put(b, k.frame);
    put(b, k.pos);
    float q[4] = {k.rot.x, k.rot.y, k.rot.z, k.rot.w};
    put(b, q, 16);
    uint8_t curve[64];
    for (int i = 0; i < 64; ++i) curve[i] = (i % 16) < 8 ? 20 : 107;
    put(b, curve, 64);
  }
  for (int i = 0; i < empty_sections; ++i) put(b, uint32_t{0});
  return b;
}

glm::quat about_x(float a) { return glm::angleAxis(a, glm::vec3(1, 0, 0)); }

TEST(Vmd, ReadsKeysSortedByBoneAndFrame) {
  std::vector<uint8_t> f = motion_file({{"左足", 10, {0, 0, 0}, about_x(1.0f)},
                                        {"センター", 0, {0, 1, 0}, glm::quat(1, 0, 0, 0)},
                                        {"左足", 0, {0, 0, 0}, glm::quat(1, 0, 0, 0)},
                                        {"左足", 10, {0, 0, 0}, about_x(0.5f)}});  // same frame again: wins
  vmd_motion m;
  std::string err;
  ASSERT_TRUE(read_vmd(f.data(), f.size(), m, &err)) << err;
  EXPECT_EQ(m.last_frame, 10u);
  ASSERT_EQ(m.tracks.size(), 2u);
  int leg = vmd_find_track(m, "左足");
  ASSERT_GE(leg, 0);
  ASSERT_EQ(m.tracks[leg].keys.size(), 2u);
  EXPECT_EQ(m.tracks[leg].keys[0].frame, 0u);
  glm::vec3 p;
  glm::quat q;
  vmd_sample(m.tracks[leg], 10.0f, p, q);
  EXPECT_NEAR(glm::angle(q), 0.5f, 1e-5f);
  vmd_sample(m.tracks[leg], 5.0f, p, q);  // half way, linear curve
  EXPECT_NEAR(glm::angle(q), 0.25f, 1e-4f);
  vmd_sample(m.tracks[leg], 50.0f, p, q);  // held after the last key
  EXPECT_NEAR(glm::angle(q), 0.5f, 1e-5f);
  EXPECT_EQ(vmd_find_track(m, "右足"), -1);
}

TEST(Vmd, MatchesLongNamesByTheirFirstFifteenBytes) {
  // 16 cp932 bytes: the file keeps 15, cutting the last character in half.
  std::string name = "左足ＩＫ親ボーン";
  std::vector<uint8_t> f = motion_file({{name, 0, {}, glm::quat(1, 0, 0, 0)}});
  vmd_motion m;
  ASSERT_TRUE(read_vmd(f.data(), f.size(), m));
  EXPECT_EQ(m.tracks[0].name.size(), 15u);
  EXPECT_EQ(vmd_find_track(m, name), 0);
}

TEST(Vmd, CurvesEaseBetweenKeys) {
  const uint8_t linear[4] = {20, 20, 107, 107};
  const uint8_t ease[4] = {127, 0, 0, 127};
  for (float t : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f}) EXPECT_FLOAT_EQ(vmd_curve(linear, t), t);
  EXPECT_NEAR(vmd_curve(ease, 0.5f), 0.5f, 1e-4f);
  EXPECT_LT(vmd_curve(ease, 0.2f), 0.2f);  // slow start
  EXPECT_GT(vmd_curve(ease, 0.8f), 0.8f);  // slow end
  float last = 0.0f;
  for (int i = 1; i <= 20; ++i) {
    float v = vmd_curve(ease, i / 20.0f);
    EXPECT_GE(v, last);
    last = v;
  }
}

TEST(Vmd, OlderFilesMayEndAfterAnySection) {
  for (int sections = 0; sections <= 5; ++sections) {
    std::vector<uint8_t> f = motion_file({{"頭", 3, {}, glm::quat(1, 0, 0, 0)}}, sections);
    vmd_motion m;
    std::string err;
    EXPECT_TRUE(read_vmd(f.data(), f.size(), m, &err)) << sections << ": " << err;
  }
}

TEST(Vmd, RefusesTruncatedAndDamagedFiles) {
  std::vector<uint8_t> good =
      motion_file({{"頭", 0, {}, glm::quat(1, 0, 0, 0)}, {"頭", 30, {}, about_x(0.3f)}});
  const size_t keys_end = 54 + 2 * 111;
  // Any cut inside the header or the bone keys, or inside a section count, is refused; a cut
  // at the end of a whole section is an older, shorter file.
  for (size_t len = 0; len < good.size(); ++len) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(len));
    vmd_motion m;
    std::string err;
    bool whole_section = len >= keys_end && (len - keys_end) % 4 == 0;
    EXPECT_EQ(read_vmd(cut.data(), cut.size(), m, &err), whole_section) << "length " << len << ": " << err;
  }
  struct damage {
    const char* what;
    size_t offset;
    uint32_t value;
    const char* message;
  };
  const damage table[] = {
      {"magic", 0, 0x58585858, "not a VMD"},
      {"huge key count", 50, 0x7FFFFFFF, "ends before"},
      {"more keys than present", 50, 3, "ends before"},
      {"huge morph key count", keys_end, 1000, "ends before"},
      {"IK key without its entries", keys_end + 16, 1, "ends before"},
  };
  for (const damage& d : table) {
    std::vector<uint8_t> bad = good;
    std::memcpy(&bad[d.offset], &d.value, 4);
    vmd_motion m;
    std::string err;
    EXPECT_FALSE(read_vmd(bad.data(), bad.size(), m, &err)) << d.what;
    EXPECT_NE(err.find(d.message), std::string::npos) << d.what << ": " << err;
  }
  std::vector<uint8_t> longer = good;
  longer.push_back(1);
  vmd_motion m;
  std::string err;
  EXPECT_FALSE(read_vmd(longer.data(), longer.size(), m, &err));
  EXPECT_NE(err.find("after the end"), std::string::npos) << err;
}

TEST(Vmd, RunnerMotionIsOneLoopingStride) {
  vmd_motion m;
  std::string err;
  ASSERT_TRUE(load_vmd_file(runner_motion, m, &err)) << err;
  EXPECT_EQ(m.last_frame, 30u);
  EXPECT_EQ(m.tracks.size(), 17u);
  for (const vmd_track& t : m.tracks) {
    glm::vec3 p0, p1;
    glm::quat q0, q1;
    vmd_sample(t, 0.0f, p0, q0);
    vmd_sample(t, 30.0f, p1, q1);
    EXPECT_NEAR(glm::length(p0 - p1), 0.0f, 1e-5f) << cp932_to_utf8(t.name);
    EXPECT_NEAR(std::fabs(glm::dot(q0, q1)), 1.0f, 1e-5f) << cp932_to_utf8(t.name);
  }
  // The legs swing opposite ways half a stride apart.
  glm::vec3 p;
  glm::quat left, right;
  vmd_sample(m.tracks[vmd_find_track(m, "左足")], 7.5f, p, left);
  vmd_sample(m.tracks[vmd_find_track(m, "右足")], 7.5f, p, right);
  EXPECT_GT(glm::pitch(left), 0.4f);  // forwards
  EXPECT_LT(glm::pitch(right), -0.2f);  // backwards
}

// ---- poses --------------------------------------------------------------------------------

pmx_bone bone(const char* name, glm::vec3 pos, int parent) {
  pmx_bone b;
  b.name = name;
  b.position = pos;
  b.parent = parent;
  return b;
}

glm::vec3 origin(const glm::mat4& m) { return glm::vec3(m[3]); }

TEST(Pose, KeysTurnAndMoveBonesDownTheTree) {
  pmx_model model;
  model.bones = {bone("腕", {0, 10, 0}, -1), bone("ひじ", {0, 6, 0}, 0)};
  std::vector<uint8_t> f = motion_file({{"腕", 0, {1, 0, 0}, about_x(pi / 2)}});
  vmd_motion motion;
  ASSERT_TRUE(read_vmd(f.data(), f.size(), motion));
  pose_rig rig = make_pose_rig(model, &motion);
  EXPECT_EQ(rig.track, (std::vector<int>{0, -1}));
  std::vector<glm::mat4> skin;
  compute_pose(model, &motion, rig, 0.0f, skin);
  // The elbow hung 4 below the shoulder; turned a quarter forwards it is 4 towards -z.
  glm::vec3 elbow = glm::vec3(skin[1] * glm::vec4(0, 6, 0, 1));
  EXPECT_NEAR(elbow.x, 1.0f, 1e-5f);
  EXPECT_NEAR(elbow.y, 10.0f, 1e-5f);
  EXPECT_NEAR(elbow.z, -4.0f, 1e-5f);
  // Without a motion every bone stays at rest.
  compute_pose(model, nullptr, make_pose_rig(model, nullptr), 0.0f, skin);
  EXPECT_EQ(skin[1], glm::mat4(1.0f));
}

TEST(Pose, ParentsAreEvaluatedBeforeChildrenWhateverTheirOrder) {
  pmx_model model;
  model.bones = {bone("child", {0, 6, 0}, 1), bone("parent", {0, 10, 0}, -1)};
  std::vector<uint8_t> f = motion_file({{"parent", 0, {0, 0, 0}, about_x(pi / 2)}});
  vmd_motion motion;
  ASSERT_TRUE(read_vmd(f.data(), f.size(), motion));
  pose_rig rig = make_pose_rig(model, &motion);
  EXPECT_EQ(rig.order, (std::vector<int>{1, 0}));
  std::vector<glm::mat4> global;
  compute_bone_globals(model, &motion, rig, 0.0f, global);
  EXPECT_NEAR(origin(global[0]).z, -4.0f, 1e-5f);
}

TEST(Pose, IkBringsTheFootToItsTarget) {
  // Hip, knee (bends about x only), ankle, and a foot IK bone moved by the motion.
  pmx_model model;
  model.bones = {bone("足", {0, 10, 0}, -1), bone("ひざ", {0, 5, 0}, 0), bone("足首", {0, 0, 0}, 1),
                 bone("足ＩＫ", {0, 0, 0}, -1)};
  pmx_bone& ik = model.bones[3];
  ik.flags = pmx_bone_ik | pmx_bone_movable;
  ik.ik_target = 2;
  ik.ik_loops = 40;
  ik.ik_limit = 2.0f;
  pmx_ik_link knee;
  knee.bone = 1;
  knee.limited = true;
  knee.lower = {-pi, 0, 0};
  knee.upper = {-0.01f, 0, 0};
  pmx_ik_link hip;
  hip.bone = 0;
  ik.ik_links = {knee, hip};
  // Lift the foot 3 up and 1 forwards, then (frame 10) up to the hip behind it: the leg must
  // fold at the knee, past a right angle the second time.
  std::vector<uint8_t> f = motion_file({{"足ＩＫ", 0, {0, 3, -1}, glm::quat(1, 0, 0, 0)},
                                        {"足ＩＫ", 10, {0, 8.5f, 1.5f}, glm::quat(1, 0, 0, 0)}});
  vmd_motion motion;
  ASSERT_TRUE(read_vmd(f.data(), f.size(), motion));
  pose_rig rig = make_pose_rig(model, &motion);
  std::vector<glm::mat4> global;
  for (float t : {0.0f, 10.0f}) {
    compute_bone_globals(model, &motion, rig, t, global);
    glm::vec3 goal = t == 0.0f ? glm::vec3(0, 3, -1) : glm::vec3(0, 8.5f, 1.5f);
    EXPECT_NEAR(glm::length(origin(global[2]) - goal), 0.0f, 0.05f) << t;
    EXPECT_NEAR(origin(global[1]).x, 0.0f, 1e-4f) << t;  // the knee stays in its plane
    EXPECT_LT(origin(global[1]).z, goal.z) << t;          // and bends forwards
  }
}

}  // namespace
