/*
 * Reads a PMX model from bytes in memory, keeping vertices, faces, textures, materials and bones
 * and walking past the other sections. pmx_parser reads the sections in file order through one
 * byte_reader: the header fills a pmx_layout whose text encoding and index sizes shape every later
 * read, and each section records its element count so that later indices can be range-checked
 * against it. After the last section, leftover bytes are refused, and check() runs the tests that
 * need several sections at once. read_pmx runs the parser inside parse_bytes, and load_pmx_file
 * loads a file and hands its bytes to read_pmx.
 */
#include "platform/pmx.h"

#include <cmath>
#include <cstring>

#include "core/cp932.h"
#include "platform/byte_reader.h"

namespace {

// Header values that shape the rest of the file.
struct pmx_layout {
  uint8_t encoding = 0;  // 0 UTF-16LE, 1 UTF-8
  // Number of additional UV sets (0 to 4); each adds 16 bytes to every vertex, which are skipped.
  uint8_t extra_uv = 0;
  // Index sizes in bytes, each 1, 2 or 4 once the header is read; the defaults are overwritten by
  // header().
  uint8_t vertex_index = 2, texture_index = 1, material_index = 1, bone_index = 1,
          morph_index = 1, rigid_index = 1;
};

// Joins a high surrogate and the low surrogate after it into one code point, e.g. D83D DE00 gives
// 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; an unpaired surrogate becomes U+FFFD and an odd
// trailing byte is dropped.
std::string utf16le_to_utf8(const uint8_t* p, size_t bytes) {
  std::string out;
  out.reserve(bytes);
  for (size_t i = 0; i + 1 < bytes; i += 2) {
    uint32_t u = p[i] | (p[i + 1] << 8);
    // i + 3 < bytes keeps the low unit inside the buffer; a high surrogate in the last unit falls
    // through to U+FFFD.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes) {
      uint32_t lo = p[i + 2] | (p[i + 3] << 8);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        utf8_append(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
        // Together with the loop's own step of 2, this moves past both units of the pair.
        i += 2;
        continue;
      }
    }
    if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;
    utf8_append(out, u);
  }
  return out;
}

// Walks one PMX file section by section, filling a pmx_model and refusing any malformed value
// through the byte_reader.
class pmx_parser {
 public:
  explicit pmx_parser(byte_reader& in) : in_(in) {}

  // The order is the file's and is required: vertex, texture and bone counts must be known before
  // the sections that index them. Only version 2.1 has soft bodies.
  void parse(pmx_model& m) {
    header(m);
    vertices(m);
    faces(m);
    textures(m);
    materials(m);
    bones(m);
    morphs();
    display_frames();
    rigid_bodies();
    joints();
    if (m.version > 2.0f) soft_bodies();
    if (!in_.at_end())
      in_.fail(std::to_string(in_.left()) + " unexpected bytes after the end of the model");
    check(m);
  }

 private:
  byte_reader& in_;
  pmx_layout lay_;
  // Set as each section is read, so that ref() and vertex_index() can check the indices of later
  // sections.
  size_t vertex_count_ = 0, texture_count_ = 0, material_count_ = 0, bone_count_ = 0,
         morph_count_ = 0, rigid_count_ = 0;

  // A byte length as i32, then that many bytes. The length is checked with need() before take(),
  // and UTF-16 text must have an even length.
  std::string text(const char* what) {
    int32_t n = in_.i32(what);
    if (n < 0) in_.fail(std::string("negative text length in ") + what);
    in_.need(static_cast<size_t>(n), what);
    if (lay_.encoding == 0 && n % 2 != 0) in_.fail(std::string("odd UTF-16 text length in ") + what);
    const uint8_t* p = in_.take(static_cast<size_t>(n), what);
    if (lay_.encoding == 0) return utf16le_to_utf8(p, static_cast<size_t>(n));
    return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
  }
  void skip_text(const char* what) { text(what); }

