/*
 * Computes a model's bone matrices at one frame of its motion. make_pose_rig binds each bone to a
 * motion track by name and fixes an evaluation order in which every parent comes before its
 * children. evaluate walks that order: it samples each bone's local turn and offset, adds
 * inherited turns and moves, composes the model-space matrix, and, when a motion is given, solves
 * each IK bone and then recomputes the matrices placed so far. compute_bone_globals returns those
 * matrices as they are, and compute_pose turns them into skinning matrices. A rig must be built
 * from the same model and motion it is later used with, since track holds indexes into
 * motion->tracks.
 */
#include "platform/model_pose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace {

// glm takes w first, so this is the quaternion of no turn.
const glm::quat identity_q(1.0f, 0.0f, 0.0f, 0.0f);

// Working state of one evaluation; it holds references to the model and rig, so it lives only
// inside evaluate. global[b] is valid only once update_global(b) has run.
struct pose_state {
  const pmx_model& model;
  const pose_rig& rig;
  std::vector<glm::quat> rot;  // local rotation of each bone
  std::vector<glm::vec3> move;  // local offset from the rest position
  std::vector<glm::mat4> global;

  // Identity for a root bone (parent < 0); otherwise it reads the parent's matrix, which the
  // evaluation order has already computed.
  glm::mat4 parent_global(int b) const {
    int p = model.bones[b].parent;
    return p >= 0 ? global[p] : glm::mat4(1.0f);
  }
  void update_global(int b) {
    const pmx_bone& bone = model.bones[b];
    glm::vec3 rest = bone.position;
    // Bone positions are in model space, so the rest offset is taken from the parent's joint: a
    // parent at (0,10,0) and a bone at (0,15,0) with no motion translate by (0,5,0), giving an
    // origin of (0,15,0).
    if (bone.parent >= 0) rest -= model.bones[bone.parent].position;
    // The turn comes after the translation, so the bone turns about its own joint.
    global[b] = parent_global(b) * glm::translate(glm::mat4(1.0f), rest + move[b]) * glm::mat4_cast(rot[b]);
  }
  glm::vec3 origin(int b) const { return glm::vec3(global[b][3]); }
};

// Keeps a link's turn within its Euler limits.
glm::quat limit_turn(const glm::quat& q, const pmx_ik_link& link) {
  glm::vec3 e = glm::eulerAngles(q);
  // Bounds are ordered per axis, so a link whose lower and upper values are swapped still clamps.
  glm::vec3 lo = glm::min(link.lower, link.upper), hi = glm::max(link.lower, link.upper);
  return glm::quat(glm::clamp(e, lo, hi));
}

// A limited link whose y and z ranges are both exactly zero can only bend about x.
bool hinge_on_x(const pmx_ik_link& link) {
  return link.limited && link.lower.y == 0.0f && link.upper.y == 0.0f && link.lower.z == 0.0f &&
         link.upper.z == 0.0f;
}

// Cyclic coordinate descent: turns each link in turn so that the target bone reaches the IK bone.
void solve_ik(pose_state& s, int ik_bone) {
  const pmx_bone& ik = s.model.bones[ik_bone];
  if (ik.ik_target < 0 || ik.ik_links.empty()) return;
  int target = ik.ik_target;
  // Bones whose matrices move with the links: from the outermost link down to the target.
  std::vector<int> path;
  // The chain is walked up from the target through its parents until the last link is reached;
  // reaching a root first means the chain is not one line of ancestry.
  int top = ik.ik_links.back().bone;
  for (int b = target; b >= 0; b = s.model.bones[b].parent) {
    path.push_back(b);
    if (b == top) break;
  }
  if (path.back() != top) return;  // the links are not ancestors of the target
  // Ancestors first, so refresh sees each parent's new matrix before its children.
  std::reverse(path.begin(), path.end());
  auto refresh = [&] {
    for (int b : path) s.update_global(b);
  };

  glm::vec3 goal = s.origin(ik_bone);
  // Loops are kept within 1..256 (0 gives one pass), and a non-positive limit allows up to pi per
  // step.
  int loops = std::clamp(ik.ik_loops, 1, 256);
  float step_limit = ik.ik_limit > 0.0f ? ik.ik_limit : glm::pi<float>();
  for (int it = 0; it < loops; ++it) {
    for (const pmx_ik_link& link : ik.ik_links) {
      int b = link.bone;
      if (b == target) continue;
      // Target and goal are taken into the link's own frame, so the turn found is local to the
      // link.
      glm::mat4 inv = glm::inverse(s.global[b]);
      glm::vec3 to_target = glm::vec3(inv * glm::vec4(s.origin(target), 1.0f));
      glm::vec3 to_goal = glm::vec3(inv * glm::vec4(goal, 1.0f));
      glm::quat turn;
      if (hinge_on_x(link)) {
        // A knee: turn about its own x axis only, in the y-z plane.
        float a = std::atan2(to_goal.z, to_goal.y) - std::atan2(to_target.z, to_target.y);
        // The difference is wrapped into one turn: 170 degrees minus -170 degrees gives 340, then
        // -20.
        if (a > glm::pi<float>()) a -= glm::two_pi<float>();
        if (a < -glm::pi<float>()) a += glm::two_pi<float>();
        a = std::clamp(a, -step_limit, step_limit);
        turn = glm::angleAxis(a, glm::vec3(1.0f, 0.0f, 0.0f));
      } else {
        if (glm::length(to_target) < 1e-6f || glm::length(to_goal) < 1e-6f) continue;
        glm::vec3 t = glm::normalize(to_target), g = glm::normalize(to_goal);
        // The clamp keeps rounding from pushing acos outside its domain.
        float cosine = std::clamp(glm::dot(t, g), -1.0f, 1.0f);
        float angle = std::min(std::acos(cosine), step_limit);
        glm::vec3 axis = glm::cross(t, g);
        // Parallel or opposite directions give no usable axis, so the link is left as it is.
        if (angle < 1e-5f || glm::length(axis) < 1e-6f) continue;
        turn = glm::angleAxis(angle, glm::normalize(axis));
      }
      glm::quat q = glm::normalize(s.rot[b] * turn);
      if (hinge_on_x(link)) {
        // Kept a pure turn about x, within its range (Euler angles are ambiguous past 90 degrees).
        float a = 2.0f * std::atan2(q.x, q.w);
        if (a > glm::pi<float>()) a -= glm::two_pi<float>();
        a = std::clamp(a, std::min(link.lower.x, link.upper.x), std::max(link.lower.x, link.upper.x));
        q = glm::angleAxis(a, glm::vec3(1.0f, 0.0f, 0.0f));
      } else if (link.limited) {
        q = limit_turn(q, link);
      }
      s.rot[b] = q;
      // Refreshed after every link, so the next link works from where the target has moved.
      refresh();
    }
    // Stops early once the target is within 1e-4 of the goal.
    if (glm::length(s.origin(target) - goal) < 1e-4f) break;
  }
}

