// Generates the game's runner model and its running motion:
//   make_runner_model OUT_DIR [COUNT]
// writes OUT_DIR/test00.pmx ... test(COUNT-1).pmx (40 by default), each with its motion
// testNN.vmd, and the skin-and-hair picture runner.bmp that the models use.
//
// Everything is built here from simple shapes and formulas (this project's own work, no outside
// source): a low-poly person about 20 units tall, feet at the origin, facing -z, with
//   material 0 skin and hair (textured from runner.bmp), material 1 the shirt (upper uniform),
//   material 2 the shorts (lower uniform), material 3 the shoes,
// a bone tree for running, and a looping running stride of 30 keyframes (one second).
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/binfile.h"
#include "core/cp932.h"
#include "mmd_writer.h"

namespace {

constexpr float pi = glm::pi<float>();

// ---- bones ---------------------------------------------------------------------------------

enum bone_id {
  b_center, b_upper, b_neck, b_head, b_arm_l, b_elbow_l, b_wrist_l, b_arm_r, b_elbow_r, b_wrist_r,
  b_lower, b_leg_l, b_knee_l, b_ankle_l, b_leg_r, b_knee_r, b_ankle_r, bone_count
};

struct bone_def {
  const char* name;
  glm::vec3 pos;
  int parent;
  int tail;
};

// The character's left side is +x (it faces -z).
const bone_def bone_defs[bone_count] = {
    {"センター", {0.0f, 8.0f, 0.0f}, -1, -1},
    {"上半身", {0.0f, 11.0f, 0.0f}, b_center, b_neck},
    {"首", {0.0f, 16.3f, 0.0f}, b_upper, b_head},
    {"頭", {0.0f, 17.3f, 0.0f}, b_neck, -1},
    {"左腕", {1.95f, 15.7f, 0.0f}, b_upper, b_elbow_l},
    {"左ひじ", {2.25f, 13.0f, 0.0f}, b_arm_l, b_wrist_l},
    {"左手首", {2.35f, 10.5f, 0.0f}, b_elbow_l, -1},
    {"右腕", {-1.95f, 15.7f, 0.0f}, b_upper, b_elbow_r},
    {"右ひじ", {-2.25f, 13.0f, 0.0f}, b_arm_r, b_wrist_r},
    {"右手首", {-2.35f, 10.5f, 0.0f}, b_elbow_r, -1},
    {"下半身", {0.0f, 11.0f, 0.0f}, b_center, -1},
    {"左足", {0.9f, 10.0f, 0.0f}, b_lower, b_knee_l},
    {"左ひざ", {1.0f, 5.6f, 0.0f}, b_leg_l, b_ankle_l},
    {"左足首", {1.0f, 1.1f, 0.0f}, b_knee_l, -1},
    {"右足", {-0.9f, 10.0f, 0.0f}, b_lower, b_knee_r},
    {"右ひざ", {-1.0f, 5.6f, 0.0f}, b_leg_r, b_ankle_r},
    {"右足首", {-1.0f, 1.1f, 0.0f}, b_knee_r, -1},
};

// ---- mesh ----------------------------------------------------------------------------------

enum material_id { m_skin, m_shirt, m_shorts, m_shoes, material_count };

// Picture cells of material 0 (the picture is 16 x 16, four 8 x 8 cells).
const glm::vec2 uv_skin{0.25f, 0.25f}, uv_hair{0.75f, 0.25f}, uv_dark{0.25f, 0.75f};
const uint8_t cell_colour[4][3] = {{236, 192, 160}, {40, 30, 25}, {25, 20, 20}, {240, 240, 240}};

// A blend of two bones: weight w on a, the rest on b.
struct skin_weight {
  int a, b;
  float w;
};
skin_weight rigid(int bone) { return {bone, bone, 1.0f}; }
skin_weight blend(int a, int b) { return {a, b, 0.5f}; }

class mesh_builder {
 public:
  std::vector<pmx_vertex> vertices;
  std::vector<uint32_t> faces[material_count];

