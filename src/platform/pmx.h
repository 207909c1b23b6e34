// Reader of PMX 2.0 / 2.1 model files: vertices with their bone weights, faces, textures,
// materials and bones. The rest of the file (morphs, display frames, rigid bodies, joints, soft
// bodies) is walked and checked but not kept. A truncated file, a file with bytes after its
// end, an unknown header value or an index out of range is refused with a message.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct pmx_vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
  // Up to four bones and their weights (unused slots: bone 0, weight 0). Spherical blends are
  // kept as two-bone blends.
  int32_t bone[4] = {0, 0, 0, 0};
  float weight[4] = {1.0f, 0.0f, 0.0f, 0.0f};
};

// Material drawing flags.
constexpr uint8_t pmx_material_double_sided = 0x01;

struct pmx_material {
  std::string name;  // UTF-8
  glm::vec4 diffuse{1.0f};
  glm::vec3 specular{0.0f};
  float specular_power = 0.0f;
  glm::vec3 ambient{0.0f};
  uint8_t flags = 0;
  int32_t texture = -1;  // index into pmx_model::textures, -1 none
  uint32_t index_count = 0;  // indices (3 per face) drawn with this material, in file order
};

// Bone flags.
constexpr uint16_t pmx_bone_tail_is_bone = 0x0001;
constexpr uint16_t pmx_bone_rotatable = 0x0002;
constexpr uint16_t pmx_bone_movable = 0x0004;
constexpr uint16_t pmx_bone_visible = 0x0008;
constexpr uint16_t pmx_bone_operable = 0x0010;
constexpr uint16_t pmx_bone_ik = 0x0020;
constexpr uint16_t pmx_bone_inherit_rotation = 0x0100;
constexpr uint16_t pmx_bone_inherit_translation = 0x0200;
constexpr uint16_t pmx_bone_fixed_axis = 0x0400;
constexpr uint16_t pmx_bone_local_axes = 0x0800;
constexpr uint16_t pmx_bone_after_physics = 0x1000;
constexpr uint16_t pmx_bone_external_parent = 0x2000;

struct pmx_ik_link {
  int32_t bone = -1;
  bool limited = false;
  glm::vec3 lower{0.0f}, upper{0.0f};  // Euler angle limits in radians
};

struct pmx_bone {
  std::string name;  // UTF-8
  glm::vec3 position{0.0f};  // model space, rest pose
  int32_t parent = -1;
  int32_t layer = 0;
  uint16_t flags = 0;
  int32_t inherit_parent = -1;
  float inherit_weight = 0.0f;
  int32_t ik_target = -1;  // set for IK bones
  int32_t ik_loops = 0;
  float ik_limit = 0.0f;  // largest turn of one link per step, radians
  std::vector<pmx_ik_link> ik_links;
};

struct pmx_model {
  float version = 2.0f;
  std::string name;
  std::vector<pmx_vertex> vertices;
  std::vector<uint32_t> indices;  // 3 per face
  std::vector<std::string> textures;  // paths as written (UTF-8, may use backslashes)
  std::vector<pmx_material> materials;
  std::vector<pmx_bone> bones;
};

// Largest model file accepted.
constexpr size_t pmx_max_file_bytes = 256u << 20;

// Parses a whole PMX file held in memory. On failure returns false with a message in `error`
// and `out` may hold part of the model.
bool read_pmx(const uint8_t* data, size_t size, pmx_model& out, std::string* error = nullptr);
bool load_pmx_file(const std::string& path, pmx_model& out, std::string* error = nullptr);
