// The PMX reader: our generated runner read back, a small hand-built file and the damaged
// copies of it that must be refused without reading past the end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "platform/pmx.h"

namespace {

// Path of the model file read back whole by the first test and cut at several lengths by the
// truncation test; the directory prefix is a macro defined outside this file.
const std::string runner_path = std::string(PYD_SOURCE_DIR) + "/assets/mmd/test00.pmx";

// Little-endian byte builder that remembers where named fields start.
struct bytes {
  std::vector<uint8_t> b;
  template <typename T>
  size_t put(T v) {
    // The offset is taken before the bytes are appended, so each call returns where its value
    // starts, and the layout offsets below are recorded this way.
    size_t at = b.size();
    uint8_t raw[sizeof v];
    // Copies the value's bytes in their in-memory order, with no conversion.
    std::memcpy(raw, &v, sizeof v);
    b.insert(b.end(), raw, raw + sizeof v);
    return at;
  }
  // Returns the offset of the first float, or the current end when the list is empty.
  size_t floats(std::initializer_list<float> fs) {
    size_t at = b.size();
    for (float f : fs) put(f);
    return at;
  }
  // Each char is widened on its own to one 16-bit unit, so only ASCII text comes out as proper
  // UTF-16; "box" gives a length field of 6 and then 6 bytes.
  size_t text(const std::string& ascii) {  // UTF-16LE
    // The returned offset is that of the length field, which is where the text-length damage rows
    // write.
    size_t at = put(static_cast<int32_t>(ascii.size() * 2));
    for (char c : ascii) put(static_cast<uint16_t>(c));
    return at;
  }
};

// Offsets of the fields the damage table aims at.
struct layout {
  // Byte offsets into the buffer that small_pmx returns; end is its total size.
  size_t version, encoding, vertex_index_size, name_length, vertex_count, vertex_bone, vertex_kind, face_count,
      face_index, texture_count, material_texture, material_index_count, bone_count, bone_parent, morph_count,
      end;
};

// Three vertices (one-bone, two-bone, spherical), one face, one texture, one material, two bones
// (the second an IK bone), one vertex morph, one display frame, no bodies or joints.
std::vector<uint8_t> small_pmx(layout& at) {
  bytes w;
  w.b = {'P', 'M', 'X', ' '};
  at.version = w.put(2.0f);
  // Counts the header bytes that follow: encoding, additional UV sets, vertex index size and the
  // five further sizes, 1 + 1 + 1 + 5 = 8.
  w.put(uint8_t{8});
  // Encoding 0 matches the UTF-16 texts written by text(); the damage table writes 2 here and
  // expects an encoding error.
  at.encoding = w.put(uint8_t{0});
  w.put(uint8_t{0});                                 // additional UV sets
  // Two-byte vertex indices, so the face indices and the morph's vertex index below are uint16.
  at.vertex_index_size = w.put(uint8_t{2});          // vertex index size
  // All other indices are one byte, which is why bone, texture and morph references are written as
  // int8.
  for (int i = 0; i < 5; ++i) w.put(uint8_t{1});     // texture, material, bone, morph, rigid
  // First of four header texts: name, English name, comment and English comment.
  at.name_length = w.text("box");
  w.text("box");
  w.text("");
  w.text("");
  at.vertex_count = w.put(int32_t{3});
  // Position, normal and UV: 3 + 3 + 2 floats.
  w.floats({0, 0, 0, 0, 0, -1, 0, 0});
  // Weight type 0 has one bone index and then the edge scale at the next float.
  at.vertex_kind = w.put(uint8_t{0});
  at.vertex_bone = w.put(int8_t{0});
  w.put(1.0f);
  w.floats({1, 0, 0, 0, 0, -1, 1, 0});
  // Type 1 has two bones and one weight; the reader gives the second bone 1 - 0.25 = 0.75.
  w.put(uint8_t{1});
  w.put(int8_t{0});
  w.put(int8_t{1});
  w.put(0.25f);
  w.put(1.0f);
  w.floats({0, 1, 0, 0, 0, -1, 0, 1});
  // Type 3 has two bones and one weight, then nine floats of vectors the reader does not keep,
  // then the edge scale.
  w.put(uint8_t{3});
  w.put(int8_t{1});
  w.put(int8_t{0});
  w.put(0.5f);
  w.floats({0, 0, 0, 0, 0, 0, 0, 0, 0});
  w.put(1.0f);
  // Counts indices, not triangles: 3 is one face. Writing 2 must be refused.
  at.face_count = w.put(int32_t{3});
  at.face_index = w.put(uint16_t{0});
  w.put(uint16_t{2});
  w.put(uint16_t{1});
  at.texture_count = w.put(int32_t{1});
  w.text("tex\\skin.png");
  w.put(int32_t{1});
  w.text("mat");
  w.text("mat");
  // Diffuse RGBA, specular RGB, specular power and ambient RGB: 11 floats.
  w.floats({0.8f, 0.7f, 0.6f, 1.0f, 0.1f, 0.1f, 0.1f, 5.0f, 0.4f, 0.35f, 0.3f});
  // Bit 1 is the double-sided flag that the read test checks.
  w.put(uint8_t{1});
  // Edge colour RGBA and edge size.
  w.floats({0, 0, 0, 1, 1});
  at.material_texture = w.put(int8_t{0});
  // Sphere texture -1 means none; then come sphere mode, a shared-toon flag of 1 and a one-byte
  // toon index.
  w.put(int8_t{-1});
  w.put(uint8_t{0});
  w.put(uint8_t{1});
  w.put(uint8_t{0});
  w.text("");
  // Must equal the 3 face indices. 6 is refused as more than the faces, and 4 as not a multiple of
  // 3.
  at.material_index_count = w.put(int32_t{3});
  // Writing 1 leaves the second bone's bytes where morph data is expected; that row accepts any
  // error message.
  at.bone_count = w.put(int32_t{2});
  w.text("root");
  w.text("root");
  w.floats({0, 0, 0});
  // The root bone has no parent; writing 0 makes it its own parent.
  at.bone_parent = w.put(int8_t{-1});
  w.put(int32_t{0});
  w.put(uint16_t{0x001E});
  w.floats({0, 1, 0});
  w.text("ik");
  w.text("ik");
  w.floats({0, 1, 0});
  w.put(int8_t{0});
  w.put(int32_t{0});
  // With the tail-is-bone flag set, the tail is a bone index (next line) rather than three floats,
  // and the IK flag adds the IK block.
  w.put(static_cast<uint16_t>(pmx_bone_ik | pmx_bone_tail_is_bone));
  w.put(int8_t{-1});
  w.put(int8_t{0});  // IK target
  // The IK block is loop count, limit angle, link count, then for each link a bone, a limited flag
  // and, when limited, lower and upper angle vectors.
  w.put(int32_t{10});
  w.put(0.5f);
  w.put(int32_t{1});
  w.put(int8_t{0});
  w.put(uint8_t{1});
  w.floats({-1, 0, 0, 0, 0, 0});
  at.morph_count = w.put(int32_t{1});
  w.text("m");
  w.text("m");
  // Panel byte, then morph type 1, then one offset: vertex 2 moved by (0, 0.1, 0).
  w.put(uint8_t{1});
  w.put(uint8_t{1});  // vertex morph
  w.put(int32_t{1});
  w.put(uint16_t{2});
  w.floats({0, 0.1f, 0});
  w.put(int32_t{1});  // display frames
  w.text("Root");
  w.text("Root");
  // A special-frame flag and one element, of type 0 and index 0.
  w.put(uint8_t{1});
  w.put(int32_t{1});
  w.put(uint8_t{0});
  w.put(int8_t{0});
  // Zero rigid bodies and zero joints close the file; any byte after them is refused.
  w.put(int32_t{0});  // rigid bodies
  w.put(int32_t{0});  // joints
  at.end = w.b.size();
  return w.b;
}

template <typename T>
void poke(std::vector<uint8_t>& b, size_t at, T v) {
  std::memcpy(&b[at], &v, sizeof v);
}

TEST(Pmx, ReadsTheGeneratedRunner) {
  pmx_model m;
  std::string err;
  ASSERT_TRUE(load_pmx_file(runner_path, m, &err)) << err;
  EXPECT_EQ(m.name, "ランナー");
  EXPECT_EQ(m.vertices.size(), 494u);
  EXPECT_EQ(m.indices.size(), 648u * 3);
  ASSERT_EQ(m.materials.size(), 4u);
  ASSERT_EQ(m.bones.size(), 17u);
  ASSERT_EQ(m.textures, std::vector<std::string>{"runner.bmp"});
  EXPECT_EQ(m.materials[0].texture, 0);  // skin and hair
  EXPECT_EQ(m.materials[1].name, "シャツ");
  EXPECT_EQ(m.materials[2].name, "パンツ");
  EXPECT_EQ(m.materials[1].texture, -1);
  uint32_t drawn = 0;
  // Every index belongs to exactly one material, so the materials' counts must add up to the whole
  // index list.
  for (const pmx_material& mat : m.materials) drawn += mat.index_count;
  EXPECT_EQ(drawn, m.indices.size());
  EXPECT_EQ(m.bones[0].name, "センター");
  EXPECT_EQ(m.bones[0].parent, -1);
  EXPECT_EQ(m.bones[3].name, "頭");
  // About 20 units tall, feet at the origin, within a runner's width.
  glm::vec3 lo(1e9f), hi(-1e9f);
  // lo and hi start far outside any real coordinate, so the first vertex replaces both.
  for (const pmx_vertex& v : m.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  EXPECT_NEAR(lo.y, 0.0f, 0.2f);
  EXPECT_NEAR(hi.y, 20.0f, 0.5f);
  EXPECT_LT(hi.x - lo.x, 7.0f);
}

TEST(Pmx, ReadsEveryPartOfASmallFile) {
  layout at;
  std::vector<uint8_t> file = small_pmx(at);
  pmx_model m;
  std::string err;
  ASSERT_TRUE(read_pmx(file.data(), file.size(), m, &err)) << err;
  EXPECT_EQ(m.name, "box");
  ASSERT_EQ(m.vertices.size(), 3u);
  EXPECT_EQ(m.vertices[1].bone[1], 1);
  EXPECT_FLOAT_EQ(m.vertices[1].weight[0], 0.25f);
  EXPECT_FLOAT_EQ(m.vertices[1].weight[1], 0.75f);
  EXPECT_FLOAT_EQ(m.vertices[2].weight[0], 0.5f);  // spherical blend kept as two bones
  EXPECT_EQ(m.indices, (std::vector<uint32_t>{0, 2, 1}));
  EXPECT_EQ(m.textures[0], "tex\\skin.png");
  EXPECT_FLOAT_EQ(m.materials[0].diffuse.r, 0.8f);
  EXPECT_FLOAT_EQ(m.materials[0].ambient.g, 0.35f);
  EXPECT_EQ(m.materials[0].flags & pmx_material_double_sided, 1);
  EXPECT_EQ(m.bones[1].parent, 0);
  EXPECT_EQ(m.bones[1].ik_target, 0);
  ASSERT_EQ(m.bones[1].ik_links.size(), 1u);
  EXPECT_TRUE(m.bones[1].ik_links[0].limited);
}

TEST(Pmx, RefusesEveryTruncation) {
  layout at;
  std::vector<uint8_t> file = small_pmx(at);
  // Every proper prefix, from the empty buffer up to one byte short, must be refused with a
  // message.
  for (size_t len = 0; len < file.size(); ++len) {
    std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<long>(len));  // exact size: ASan sees overreads
    pmx_model m;
    std::string err;
    EXPECT_FALSE(read_pmx(cut.data(), cut.size(), m, &err)) << "length " << len;
    EXPECT_FALSE(err.empty());
  }
  // The generated runner cut inside each of its sections.
  auto whole = read_whole_file(runner_path, 1 << 20);
  ASSERT_TRUE(whole);
  // Cuts from early in the header to the last byte; each error must say where the file ended.
  for (size_t len : {size_t{16}, size_t{100}, size_t{5000}, size_t{20000}, whole->size() - 30, whole->size() - 1}) {
    std::vector<uint8_t> cut(whole->begin(), whole->begin() + static_cast<long>(len));
    pmx_model m;
    std::string err;
    EXPECT_FALSE(read_pmx(cut.data(), cut.size(), m, &err)) << "length " << len;
    EXPECT_NE(err.find("file ends"), std::string::npos) << err;
  }
}

TEST(Pmx, RefusesDamagedFiles) {
  layout at;
  const std::vector<uint8_t> good = small_pmx(at);
  struct damage {
    const char* what;
    size_t offset;
    std::vector<uint8_t> value;  // bytes written at the offset
    const char* message;
  };
  auto i32 = [](int32_t v) {
    std::vector<uint8_t> b(4);
    std::memcpy(b.data(), &v, 4);
    return b;
  };
  auto f32 = [](float v) {
    std::vector<uint8_t> b(4);
    std::memcpy(b.data(), &v, 4);
    return b;
  };
  // Each row writes its bytes at a recorded offset of a fresh copy and expects the message to
  // contain its text; an empty text matches any error.
  const damage table[] = {
      {"magic", 0, {'X'}, "not a PMX"},
      {"version", at.version, f32(3.0f), "unsupported PMX version"},
      {"encoding", at.encoding, {2}, "encoding"},
      {"index size", at.vertex_index_size, {3}, "index size"},
      {"negative text length", at.name_length, i32(-2), "negative text length"},
      {"huge text length", at.name_length, i32(1 << 30), "ends inside"},
      {"negative vertex count", at.vertex_count, i32(-1), "negative count"},
      {"huge vertex count", at.vertex_count, i32(0x7FFFFFFF), "ends before"},
      {"vertex weight type", at.vertex_kind, {9}, "weight type"},
      {"vertex bone", at.vertex_bone, {5}, "out of range"},
      {"face count not in threes", at.face_count, i32(2), "multiple of 3"},
      {"face vertex", at.face_index, {7, 0}, "out of range"},
      {"material texture", at.material_texture, {4}, "out of range"},
      {"material faces", at.material_index_count, i32(6), "materials draw"},
      {"material faces not in threes", at.material_index_count, i32(4), "index count"},
      {"bone count short of the bones", at.bone_count, i32(1), ""},
      {"bone parent is itself", at.bone_parent, {0}, "own ancestor"},
      {"huge morph count", at.morph_count, i32(1 << 28), "ends before"},
  };
  for (const damage& d : table) {
    std::vector<uint8_t> bad = good;
    // Keeps the write inside the buffer when an offset is near the end.
    ASSERT_LE(d.offset + d.value.size(), bad.size()) << d.what;
    std::memcpy(&bad[d.offset], d.value.data(), d.value.size());
    pmx_model m;
    std::string err;
    EXPECT_FALSE(read_pmx(bad.data(), bad.size(), m, &err)) << d.what;
    EXPECT_NE(err.find(d.message), std::string::npos) << d.what << ": " << err;
  }
  // One extra byte after the last section must be refused.
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  pmx_model m;
  std::string err;
  EXPECT_FALSE(read_pmx(longer.data(), longer.size(), m, &err));
  EXPECT_NE(err.find("after the end"), std::string::npos) << err;
}

TEST(Pmx, MissingFileIsAnError) {
  pmx_model m;
  std::string err;
  EXPECT_FALSE(load_pmx_file("/nonexistent/model.pmx", m, &err));
  // The error names the file that could not be opened.
  EXPECT_NE(err.find("model.pmx"), std::string::npos);
}

}  // namespace