void evaluate(const pmx_model& model, const vmd_motion* motion, const pose_rig& rig, float frame,
              std::vector<glm::mat4>& global) {
  size_t n = model.bones.size();
  // Each bone starts at rest; a bone without a track, or any bone when motion is null, keeps that
  // rest pose.
  pose_state s{model, rig, std::vector<glm::quat>(n, identity_q), std::vector<glm::vec3>(n, glm::vec3(0.0f)),
               std::vector<glm::mat4>(n, glm::mat4(1.0f))};
  if (motion) {
    for (size_t b = 0; b < n; ++b)
      if (rig.track[b] >= 0) vmd_sample(motion->tracks[rig.track[b]], frame, s.move[b], s.rot[b]);
  }
  for (size_t i = 0; i < rig.order.size(); ++i) {
    int b = rig.order[i];
    const pmx_bone& bone = model.bones[b];
    if (bone.inherit_parent >= 0) {
      if (bone.flags & pmx_bone_inherit_rotation)
        s.rot[b] = glm::slerp(identity_q, s.rot[bone.inherit_parent], bone.inherit_weight) * s.rot[b];
      if (bone.flags & pmx_bone_inherit_translation) s.move[b] += s.move[bone.inherit_parent] * bone.inherit_weight;
    }
    s.update_global(b);
    if ((bone.flags & pmx_bone_ik) && motion) {
      solve_ik(s, b);
      // IK refreshes only its chain, so every bone already placed is recomputed to pick up turned
      // ancestors.
      for (size_t j = 0; j <= i; ++j) s.update_global(rig.order[j]);
    }
  }
  global.swap(s.global);
}

}  // namespace

pose_rig make_pose_rig(const pmx_model& model, const vmd_motion* motion) {
  size_t n = model.bones.size();
  pose_rig rig;
  rig.track.assign(n, -1);
  if (motion)
    for (size_t b = 0; b < n; ++b) rig.track[b] = vmd_find_track(*motion, model.bones[b].name);

  // Bones after physics last, then by layer, then by index; a parent always before its child.
  std::vector<int> sorted(n);
  for (size_t b = 0; b < n; ++b) sorted[b] = static_cast<int>(b);
  // Bones after physics go last and the rest go by ascending layer; the sort is stable, so ties
  // keep their index order.
  std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
    bool pa = model.bones[a].flags & pmx_bone_after_physics, pb = model.bones[b].flags & pmx_bone_after_physics;
    if (pa != pb) return pb;
    return model.bones[a].layer < model.bones[b].layer;
  });
  std::vector<char> placed(n, 0);
  std::vector<int> chain;
  for (int b : sorted) {
    chain.clear();
    // The walk climbs to the first placed ancestor and then emits the chain root first. If bone 5
    // (layer 0) is a child of bone 2 (layer 1), reaching 5 emits 2 and then 5, and 2 is skipped
    // later.
    for (int c = b; c >= 0 && !placed[c]; c = model.bones[c].parent) chain.push_back(c);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      placed[*it] = 1;
      rig.order.push_back(*it);
    }
  }
  return rig;
}

void compute_bone_globals(const pmx_model& model, const vmd_motion* motion, const pose_rig& rig,
                          float frame, std::vector<glm::mat4>& global) {
  evaluate(model, motion, rig, frame, global);
}

void compute_pose(const pmx_model& model, const vmd_motion* motion, const pose_rig& rig, float frame,
                  std::vector<glm::mat4>& skin) {
  evaluate(model, motion, rig, frame, skin);
  // Moving a vertex from its rest position to its joint before posing makes this the rest-to-pose
  // matrix; at rest the global is a translation to the bone's position, so the product is the
  // identity.
  for (size_t b = 0; b < skin.size(); ++b) skin[b] = skin[b] * glm::translate(glm::mat4(1.0f), -model.bones[b].position);
}
