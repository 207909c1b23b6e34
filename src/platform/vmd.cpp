/*
 * Parses VMD motion bytes into one track of keys per bone, and samples a track at a fractional
 * frame. read_vmd resets the output and hands a byte_reader to parse. parse checks the header and
 * groups bone keys by name into tracks. It then sorts each track and keeps one key per frame, and
 * walks the later sections only to check their lengths. vmd_sample finds the keys on either side
 * of a frame and blends each channel through vmd_curve, which solves that key's Bezier curve.
 */
#include "platform/vmd.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "core/cp932.h"
#include "platform/byte_reader.h"

namespace {

// Minimum size of one bone key on disk (name, frame, position, rotation, curve bytes: 111 bytes),
// used to check the key count against the bytes left.
constexpr size_t bone_key_bytes = 15 + 4 + 12 + 16 + 64;

// Stops at the first zero byte, or keeps all n bytes when there is none, so a full 15-byte name
// has no terminator.
std::string fixed_name(const uint8_t* p, size_t n) {
  size_t len = 0;
  while (len < n && p[len] != 0) ++len;
  return std::string(reinterpret_cast<const char*>(p), len);
}

// The sections after the bone keys may be missing from the end of a file (older files stop
// early), but a section that starts must be whole.
bool optional_count(byte_reader& in, const char* what, size_t min_element_bytes, size_t& n) {
  // A file that ends exactly before this section is accepted: false makes parse return without an
  // error.
  if (in.at_end()) return false;
  n = in.count(in.u32(what), min_element_bytes, what);
  return true;
}

void parse(byte_reader& in, vmd_motion& m) {
  const uint8_t* magic = in.take(30, "header");
  size_t name_bytes;
  // The first 25 of the 30 header bytes choose the length of the model name that follows: 20 or 10
  // bytes.
  if (std::memcmp(magic, "Vocaloid Motion Data 0002", 25) == 0) name_bytes = 20;
  else if (std::memcmp(magic, "Vocaloid Motion Data file", 25) == 0) name_bytes = 10;
  else in.fail("not a VMD motion file");
  m.model_name = fixed_name(in.take(name_bytes, "header"), name_bytes);

  size_t n = in.count(in.u32("bone key count"), bone_key_bytes, "bone keys");
  std::unordered_map<std::string, size_t> by_name;
  for (size_t i = 0; i < n; ++i) {
    std::string name = fixed_name(in.take(15, "bone key"), 15);
    vmd_bone_key k;
    k.frame = in.u32("bone key");
    k.position = in.vec3("bone key");
    glm::vec4 q = in.vec4("bone key");  // x, y, z, w
    // The file stores x, y, z, w, but glm::quat takes w first; a zero-length or non-finite
    // rotation becomes the identity.
    k.rotation = glm::quat(q.w, q.x, q.y, q.z);
    float len = glm::length(q);
    k.rotation = (len > 1e-6f && std::isfinite(len)) ? k.rotation / len : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const uint8_t* c = in.take(64, "bone key");
    for (int ch = 0; ch < 4; ++ch)
      for (int j = 0; j < 4; ++j) k.curve[ch][j] = std::min<uint8_t>(c[4 * j + ch], 127);
    // A new name gets the index of the track pushed next, so each bone's keys collect in file
    // order.
    auto [it, fresh] = by_name.try_emplace(name, m.tracks.size());
    if (fresh) m.tracks.push_back(vmd_track{name, {}});
    m.tracks[it->second].keys.push_back(k);
    m.last_frame = std::max(m.last_frame, k.frame);
  }
  for (vmd_track& t : m.tracks) {
    // A stable sort keeps file order among keys on one frame, which the loop below relies on.
    std::stable_sort(t.keys.begin(), t.keys.end(),
                     [](const vmd_bone_key& a, const vmd_bone_key& b) { return a.frame < b.frame; });
    // Of several keys on one frame, the last one in the file wins.
    std::vector<vmd_bone_key> unique;
    for (const vmd_bone_key& k : t.keys) {
      if (!unique.empty() && unique.back().frame == k.frame) unique.back() = k;
      else unique.push_back(k);
    }
    t.keys.swap(unique);
  }

  if (!optional_count(in, "morph keys", 23, n)) return;
  in.skip(n * 23, "morph keys");
  if (!optional_count(in, "camera keys", 61, n)) return;
  in.skip(n * 61, "camera keys");
  if (!optional_count(in, "light keys", 28, n)) return;
  in.skip(n * 28, "light keys");
  if (!optional_count(in, "shadow keys", 9, n)) return;
  in.skip(n * 9, "shadow keys");
  if (!optional_count(in, "IK keys", 9, n)) return;
  // Each IK key is 5 fixed bytes, then a count of 21-byte entries.
  for (size_t i = 0; i < n; ++i) {
    in.skip(5, "IK key");
    size_t c = in.count(in.u32("IK key"), 21, "IK key entries");
    in.skip(c * 21, "IK key");
  }
  if (!in.at_end()) in.fail(std::to_string(in.left()) + " unexpected bytes after the end of the motion");
}

}  // namespace

