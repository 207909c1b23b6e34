/*
 * Serializes in-memory models, motions and RGB pictures into the byte images of PMX 2.0, VMD and
 * 24-bit BMP files. Every writer appends fields through one byte_writer and returns its buffer, so
 * the output depends only on the input. Sections follow the order each format fixes, and each
 * count is written before its records. write_pmx and write_vmd throw std::runtime_error through
 * check when the input exceeds what their fixed field widths can hold.
 */
#include "mmd_writer.h"

#include <cstring>
#include <stdexcept>

#include "core/cp932.h"

namespace {

// Append-only buffer: put copies each value's in-memory bytes, so multi-byte fields come out in
// host byte order.
struct byte_writer {
  std::vector<uint8_t> out;
  template <typename T>
  void put(T v) {
    uint8_t b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    out.insert(out.end(), b, b + sizeof v);
  }
  void bytes(const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  }
  void vec(const float* v, int n) {
    for (int i = 0; i < n; ++i) put(v[i]);
  }
  void vec2(const glm::vec2& v) { vec(&v.x, 2); }
  void vec3(const glm::vec3& v) { vec(&v.x, 3); }
  void vec4(const glm::vec4& v) { vec(&v.x, 4); }
  // PMX text: byte length, then UTF-16LE.
  void text(const std::string& utf8) {
    std::vector<uint8_t> u16;
    size_t i = 0;
    while (i < utf8.size()) {
      uint32_t cp = utf8_next(utf8, i);
      auto unit = [&](uint32_t u) {
        u16.push_back(static_cast<uint8_t>(u & 0xFF));
        u16.push_back(static_cast<uint8_t>(u >> 8));
      };
      // Code points above 0xFFFF become a surrogate pair: U+1F600 minus 0x10000 is 0xF600, giving
      // the units 0xD83D and 0xDE00, four bytes in all.
      if (cp >= 0x10000) {
        cp -= 0x10000;
        unit(0xD800 + (cp >> 10));
        unit(0xDC00 + (cp & 0x3FF));
      } else {
        unit(cp);
      }
    }
    // The prefix counts bytes, not characters, so an empty string writes just a zero length.
    put(static_cast<int32_t>(u16.size()));
    bytes(u16.data(), u16.size());
  }
  // A fixed cp932 field, NUL padded.
  void fixed(const std::string& cp932, size_t n) {
    // Longer text is cut at n bytes and shorter text is NUL padded: "abc" in a 15-byte field gives
    // 3 bytes and 12 NULs.
    std::string s = cp932.substr(0, n);
    s.resize(n, '\0');
    bytes(s.data(), n);
  }
  // Indices are one signed byte, so -1 marks none, and the 127 limits in write_pmx keep every
  // valid index representable.
  void index(int v) { put(static_cast<int8_t>(v)); }
};

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

}  // namespace

std::vector<uint8_t> write_pmx(const pmx_model& m, const pmx_write_extras& extras) {
  // These limits match the field widths: vertex indices are written as uint16 and the other
  // references as int8.
  check(m.vertices.size() <= 65535, "too many vertices");
  check(m.textures.size() <= 127 && m.materials.size() <= 127 && m.bones.size() <= 127, "too many parts");
  byte_writer w;
  w.bytes("PMX ", 4);
  w.put(2.0f);
  w.put(uint8_t{8});
  const uint8_t globals[8] = {0, 0, 2, 1, 1, 1, 1, 1};
  w.bytes(globals, 8);
  w.text(m.name);
  w.text(m.name);
  w.text(extras.comment);
  w.text(extras.comment);

  w.put(static_cast<int32_t>(m.vertices.size()));
  for (const pmx_vertex& v : m.vertices) {
    w.vec3(v.position);
    w.vec3(v.normal);
    w.vec2(v.uv);
    // used is one past the last positive weight. Weights {0.7, 0.3, 0, 0} give 2 and a two-bone
    // record holding only the first weight. {0, 0, 0.5, 0} give 3 and a four-bone record. All-zero
    // weights fall back to the single bone in bone[0].
    int used = 0;
    for (int i = 0; i < 4; ++i)
      if (v.weight[i] > 0.0f) used = i + 1;
    if (used <= 1) {
      w.put(uint8_t{0});
      w.index(v.bone[0]);
    } else if (used == 2) {
      w.put(uint8_t{1});
      w.index(v.bone[0]);
      w.index(v.bone[1]);
      w.put(v.weight[0]);
    } else {
      w.put(uint8_t{2});
      for (int i = 0; i < 4; ++i) w.index(v.bone[i]);
      for (int i = 0; i < 4; ++i) w.put(v.weight[i]);
    }
    w.put(1.0f);  // outline scale
  }

  w.put(static_cast<int32_t>(m.indices.size()));
  for (uint32_t i : m.indices) w.put(static_cast<uint16_t>(i));

  w.put(static_cast<int32_t>(m.textures.size()));
  for (const std::string& t : m.textures) w.text(t);

  w.put(static_cast<int32_t>(m.materials.size()));
  for (const pmx_material& mat : m.materials) {
    w.text(mat.name);
    w.text(mat.name);
    w.vec4(mat.diffuse);
    w.vec3(mat.specular);
    w.put(mat.specular_power);
    w.vec3(mat.ambient);
    w.put(mat.flags);
    w.vec4(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));  // outline colour
    w.put(0.0f);                                 // outline size
    w.index(mat.texture);
    w.index(-1);       // sphere texture
    w.put(uint8_t{0});  // sphere mode off
    w.put(uint8_t{1});  // shared toon
    w.put(uint8_t{0});
    w.text("");
    w.put(static_cast<int32_t>(mat.index_count));
  }

  w.put(static_cast<int32_t>(m.bones.size()));
  for (size_t i = 0; i < m.bones.size(); ++i) {
    const pmx_bone& b = m.bones[i];
    // A bone past the end of extras.bone_tail gets -1, so its tail is written as a zero offset
    // vector rather than a bone index.
    int tail = i < extras.bone_tail.size() ? extras.bone_tail[i] : -1;
    w.text(b.name);
    w.text(b.name);
    w.vec3(b.position);
    w.index(b.parent);
    w.put(b.layer);
    // The tail flag tells the reader which form follows, so it must agree with the index-or-vector
    // branch below.
    w.put(static_cast<uint16_t>(b.flags | (tail >= 0 ? pmx_bone_tail_is_bone : 0)));
    if (tail >= 0) w.index(tail);
    else w.vec3(glm::vec3(0.0f));
  }

  w.put(int32_t{0});  // morphs
  // Display frames: the two every model has (root, expressions).
  w.put(int32_t{2});
  w.text("Root");
  w.text("Root");
  w.put(uint8_t{1});
  // The root frame lists one element, a bone entry (the zero byte) pointing at bone 0; the
  // expression frame after it lists none.
  w.put(int32_t{1});
  w.put(uint8_t{0});
  w.index(0);
  w.text("表情");
  w.text("Exp");
  w.put(uint8_t{1});
  w.put(int32_t{0});
  w.put(int32_t{0});  // rigid bodies
  w.put(int32_t{0});  // joints
  return w.out;
}