  uint32_t vertex(const glm::vec3& p, const glm::vec3& n, glm::vec2 uv, skin_weight s) {
    pmx_vertex v;
    v.position = p;
    v.normal = glm::normalize(n);
    v.uv = uv;
    v.bone[0] = s.a;
    v.bone[1] = s.a == s.b ? 0 : s.b;
    v.weight[0] = s.a == s.b ? 1.0f : s.w;
    v.weight[1] = s.a == s.b ? 0.0f : 1.0f - s.w;
    auto key = std::make_tuple(q(p.x), q(p.y), q(p.z), q(v.normal.x), q(v.normal.y), q(v.normal.z),
                               q(uv.x), q(uv.y), s.a, s.b);
    auto [it, fresh] = seen_.try_emplace(key, static_cast<uint32_t>(vertices.size()));
    if (fresh) vertices.push_back(v);
    return it->second;
  }
  // A triangle turned to face away from `inside` (front faces wind clockwise seen from outside).
  void triangle(material_id m, uint32_t a, uint32_t b, uint32_t c, const glm::vec3& inside) {
    const glm::vec3 &pa = vertices[a].position, &pb = vertices[b].position, &pc = vertices[c].position;
    glm::vec3 n = glm::cross(pb - pa, pc - pa);
    if (glm::dot(n, (pa + pb + pc) / 3.0f - inside) < 0.0f) std::swap(b, c);
    faces[m].insert(faces[m].end(), {a, b, c});
  }
  int triangles() const {
    size_t n = 0;
    for (const auto& f : faces) n += f.size();
    return static_cast<int>(n / 3);
  }

 private:
  static long q(float f) { return std::lround(f * 10000.0f); }
  std::map<std::tuple<long, long, long, long, long, long, long, long, int, int>, uint32_t> seen_;
};

// One ring of a tube: centre, two half-axes across it, and its bone weights.
struct ring {
  glm::vec3 centre;
  glm::vec3 u, v;
  skin_weight skin;
};

// A ring across a vertical tube (elliptical, half-widths rx along x and rz along z).
ring level(glm::vec3 c, float rx, float rz, skin_weight s) { return {c, {rx, 0, 0}, {0, 0, rz}, s}; }
// A round ring across the line from a to b, centred on `at`.
ring across(glm::vec3 a, glm::vec3 b, glm::vec3 at, float r, skin_weight s) {
  glm::vec3 axis = glm::normalize(b - a);
  glm::vec3 side = glm::normalize(glm::cross(axis, glm::vec3(0, 0, 1)));
  glm::vec3 front = glm::cross(side, axis);
  return {at, side * r, front * r, s};
}

void tube(mesh_builder& mb, material_id m, glm::vec2 uv, const std::vector<ring>& rings, int sides,
          bool cap_first, bool cap_last) {
  std::vector<std::vector<uint32_t>> idx(rings.size());
  for (size_t r = 0; r < rings.size(); ++r) {
    const ring& g = rings[r];
    float lu = glm::length(g.u), lv = glm::length(g.v);
    for (int k = 0; k < sides; ++k) {
      float a = 2.0f * pi * k / sides;
      glm::vec3 off = std::cos(a) * g.u + std::sin(a) * g.v;
      glm::vec3 n = std::cos(a) * g.u / (lu * lu) + std::sin(a) * g.v / (lv * lv);
      idx[r].push_back(mb.vertex(g.centre + off, n, uv, g.skin));
    }
  }
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    glm::vec3 inside = (rings[r].centre + rings[r + 1].centre) * 0.5f;
    for (int k = 0; k < sides; ++k) {
      int k1 = (k + 1) % sides;
      mb.triangle(m, idx[r][k], idx[r + 1][k], idx[r + 1][k1], inside);
      mb.triangle(m, idx[r][k], idx[r + 1][k1], idx[r][k1], inside);
    }
  }
  auto cap = [&](size_t r, size_t towards) {
    const ring& g = rings[r];
    glm::vec3 out = glm::normalize(g.centre - rings[towards].centre);
    std::vector<uint32_t> rim;
    for (int k = 0; k < sides; ++k) {
      float a = 2.0f * pi * k / sides;
      rim.push_back(mb.vertex(g.centre + std::cos(a) * g.u + std::sin(a) * g.v, out, uv, g.skin));
    }
    uint32_t c = mb.vertex(g.centre, out, uv, g.skin);
    for (int k = 0; k < sides; ++k) mb.triangle(m, c, rim[k], rim[(k + 1) % sides], g.centre - out);
  };
  if (cap_first) cap(0, 1);
  if (cap_last) cap(rings.size() - 1, rings.size() - 2);
}