  // A signed index of the given size; -1 (or any negative value) means none.
  int32_t index(uint8_t size, const char* what) {
    switch (size) {
      // The small sizes are sign-extended, so a byte 0xFF or a 16-bit 0xFFFF both read as -1,
      // meaning none.
      case 1: return static_cast<int8_t>(in_.u8(what));
      case 2: return static_cast<int16_t>(in_.u16(what));
      default: return in_.i32(what);
    }
  }
  // An index that must be -1 or name one of `count` elements.
  int32_t ref(uint8_t size, size_t count, const char* what) {
    // With count 5, an index of -1 or 0..4 passes, while 5 or -2 is refused.
    int32_t i = index(size, what);
    if (i < -1 || (i >= 0 && static_cast<size_t>(i) >= count))
      in_.fail(std::string(what) + " index " + std::to_string(i) + " out of range");
    return i;
  }
  int32_t bone_ref(const char* what) { return ref(lay_.bone_index, bone_count_, what); }
  // Unlike index(), 1- and 2-byte vertex indices are unsigned, so 0xFF is vertex 255. Only the
  // 4-byte form can be negative, and that is refused.
  uint32_t vertex_index(const char* what) {
    uint32_t v;
    switch (lay_.vertex_index) {
      case 1: v = in_.u8(what); break;
      case 2: v = in_.u16(what); break;
      default: {
        int32_t s = in_.i32(what);
        if (s < 0) in_.fail(std::string("negative ") + what);
        v = static_cast<uint32_t>(s);
      }
    }
    if (v >= vertex_count_) in_.fail(std::string(what) + " " + std::to_string(v) + " out of range");
    return v;
  }

  static bool valid_index_size(uint8_t s) { return s == 1 || s == 2 || s == 4; }

  void header(pmx_model& m) {
    const uint8_t* magic = in_.take(4, "header");
    if (std::memcmp(magic, "PMX ", 4) != 0) in_.fail("not a PMX file");
    m.version = in_.f32("header");
    // The version is a float, so 2.1 is matched within 1e-4 instead of exactly.
    if (!(m.version == 2.0f || std::fabs(m.version - 2.1f) < 1e-4f))
      in_.fail("unsupported PMX version " + std::to_string(m.version));
    // At least 8 settings must be present; any beyond the eighth are taken and ignored.
    uint8_t n = in_.u8("header");
    if (n < 8) in_.fail("header has too few settings");
    const uint8_t* g = in_.take(n, "header");
    lay_.encoding = g[0];
    lay_.extra_uv = g[1];
    lay_.vertex_index = g[2];
    lay_.texture_index = g[3];
    lay_.material_index = g[4];
    lay_.bone_index = g[5];
    lay_.morph_index = g[6];
    lay_.rigid_index = g[7];
    if (lay_.encoding > 1) in_.fail("unknown text encoding " + std::to_string(lay_.encoding));
    if (lay_.extra_uv > 4) in_.fail("too many additional UV sets");
    for (int i = 2; i < 8; ++i)
      if (!valid_index_size(g[i])) in_.fail("bad index size " + std::to_string(g[i]));
    // Only the first of the two names is kept; the second name and both comments are read and
    // dropped.
    m.name = text("model name");
    skip_text("model name");
    skip_text("comment");
    skip_text("comment");
  }

  void vertices(pmx_model& m) {
    // We check bone indices once the bone count is known: keep the raw values for now.
    size_t n = in_.count(in_.i32("vertex count"), 8 * 4 + 1 + 4 + 4 * lay_.extra_uv, "vertices");
    vertex_count_ = n;
    m.vertices.resize(n);
    for (pmx_vertex& v : m.vertices) {
      v.position = in_.vec3("vertex");
      v.normal = in_.vec3("vertex");
      v.uv = in_.vec2("vertex");
      in_.skip(16u * lay_.extra_uv, "vertex");
      uint8_t kind = in_.u8("vertex");
      // Bone indices are read raw here because the bone count is not yet known; check() validates
      // them later.
      auto b = [&] { return index(lay_.bone_index, "vertex bone"); };
      switch (kind) {
        case 0:  // one bone
          v.bone[0] = b();
          v.weight[0] = 1.0f;
          break;
        case 1:  // two bones
        // After two bones and a weight, the spherical blend carries three 12-byte vectors, skipped
        // here.
        case 3: {  // spherical blend of two bones, kept as a two-bone blend
          v.bone[0] = b();
          v.bone[1] = b();
          float w = in_.f32("vertex");
          v.weight[0] = w;
          // One weight w gives the pair w and 1 - w, e.g. 0.3 gives 0.3 and 0.7.
          v.weight[1] = 1.0f - w;
          if (kind == 3) in_.skip(36, "vertex");
          break;
        }
        case 2:  // four bones
        case 4:  // dual-quaternion four bones (2.1), kept as a linear blend
          for (int i = 0; i < 4; ++i) v.bone[i] = b();
          for (int i = 0; i < 4; ++i) v.weight[i] = in_.f32("vertex");
          break;
        default: in_.fail("unknown vertex weight type " + std::to_string(kind));
      }
      in_.f32("vertex");  // outline scale
    }
  }

