// The pose of a model's bones at a time of its motion: keyframes sampled per bone (bones and
// tracks matched by name), inherited turns and moves, and IK chains solved by cyclic coordinate
// descent. The result is one skinning matrix per bone (rest pose -> posed, model space).
#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/pmx.h"
#include "platform/vmd.h"

// A model's bones bound to one motion (or to none).
struct pose_rig {
  std::vector<int> order;  // bones in evaluation order: every parent before its children
  std::vector<int> track;  // motion track of each bone, -1 when the motion does not move it
};

pose_rig make_pose_rig(const pmx_model& model, const vmd_motion* motion);

// Skinning matrices at `frame`; `motion` may be null (rest pose: identity matrices).
void compute_pose(const pmx_model& model, const vmd_motion* motion, const pose_rig& rig, float frame,
                  std::vector<glm::mat4>& skin);

// Model-space matrices of the bones at `frame` (the bone's frame, origin at its joint).
void compute_bone_globals(const pmx_model& model, const vmd_motion* motion, const pose_rig& rig,
                          float frame, std::vector<glm::mat4>& global);