// An ellipsoid; `cell` picks the picture cell of each face from its outward direction.
template <typename Cell>
void ellipsoid(mesh_builder& mb, material_id m, glm::vec3 c, glm::vec3 r, int slices, int stacks,
               skin_weight s, Cell cell) {
  auto point = [&](int i, int j, glm::vec3& n) {
    float th = pi * i / stacks, ph = 2.0f * pi * j / slices;
    glm::vec3 d(std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph));
    n = d / r;
    return c + d * r;
  };
  for (int i = 0; i < stacks; ++i)
    for (int j = 0; j < slices; ++j) {
      glm::vec3 n[4], p[4] = {point(i, j, n[0]), point(i + 1, j, n[1]), point(i + 1, j + 1, n[2]),
                              point(i, j + 1, n[3])};
      glm::vec3 mid = glm::normalize(n[0] + n[1] + n[2] + n[3]);
      glm::vec2 uv = cell(mid);
      uint32_t v[4];
      for (int k = 0; k < 4; ++k) v[k] = mb.vertex(p[k], n[k], uv, s);
      if (i > 0) mb.triangle(m, v[0], v[1], v[2], c);
      if (i < stacks - 1) mb.triangle(m, v[0], v[2], v[3], c);
    }
}

void build_limbs(mesh_builder& mb, float side) {
  int arm = side > 0 ? b_arm_l : b_arm_r, elbow = arm + 1, wrist = arm + 2;
  int leg = side > 0 ? b_leg_l : b_leg_r, knee = leg + 1, ankle = leg + 2;
  auto at = [&](float x, float y, float z) { return glm::vec3(side * x, y, z); };

  // Arm, bare from the shoulder: upper arm, forearm, hand.
  glm::vec3 sh = at(1.95f, 16.0f, 0), el = at(2.25f, 13.0f, 0), wr = at(2.35f, 10.5f, 0);
  tube(mb, m_skin, uv_skin,
       {across(sh, el, sh, 0.55f, rigid(arm)), across(sh, el, el, 0.42f, blend(arm, elbow)),
        across(el, wr, wr, 0.33f, rigid(elbow))},
       6, true, false);
  ellipsoid(mb, m_skin, at(2.4f, 9.85f, 0.0f), {0.32f, 0.6f, 0.42f}, 6, 4, rigid(wrist),
            [](glm::vec3) { return uv_skin; });

  // Leg of the shorts, then the bare thigh and shin.
  glm::vec3 hip = at(0.9f, 10.2f, 0), hem = at(0.95f, 8.3f, 0), kn = at(1.0f, 5.6f, 0), an = at(1.0f, 1.2f, 0);
  tube(mb, m_shorts, {0, 0},
       {across(hip, hem, hip, 0.95f, blend(b_lower, leg)), across(hip, hem, hem, 0.9f, rigid(leg))}, 8,
       false, true);
  tube(mb, m_skin, uv_skin,
       {across(hem, kn, hem + glm::vec3(0, 0.1f, 0), 0.78f, rigid(leg)),
        across(hem, kn, kn, 0.5f, blend(leg, knee)), across(kn, an, an, 0.34f, blend(knee, ankle))},
       8, false, false);

  // Shoe: a tube from heel to toe.
  tube(mb, m_shoes, {0, 0},
       {{at(1.0f, 0.75f, 0.75f), {0.42f, 0, 0}, {0, 0.6f, 0}, rigid(ankle)},
        {at(1.0f, 0.7f, -0.4f), {0.5f, 0, 0}, {0, 0.68f, 0}, rigid(ankle)},
        {at(1.0f, 0.45f, -1.75f), {0.45f, 0, 0}, {0, 0.42f, 0}, rigid(ankle)}},
       8, true, true);
}