  void faces(pmx_model& m) {
    size_t n = in_.count(in_.i32("face index count"), lay_.vertex_index, "face indices");
    // Indices come in triangles, so a count such as 10 is refused.
    if (n % 3 != 0) in_.fail("face index count is not a multiple of 3");
    m.indices.resize(n);
    for (uint32_t& i : m.indices) i = vertex_index("face vertex");
  }

  void textures(pmx_model& m) {
    size_t n = in_.count(in_.i32("texture count"), 4, "textures");
    texture_count_ = n;
    m.textures.resize(n);
    for (std::string& t : m.textures) t = text("texture path");
  }

  void materials(pmx_model& m) {
    size_t n = in_.count(in_.i32("material count"), 8 + 4 * 16 + 1 + 2 + 4, "materials");
    material_count_ = n;
    m.materials.resize(n);
    for (pmx_material& mat : m.materials) {
      mat.name = text("material name");
      skip_text("material name");
      mat.diffuse = in_.vec4("material");
      mat.specular = in_.vec3("material");
      mat.specular_power = in_.f32("material");
      mat.ambient = in_.vec3("material");
      mat.flags = in_.u8("material");
      in_.vec4("material");  // outline colour
      in_.f32("material");   // outline size
      // The sphere texture is range-checked like the main texture but not kept.
      mat.texture = ref(lay_.texture_index, texture_count_, "material texture");
      ref(lay_.texture_index, texture_count_, "material sphere texture");
      in_.u8("material");  // sphere mode
      // 0 means a texture index follows, 1 means a single byte naming a shared toon; any other
      // value is refused.
      uint8_t shared_toon = in_.u8("material");
      if (shared_toon == 0) ref(lay_.texture_index, texture_count_, "material toon texture");
      else if (shared_toon == 1) in_.u8("material");
      else in_.fail("bad toon setting in material");
      skip_text("material memo");
      int32_t c = in_.i32("material face count");
      // The counts must also add up to the total number of face indices, which check() tests once
      // all materials are read.
      if (c < 0 || c % 3 != 0) in_.fail("bad material index count " + std::to_string(c));
      mat.index_count = static_cast<uint32_t>(c);
    }
  }

  void bones(pmx_model& m) {
    size_t n = in_.count(in_.i32("bone count"), 8 + 12 + 4 + 4 + 2 + 12, "bones");
    bone_count_ = n;
    m.bones.resize(n);
    for (pmx_bone& b : m.bones) {
      b.name = text("bone name");
      skip_text("bone name");
      b.position = in_.vec3("bone");
      // bone_count_ is set before the loop, so a parent may be any bone, even one later in the
      // file; check() refuses loops.
      b.parent = bone_ref("bone parent");
      b.layer = in_.i32("bone");
      b.flags = in_.u16("bone");
      // The tail is either a bone index or a 12-byte offset, depending on the flag.
      if (b.flags & pmx_bone_tail_is_bone) bone_ref("bone tail");
      else in_.vec3("bone");
      if (b.flags & (pmx_bone_inherit_rotation | pmx_bone_inherit_translation)) {
        b.inherit_parent = bone_ref("bone inherit parent");
        b.inherit_weight = in_.f32("bone");
      }
      if (b.flags & pmx_bone_fixed_axis) in_.vec3("bone");
      if (b.flags & pmx_bone_local_axes) {
        in_.vec3("bone");
        in_.vec3("bone");
      }
      if (b.flags & pmx_bone_external_parent) in_.i32("bone");
      if (b.flags & pmx_bone_ik) {
        b.ik_target = bone_ref("IK target");
        b.ik_loops = in_.i32("IK");
        b.ik_limit = in_.f32("IK");
        // Each link takes at least a bone index and the limit byte.
        size_t links = in_.count(in_.i32("IK link count"), lay_.bone_index + 1u, "IK links");
        b.ik_links.resize(links);
        for (pmx_ik_link& l : b.ik_links) {
          l.bone = bone_ref("IK link");
          if (l.bone < 0) in_.fail("IK link without a bone");
          uint8_t limited = in_.u8("IK link");
          l.limited = limited != 0;
          if (l.limited) {
            l.lower = in_.vec3("IK link");
            l.upper = in_.vec3("IK link");
          }
        }
        // A target of -1 is accepted only for an IK bone with no links.
        if (b.ik_target < 0 && !b.ik_links.empty()) in_.fail("IK bone without a target");
      }
    }
  }