bool read_vmd(const uint8_t* data, size_t size, vmd_motion& out, std::string* error) {
  return parse_bytes(
      data, size, vmd_max_file_bytes,
      [&](byte_reader& in) {
        // Resets the output so an earlier read leaves no tracks behind.
        out = vmd_motion{};
        parse(in, out);
      },
      error);
}

bool load_vmd_file(const std::string& path, vmd_motion& out, std::string* error) {
  return load_bytes_file(
      path, vmd_max_file_bytes,
      [&](const uint8_t* data, size_t size, std::string* why) { return read_vmd(data, size, out, why); }, error);
}

int vmd_find_track(const vmd_motion& motion, const std::string& bone_name_utf8) {
  std::string name = utf8_to_cp932(bone_name_utf8);
  if (name.size() > 15) name.resize(15);
  for (size_t i = 0; i < motion.tracks.size(); ++i)
    if (motion.tracks[i].name == name) return static_cast<int>(i);
  return -1;
}

float vmd_curve(const uint8_t c[4], float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  // When x1 == y1 and x2 == y2, both control points lie on the diagonal, so y(s) equals x(s) and
  // the answer is t.
  if (c[0] == c[1] && c[2] == c[3]) return t;  // a straight line
  double x1 = c[0] / 127.0, y1 = c[1] / 127.0, x2 = c[2] / 127.0, y2 = c[3] / 127.0;
  auto bezier = [](double p1, double p2, double s) {
    double r = 1.0 - s;
    return 3.0 * r * r * s * p1 + 3.0 * r * s * s * p2 + s * s * s;
  };
  // x(s) rises monotonically for control points inside the unit square: bisect for x(s) = t
  // (in doubles: where x(s) is flat, float rounding would move s visibly).
  double lo = 0.0, hi = 1.0, s = t;
  // 40 halvings narrow s to within 2^-40.
  for (int i = 0; i < 40; ++i) {
    s = 0.5 * (lo + hi);
    if (bezier(x1, x2, s) < t) lo = s;
    else hi = s;
  }
  return static_cast<float>(bezier(y1, y2, s));
}

void vmd_sample(const vmd_track& track, float frame, glm::vec3& position, glm::quat& rotation) {
  const std::vector<vmd_bone_key>& k = track.keys;
  if (k.empty()) {
    position = glm::vec3(0.0f);
    rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return;
  }
  // The first key after frame. With keys at 0, 10 and 20, frame 15 gives key 20 here, key 10 as a,
  // and t = 0.5. Frame 25 gives end, and the last key is held.
  auto next = std::upper_bound(k.begin(), k.end(), frame,
                               [](float f, const vmd_bone_key& key) { return f < static_cast<float>(key.frame); });
  if (next == k.begin() || next == k.end()) {
    const vmd_bone_key& held = next == k.begin() ? k.front() : k.back();
    position = held.position;
    rotation = held.rotation;
    return;
  }
  const vmd_bone_key& a = *(next - 1);
  const vmd_bone_key& b = *next;
  // Keys are sorted with one per frame, so b.frame > a.frame and the divisor is never zero.
  float t = (frame - static_cast<float>(a.frame)) / static_cast<float>(b.frame - a.frame);
  for (int axis = 0; axis < 3; ++axis)
    position[axis] = glm::mix(a.position[axis], b.position[axis], vmd_curve(b.curve[axis], t));
  rotation = glm::slerp(a.rotation, b.rotation, vmd_curve(b.curve[3], t));
}