pmx_model build_model() {
  mesh_builder mb;
  // Head: hair over the top and the back (+z), face in front; two eyes.
  glm::vec3 head_c(0.0f, 18.45f, 0.05f);
  ellipsoid(mb, m_skin, head_c, {1.25f, 1.55f, 1.4f}, 12, 8, rigid(b_head),
            [](glm::vec3 n) { return (n.y > 0.45f || n.z > 0.15f || (n.y > 0.1f && std::fabs(n.x) > 0.8f)) ? uv_hair : uv_skin; });
  for (float s : {-1.0f, 1.0f}) {
    glm::vec3 c(s * 0.45f, 18.55f, -1.27f);
    uint32_t v[4];
    const glm::vec2 corner[4] = {{-0.15f, -0.12f}, {0.15f, -0.12f}, {0.15f, 0.12f}, {-0.15f, 0.12f}};
    for (int k = 0; k < 4; ++k)
      v[k] = mb.vertex(c + glm::vec3(corner[k], 0.0f), {0, 0, -1}, uv_dark, rigid(b_head));
    glm::vec3 behind = c + glm::vec3(0, 0, 1);
    mb.triangle(m_skin, v[0], v[1], v[2], behind);
    mb.triangle(m_skin, v[0], v[2], v[3], behind);
  }
  // Neck.
  tube(mb, m_skin, uv_skin,
       {level({0, 16.0f, 0.05f}, 0.55f, 0.55f, rigid(b_upper)), level({0, 17.5f, 0.1f}, 0.5f, 0.5f, rigid(b_head))},
       8, false, false);
  // Shirt: a running vest from the waist to the shoulders.
  tube(mb, m_shirt, {0, 0},
       {level({0, 10.6f, 0}, 1.6f, 1.1f, blend(b_upper, b_lower)), level({0, 12.2f, 0}, 1.55f, 1.05f, rigid(b_upper)),
        level({0, 14.0f, 0}, 1.8f, 1.2f, rigid(b_upper)), level({0, 15.7f, 0}, 1.9f, 1.1f, rigid(b_upper)),
        level({0, 16.35f, 0}, 1.2f, 0.75f, rigid(b_upper))},
       10, false, true);
  // Shorts: the hips.
  tube(mb, m_shorts, {0, 0},
       {level({0, 11.1f, 0}, 1.55f, 1.05f, rigid(b_lower)), level({0, 9.5f, 0}, 1.75f, 1.15f, rigid(b_lower))}, 10,
       false, true);
  build_limbs(mb, 1.0f);
  build_limbs(mb, -1.0f);

  pmx_model m;
  m.name = "ランナー";
  m.vertices = mb.vertices;
  m.textures = {"runner.bmp"};
  const char* names[material_count] = {"肌と髪", "シャツ", "パンツ", "靴"};
  const glm::vec3 colours[material_count] = {{1, 1, 1}, {0.1f, 0.6f, 0.1f}, {0.1f, 0.6f, 0.1f}, {0.92f, 0.92f, 0.95f}};
  for (int i = 0; i < material_count; ++i) {
    pmx_material mat;
    mat.name = names[i];
    mat.diffuse = glm::vec4(colours[i] * (i == m_skin ? 0.8f : 0.5f), 1.0f);
    mat.specular = colours[i] * 0.2f;
    mat.specular_power = 12.0f;
    mat.ambient = colours[i] * (i == m_skin ? 0.4f : 0.25f);
    mat.texture = i == m_skin ? 0 : -1;
    mat.index_count = static_cast<uint32_t>(mb.faces[i].size());
    m.materials.push_back(mat);
    m.indices.insert(m.indices.end(), mb.faces[i].begin(), mb.faces[i].end());
  }
  for (const bone_def& d : bone_defs) {
    pmx_bone b;
    b.name = d.name;
    b.position = d.pos;
    b.parent = d.parent;
    b.flags = pmx_bone_rotatable | pmx_bone_visible | pmx_bone_operable;
    if (&d == &bone_defs[b_center]) b.flags |= pmx_bone_movable;
    m.bones.push_back(b);
  }
  return m;
}

// ---- running motion ------------------------------------------------------------------------

constexpr int stride_frames = 30;  // one stride (a step with each foot) in one second
constexpr int key_every = 2;

glm::quat about_x(float a) { return glm::angleAxis(a, glm::vec3(1, 0, 0)); }
glm::quat about_y(float a) { return glm::angleAxis(a, glm::vec3(0, 1, 0)); }
glm::quat about_z(float a) { return glm::angleAxis(a, glm::vec3(0, 0, 1)); }

// Turns about x: a positive angle swings a limb that hangs down forwards (towards -z).
struct leg_pose {
  float thigh, knee, ankle;
};
leg_pose leg_at(float phase) {
  float thigh = 0.17f + 0.6f * std::sin(phase);
  // The knee folds most while the leg swings through under the body.
  float d = std::remainder(phase + 0.2f, 2.0f * pi) * 1.3f;
  float fold = std::fabs(d) < pi / 2 ? std::pow(std::cos(d), 2.0f) : 0.0f;
  float knee = -(0.3f + 1.35f * fold);
  return {thigh, knee, -0.7f * (thigh + knee)};
}

