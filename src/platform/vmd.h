// Reader of VMD motion files (bone keyframes; the other sections are walked and checked) and the
// sampling of a bone's pose at any time. Times are keyframe numbers (30 a second).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

struct vmd_bone_key {
  uint32_t frame = 0;
  glm::vec3 position{0.0f};  // offset from the bone's rest position, in its parent's axes
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Curve of the move from the previous key to this one, per channel (x, y, z, rotation):
  // control points (x1, y1), (x2, y2) in 0..127.
  uint8_t curve[4][4] = {{20, 20, 107, 107}, {20, 20, 107, 107}, {20, 20, 107, 107}, {20, 20, 107, 107}};
};

// All keys of one bone, sorted by frame, one key per frame.
struct vmd_track {
  std::string name;  // cp932 bytes as stored (at most 15, without the terminator)
  std::vector<vmd_bone_key> keys;
};

struct vmd_motion {
  std::string model_name;  // cp932
  std::vector<vmd_track> tracks;
  uint32_t last_frame = 0;  // largest frame of any bone key
};

constexpr size_t vmd_max_file_bytes = 256u << 20;

bool read_vmd(const uint8_t* data, size_t size, vmd_motion& out, std::string* error = nullptr);
bool load_vmd_file(const std::string& path, vmd_motion& out, std::string* error = nullptr);

// The track of a bone whose name (UTF-8, as a model gives it) matches, or -1. Names are
// compared as the motion file stores them: cp932, cut to 15 bytes.
int vmd_find_track(const vmd_motion& motion, const std::string& bone_name_utf8);

// Position of a curve (x1, y1, x2, y2 in 0..127) at linear progress t in 0..1.
float vmd_curve(const uint8_t c[4], float t);

// A bone's offset and rotation at `frame` (held before the first key and after the last).
void vmd_sample(const vmd_track& track, float frame, glm::vec3& position, glm::quat& rotation);