std::vector<uint8_t> write_vmd(const vmd_motion& motion) {
  byte_writer w;
  w.fixed("Vocaloid Motion Data 0002", 30);
  w.fixed(motion.model_name, 20);
  // The keys are counted over all tracks first, because the total precedes every record.
  uint32_t keys = 0;
  for (const vmd_track& t : motion.tracks) keys += static_cast<uint32_t>(t.keys.size());
  w.put(keys);
  for (const vmd_track& t : motion.tracks) {
    check(t.name.size() <= 15, "bone name too long for a motion");
    for (const vmd_bone_key& k : t.keys) {
      w.fixed(t.name, 15);
      w.put(k.frame);
      w.vec3(k.position);
      w.put(k.rotation.x);
      w.put(k.rotation.y);
      w.put(k.rotation.z);
      w.put(k.rotation.w);
      // The interpolation bytes are interleaved by channel: byte 4*j+ch holds point j of channel
      // ch, so bytes 0-3 hold each channel's first value.
      uint8_t curve[64] = {};
      for (int ch = 0; ch < 4; ++ch)
        for (int j = 0; j < 4; ++j) curve[4 * j + ch] = k.curve[ch][j];
      // The rest of the block repeats the first 16 bytes shifted, as motion editors write it.
      for (int row = 1; row < 4; ++row)
        for (int i = 0; i < 16; ++i) curve[16 * row + i] = i + row < 16 ? curve[i + row] : 0;
      // Row 1 repeats bytes 1-15 of the first row at bytes 16-30, with byte 31 zero; rows 2 and 3
      // shift by two and three.
      w.bytes(curve, 64);
    }
  }
  for (int section = 0; section < 5; ++section) w.put(uint32_t{0});  // morph, camera, light, shadow, IK
  return w.out;
}

std::vector<uint8_t> write_bmp(int width, int height, const std::vector<uint8_t>& rgb) {
  check(rgb.size() == static_cast<size_t>(width) * height * 3, "picture size");
  // Rows are padded to a multiple of four bytes: width 5 needs 15 bytes, rounded up to 16, so one
  // zero byte ends each row.
  uint32_t row = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  uint32_t image = row * static_cast<uint32_t>(height);
  byte_writer w;
  w.bytes("BM", 2);
  // The 54 bytes are the 14-byte file header plus the 40-byte info header, after which the pixels
  // start.
  w.put(uint32_t{54 + image});
  w.put(uint32_t{0});
  w.put(uint32_t{54});
  w.put(uint32_t{40});
  w.put(static_cast<int32_t>(width));
  w.put(static_cast<int32_t>(height));
  w.put(uint16_t{1});
  w.put(uint16_t{24});
  w.put(uint32_t{0});
  w.put(image);
  w.put(int32_t{2835});
  w.put(int32_t{2835});
  w.put(uint32_t{0});
  w.put(uint32_t{0});
  // A positive height stores the rows bottom-up, and each pixel's bytes are reversed from RGB to
  // BGR.
  for (int y = height - 1; y >= 0; --y) {  // bottom row first
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      const uint8_t bgr[3] = {p[2], p[1], p[0]};
      w.bytes(bgr, 3);
    }
    for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < row; ++pad) w.put(uint8_t{0});
  }
  return w.out;
}