vmd_motion build_motion() {
  vmd_motion mo;
  mo.model_name = utf8_to_cp932("ランナー");
  std::vector<vmd_track> tracks(bone_count);
  for (int b = 0; b < bone_count; ++b) tracks[b].name = utf8_to_cp932(bone_defs[b].name);
  for (int f = 0; f <= stride_frames; f += key_every) {
    float ph = 2.0f * pi * static_cast<float>(f % stride_frames) / stride_frames;
    auto key = [&](int b, glm::quat q, glm::vec3 p = glm::vec3(0.0f)) {
      vmd_bone_key k;
      k.frame = static_cast<uint32_t>(f);
      k.rotation = glm::normalize(q);
      k.position = p;
      tracks[b].keys.push_back(k);
    };
    // Lowest at each foot's mid-stance, highest in flight.
    key(b_center, glm::quat(1, 0, 0, 0), {0.0f, -0.45f - 0.3f * std::cos(2.0f * ph), 0.0f});
    key(b_upper, about_y(0.12f * std::sin(ph)) * about_x(-0.16f));
    key(b_lower, about_y(-0.1f * std::sin(ph)));
    key(b_neck, about_x(0.08f));
    key(b_head, about_x(0.06f));
    for (int s = 0; s < 2; ++s) {
      float own = ph + (s == 0 ? 0.0f : pi);  // left leg at ph, right leg half a stride later
      leg_pose lp = leg_at(own);
      int leg = s == 0 ? b_leg_l : b_leg_r;
      key(leg, about_x(lp.thigh));
      key(leg + 1, about_x(lp.knee));
      key(leg + 2, about_x(lp.ankle));
      // Each arm swings against the leg of its side, elbow bent.
      int arm = s == 0 ? b_arm_l : b_arm_r;
      float out = s == 0 ? 0.12f : -0.12f;
      key(arm, about_z(out) * about_x(-0.55f * std::sin(own) - 0.1f));
      key(arm + 1, about_x(1.45f + 0.2f * std::sin(own)));
      key(arm + 2, glm::quat(1, 0, 0, 0));
    }
  }
  mo.tracks = tracks;
  mo.last_frame = stride_frames;
  return mo;
}

std::vector<uint8_t> build_picture() {
  std::vector<uint8_t> rgb(16 * 16 * 3);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      int cell = (y / 8) * 2 + x / 8;
      for (int c = 0; c < 3; ++c) rgb[(y * 16 + x) * 3 + c] = cell_colour[cell][c];
    }
  return rgb;
}

bool write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string err;
  if (replace_file(path, bytes.data(), bytes.size(), &err)) return true;
  std::fprintf(stderr, "make_runner_model: %s\n", err.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: make_runner_model OUT_DIR [COUNT]\n");
    return 2;
  }
  std::string dir = argv[1];
  int count = argc == 3 ? std::atoi(argv[2]) : 40;
  if (count < 1 || count > 100) {
    std::fprintf(stderr, "make_runner_model: COUNT must be 1..100\n");
    return 2;
  }
  pmx_model model = build_model();
  pmx_write_extras extras;
  extras.comment = "PEBBLEyardDASH2 runner, generated by tools/make_runner_model";
  for (const bone_def& d : bone_defs) extras.bone_tail.push_back(d.tail);
  std::vector<uint8_t> pmx = write_pmx(model, extras);
  std::vector<uint8_t> vmd = write_vmd(build_motion());
  if (!make_dirs(dir) || !write(dir + "/runner.bmp", write_bmp(16, 16, build_picture()))) return 1;
  for (int i = 0; i < count; ++i) {
    char base[32];
    std::snprintf(base, sizeof base, "/test%02d", i);
    if (!write(dir + base + ".pmx", pmx) || !write(dir + base + ".vmd", vmd)) return 1;
  }
  std::printf("make_runner_model: %d models of %zu vertices, %zu faces, %zu bones in %s\n", count,
              model.vertices.size(), model.indices.size() / 3, model.bones.size(), dir.c_str());
  return 0;
}
