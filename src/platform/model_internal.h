// Shared by the model module and its GL renderer; not for game code.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/model_pose.h"
#include "platform/pmx.h"
#include "platform/vmd.h"

struct gpu_mesh;  // GL objects of a mesh, made at its first draw
struct gpu_mesh_release {
  void operator()(gpu_mesh* gpu) const;
};

// One model file as loaded: shared by all of its instances.
struct model_mesh {
  std::string path;
  pmx_model pmx;
  std::unique_ptr<vmd_motion> motion;  // null without a usable motion file
  pose_rig rig;
  glm::vec3 centre{0.0f};  // a sphere holding every vertex at rest
  float radius = 0.0f;
  std::unique_ptr<gpu_mesh, gpu_mesh_release> gpu;
};

struct material_colors {
  glm::vec4 dif, spc, amb;
};

struct model_instance {
  std::shared_ptr<model_mesh> mesh;
  std::vector<material_colors> colors;
  glm::vec3 position{0.0f}, rotation{0.0f}, scale{1.0f};
  bool attached = false;
  float anim_time = 0.0f;
  // Skinning matrices of the last pose computed, for the time they were computed at.
  bool pose_valid = false;
  bool pose_attached = false;
  float pose_time = 0.0f;
  std::vector<glm::mat4> skin;
};

struct scene_light {
  glm::vec3 direction;  // in view space, normalised, the way the light shines
};

// The instance behind a handle, or null.
model_instance* model_instance_of(int handle);
// Model to world: scale, then turns about x, y and z, then the position.
glm::dmat4 model_world_matrix(const model_instance& m);
// A sphere (model space) holding every vertex of the instance's current pose.
void model_bounds(model_instance& m, glm::vec3& centre, float& radius);
// Brings the instance's skinning matrices up to date.
const std::vector<glm::mat4>& model_skin(model_instance& m);

// Draws one instance into the picture (GL renderer).
void render_model(model_instance& m, const glm::dmat4& model_view, const glm::dmat4& projection,
                  const scene_light& light);