  // Morph offsets are skipped by their fixed size per kind. The indices inside them are read but
  // not range-checked.
  void morphs() {
    size_t n = in_.count(in_.i32("morph count"), 8 + 2 + 4, "morphs");
    morph_count_ = n;
    for (size_t i = 0; i < n; ++i) {
      skip_text("morph name");
      skip_text("morph name");
      in_.u8("morph");  // panel
      uint8_t kind = in_.u8("morph");
      size_t c = in_.count(in_.i32("morph offset count"), 1, "morph offsets");
      for (size_t k = 0; k < c; ++k) {
        switch (kind) {
          case 0:  // group
          case 9:  // flip (2.1)
            index(lay_.morph_index, "morph");
            in_.f32("morph");
            break;
          case 1:  // vertex
            in_.skip(lay_.vertex_index, "morph");
            in_.skip(12, "morph");
            break;
          case 2:  // bone
            index(lay_.bone_index, "morph");
            in_.skip(28, "morph");
            break;
          case 3: case 4: case 5: case 6: case 7:  // UV sets
            in_.skip(lay_.vertex_index, "morph");
            in_.skip(16, "morph");
            break;
          case 8:  // material
            index(lay_.material_index, "morph");
            // A material offset is 113 bytes after its index: 1 + 16 + 12 + 4 + 12 + 16 + 4 + 48.
            in_.skip(1 + 16 + 12 + 4 + 12 + 16 + 4 + 16 * 3, "morph");
            break;
          case 10:  // impulse (2.1)
            index(lay_.rigid_index, "morph");
            in_.skip(1 + 24, "morph");
            break;
          default: in_.fail("unknown morph type " + std::to_string(kind));
        }
      }
    }
  }

  void display_frames() {
    size_t n = in_.count(in_.i32("display frame count"), 8 + 1 + 4, "display frames");
    for (size_t i = 0; i < n; ++i) {
      skip_text("display frame name");
      skip_text("display frame name");
      in_.u8("display frame");
      size_t c = in_.count(in_.i32("display frame element count"), 2, "display frame elements");
      for (size_t k = 0; k < c; ++k) {
        uint8_t kind = in_.u8("display frame");
        // Each element is a kind byte, then a bone index for 0 or a morph index for 1.
        if (kind == 0) index(lay_.bone_index, "display frame");
        else if (kind == 1) index(lay_.morph_index, "display frame");
        else in_.fail("unknown display frame element");
      }
    }
  }

  void rigid_bodies() {
    // After the two names and the bone index come 61 bytes of fixed fields, giving a floor of 70
    // bytes per body.
    size_t n = in_.count(in_.i32("rigid body count"), 8 + 1 + 1 + 2 + 1 + 36 + 20 + 1, "rigid bodies");
    rigid_count_ = n;
    for (size_t i = 0; i < n; ++i) {
      skip_text("rigid body name");
      skip_text("rigid body name");
      index(lay_.bone_index, "rigid body");
      in_.skip(1 + 2 + 1 + 36 + 20 + 1, "rigid body");
    }
  }

  void joints() {
    size_t n = in_.count(in_.i32("joint count"), 8 + 1 + 2 + 96, "joints");
    for (size_t i = 0; i < n; ++i) {
      skip_text("joint name");
      skip_text("joint name");
      in_.u8("joint");
      index(lay_.rigid_index, "joint");
      index(lay_.rigid_index, "joint");
      in_.skip(96, "joint");
    }
  }

  // Only read for version 2.1 files (see parse()).
  void soft_bodies() {
    size_t n = in_.count(in_.i32("soft body count"), 8 + 1 + 1 + 1 + 2 + 1 + 4 + 4 + 8 + 4 +
                                                         48 + 24 + 16 + 12 + 8, "soft bodies");
    for (size_t i = 0; i < n; ++i) {
      skip_text("soft body name");
      skip_text("soft body name");
      in_.u8("soft body");  // shape
      index(lay_.material_index, "soft body");
      in_.skip(1 + 2 + 1, "soft body");  // group, mask, flags
      in_.skip(4 + 4 + 4 + 4 + 4, "soft body");  // link distance, clusters, mass, margin, model
      in_.skip(48 + 24 + 16 + 12, "soft body");  // settings
      size_t anchors = in_.count(in_.i32("soft body anchor count"), 1, "soft body anchors");
      for (size_t k = 0; k < anchors; ++k) {
        index(lay_.rigid_index, "soft body anchor");
        in_.skip(lay_.vertex_index, "soft body anchor");
        in_.u8("soft body anchor");
      }
      size_t pins = in_.count(in_.i32("soft body pin count"), lay_.vertex_index, "soft body pins");
      // The pin count was bounded with the vertex index size, so this skip covers exactly pins
      // indices.
      in_.skip(pins * lay_.vertex_index, "soft body pins");
    }
  }

  // Cross-section checks once every count is known.
  void check(pmx_model& m) {
    // Materials draw consecutive runs of the index list, so their counts must sum to its size,
    // e.g. 300 + 600 for 900 indices. uint64_t keeps the sum from wrapping.
    uint64_t drawn = 0;
    for (const pmx_material& mat : m.materials) drawn += mat.index_count;
    if (drawn != m.indices.size())
      throw byte_reader::failure("materials draw " + std::to_string(drawn) + " indices but the model has " +
                                 std::to_string(m.indices.size()));
    for (pmx_vertex& v : m.vertices) {
      float sum = 0.0f;
      for (int i = 0; i < 4; ++i) {
        // A slot with weight 0 and bone -1 is turned into bone 0 so that it passes; a negative
        // bone with a non-zero weight is still refused.
        if (v.weight[i] == 0.0f && v.bone[i] < 0) v.bone[i] = 0;  // unused slot
        if (v.bone[i] < 0 || static_cast<size_t>(v.bone[i]) >= bone_count_)
          throw byte_reader::failure("vertex bone index " + std::to_string(v.bone[i]) + " out of range");
        // !(w >= 0) catches both negative weights and NaN.
        if (!(v.weight[i] >= 0.0f)) v.weight[i] = 0.0f;
        sum += v.weight[i];
      }
      // Weights are scaled to sum to 1, e.g. 2, 1, 1, 0 become 0.5, 0.25, 0.25, 0. When all
      // weights are 0, bone[0] takes the full weight.
      if (sum > 0.0f)
        for (float& w : v.weight) w /= sum;
      else
        v.weight[0] = 1.0f;
    }
    // A bone's parents must end: a loop in the tree is refused.
    std::vector<uint8_t> state(m.bones.size(), 0);  // 0 not seen, 1 on the current path, 2 done
    for (size_t i = 0; i < m.bones.size(); ++i) {
      int32_t b = static_cast<int32_t>(i);
      // Parents were range-checked by bone_ref, so the walk stays in bounds; it climbs until the
      // root (-1) or a bone already seen.
      while (b >= 0 && state[static_cast<size_t>(b)] == 0) {
        state[static_cast<size_t>(b)] = 1;
        b = m.bones[static_cast<size_t>(b)].parent;
      }
      // Stopping on a bone of the current path means the path returned to itself. With bones 0 and
      // 1 each the parent of the other, the walk from 0 marks 0 and 1, reaches 0 again and reports
      // it.
      if (b >= 0 && state[static_cast<size_t>(b)] == 1)
        throw byte_reader::failure("bone " + std::to_string(b) + " is its own ancestor");
      // Marking the path as done lets later walks stop at once, so each bone is visited a bounded
      // number of times.
      for (b = static_cast<int32_t>(i); b >= 0 && state[static_cast<size_t>(b)] == 1;
           b = m.bones[static_cast<size_t>(b)].parent)
        state[static_cast<size_t>(b)] = 2;
    }
  }
};

}  // namespace

bool read_pmx(const uint8_t* data, size_t size, pmx_model& out, std::string* error) {
  return parse_bytes(
      data, size, pmx_max_file_bytes,
      [&](byte_reader& in) {
        // The model is reset first so that nothing from an earlier parse is kept; on failure out
        // may hold part of this one.
        out = pmx_model{};
        pmx_parser(in).parse(out);
      },
      error);
}

bool load_pmx_file(const std::string& path, pmx_model& out, std::string* error) {
  // The file is loaded under the same size limit and its bytes are parsed by read_pmx.
  return load_bytes_file(
      path, pmx_max_file_bytes,
      [&](const uint8_t* data, size_t size, std::string* why) { return read_pmx(data, size, out, why); }, error);
}
