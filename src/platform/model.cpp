// Models, camera, light and projection: the state of the 3D part and its calls. The GL drawing
// is in model_render.cpp.
#include "platform/model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "core/binfile.h"
#include "platform/model_internal.h"

namespace {

// Used for the projection, the placing of the starting camera and the culling test, so all three
// agree.
constexpr double field_of_view = glm::pi<double>() / 3.0;  // vertical, 60 degrees

struct camera_state {
  double near_distance = 10.0, far_distance = 10000.0;
  glm::dmat4 view{1.0};
  glm::vec3 light_direction{1.0f, -1.0f, 1.0f};  // as set; normalised when drawing
  glm::vec3 light_position{0.0f};
};

// Deleted instance slots stay as null and are never reused, because load_model always appends.
// Meshes are cached by path through weak_ptr: instances of one file share a mesh, it is freed with
// its last instance, and a later load of that path parses the file again.
struct model_registry {
  std::vector<std::unique_ptr<model_instance>> instances;  // handle h is slot h - 1
  std::map<std::string, std::weak_ptr<model_mesh>> meshes;
  std::string load_error;
  camera_state camera;
  bool camera_placed = false;
};
// Never destroyed: models may still exist when the program ends.
model_registry& M = *new model_registry();

glm::dvec3 to_d(vec3f v) { return {v.x, v.y, v.z}; }
glm::vec3 to_g(vec3f v) { return {v.x, v.y, v.z}; }
vec3f to_v(glm::vec3 v) { return {v.x, v.y, v.z}; }
color_f to_c(glm::vec4 v) { return {v.r, v.g, v.b, v.a}; }

// The camera is placed on first use. For a screen 768 pixels high, half_h is 384 and tan(30°) is
// about 0.577, so the eye sits about 665 units before the plane, at z ≈ -665.
camera_state& cam() {
  if (!M.camera_placed) {
    // The starting camera looks along +z at the middle of the screen from the distance at
    // which the plane z = 0 shows one world unit per pixel.
    M.camera_placed = true;
    double half_h = screen_height / 2.0;
    glm::dvec3 centre(screen_width / 2.0, half_h, 0.0);
    glm::dvec3 eye = centre - glm::dvec3(0.0, 0.0, half_h / std::tan(field_of_view / 2.0));
    M.camera.view = glm::lookAtLH(eye, centre, glm::dvec3(0.0, 1.0, 0.0));
  }
  return M.camera;
}

// Left-handed with depth from -1 to 1 (NO), which the clip-space tests below depend on.
glm::dmat4 projection() {
  const camera_state& c = cam();
  return glm::perspectiveLH_NO(field_of_view, static_cast<double>(screen_width) / screen_height, c.near_distance,
                               c.far_distance);
}

model_instance* find(int handle) { return model_instance_of(handle); }

// Puts .vmd in place of the extension of the last path part, or adds it when that part has none:
// "a/b.pmx" gives "a/b.vmd", and "d.x/m" gives "d.x/m.vmd".
std::string motion_path(const std::string& model_path) {
  size_t dot = model_path.find_last_of('.');
  size_t slash = model_path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return model_path + ".vmd";
  return model_path.substr(0, dot) + ".vmd";
}

// A failed model load returns null with the reason in M.load_error and leaves the cache untouched.
// A missing or unreadable motion is not an error: the mesh loads without one. The centre is the
// middle of the vertices' bounding box, and the radius is the farthest vertex from it.
std::shared_ptr<model_mesh> load_mesh(const std::string& path) {
  auto it = M.meshes.find(path);
  if (it != M.meshes.end())
    if (auto shared = it->second.lock()) return shared;
  auto mesh = std::make_shared<model_mesh>();
  mesh->path = path;
  if (!load_pmx_file(path, mesh->pmx, &M.load_error)) return nullptr;
  std::string vmd = motion_path(path);
  if (file_exists(vmd)) {
    auto motion = std::make_unique<vmd_motion>();
    std::string why;
    if (load_vmd_file(vmd, *motion, &why)) mesh->motion = std::move(motion);
    else std::fprintf(stderr, "motion not used: %s\n", why.c_str());
  }
  mesh->rig = make_pose_rig(mesh->pmx, mesh->motion.get());
  if (!mesh->pmx.vertices.empty()) {
    glm::vec3 lo(mesh->pmx.vertices[0].position), hi(lo);
    for (const pmx_vertex& v : mesh->pmx.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    mesh->centre = (lo + hi) * 0.5f;
    for (const pmx_vertex& v : mesh->pmx.vertices)
      mesh->radius = std::max(mesh->radius, glm::length(v.position - mesh->centre));
  }
  M.meshes[path] = mesh;
  return mesh;
}

// Null for a bad handle or a material index out of range, so the colour setters and getters below
// do nothing or return zero.
material_colors* material(int model, int index) {
  model_instance* m = find(model);
  if (!m || index < 0 || static_cast<size_t>(index) >= m->colors.size()) return nullptr;
  return &m->colors[static_cast<size_t>(index)];
}

glm::vec4 to_g4(color_f c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

// Handles start at 1; a deleted model's slot gives null through get().
model_instance* model_instance_of(int handle) {
  if (handle < 1 || static_cast<size_t>(handle) > M.instances.size()) return nullptr;
  return M.instances[static_cast<size_t>(handle) - 1].get();
}

color_f get_color_f(float r, float g, float b, float a) { return {r, g, b, a}; }

// ---- models ------------------------------------------------------------------------------

int load_model(const std::string& path) {
  // Cleared first so that the error reported belongs to this load alone.
  M.load_error.clear();
  std::shared_ptr<model_mesh> mesh = load_mesh(path);
  if (!mesh) {
    std::fprintf(stderr, "model not loaded: %s\n", M.load_error.c_str());
    return -1;
  }
  auto inst = std::make_unique<model_instance>();
  inst->mesh = mesh;
  // Each instance copies the material colours, so changing one instance's colours leaves others
  // sharing the mesh unchanged; specular and ambient get alpha 1.
  for (const pmx_material& mat : mesh->pmx.materials)
    inst->colors.push_back({mat.diffuse, glm::vec4(mat.specular, 1.0f), glm::vec4(mat.ambient, 1.0f)});
  M.instances.push_back(std::move(inst));
  // The handle is the new size, the slot index plus one; the first model gets 1.
  return static_cast<int>(M.instances.size());
}

const std::string& model_load_error() { return M.load_error; }

void delete_model(int model) {
  // Frees the instance (and the mesh if no other instance holds it); the handle is not handed out
  // again.
  if (find(model)) M.instances[static_cast<size_t>(model) - 1].reset();
}

int model_material_count(int model) {
  model_instance* m = find(model);
  return m ? static_cast<int>(m->colors.size()) : -1;
}

int model_attach_anim(int model, int index) {
  model_instance* m = find(model);
  // Only attachment 0 exists, and only when the mesh has a motion; attaching restarts at time 0.
  if (!m || index != 0 || !m->mesh->motion) return -1;
  m->attached = true;
  m->anim_time = 0.0f;
  return 0;
}

float model_anim_total_time(int model, int attach) {
  model_instance* m = find(model);
  // Unattached models and bad handles report 0.
  if (!m || attach != 0 || !m->attached) return 0.0f;
  return static_cast<float>(m->mesh->motion->last_frame);
}

void model_set_anim_time(int model, int attach, float time) {
  model_instance* m = find(model);
  if (m && attach == 0 && m->attached) m->anim_time = time;
}

void model_set_position(int model, vec3f position) {
  if (model_instance* m = find(model)) m->position = to_g(position);
}

vec3f model_get_position(int model) {
  model_instance* m = find(model);
  return m ? to_v(m->position) : vec3f{};
}

void model_set_rotation_xyz(int model, vec3f radians) {
  if (model_instance* m = find(model)) m->rotation = to_g(radians);
}

void model_set_scale(int model, vec3f scale) {
  if (model_instance* m = find(model)) m->scale = to_g(scale);
}

void model_set_material_dif_color(int model, int index, color_f c) {
  if (material_colors* mc = material(model, index)) mc->dif = to_g4(c);
}
void model_set_material_spc_color(int model, int index, color_f c) {
  if (material_colors* mc = material(model, index)) mc->spc = to_g4(c);
}
void model_set_material_amb_color(int model, int index, color_f c) {
  if (material_colors* mc = material(model, index)) mc->amb = to_g4(c);
}
color_f model_get_material_dif_color(int model, int index) {
  material_colors* mc = material(model, index);
  return mc ? to_c(mc->dif) : color_f{};
}
color_f model_get_material_spc_color(int model, int index) {
  material_colors* mc = material(model, index);
  return mc ? to_c(mc->spc) : color_f{};
}
color_f model_get_material_amb_color(int model, int index) {
  material_colors* mc = material(model, index);
  return mc ? to_c(mc->amb) : color_f{};
}

// Applied to a vertex in the order scale, X, Y, Z rotation, then translation.
glm::dmat4 model_world_matrix(const model_instance& m) {
  glm::dmat4 w = glm::translate(glm::dmat4(1.0), glm::dvec3(m.position));
  w = glm::rotate(w, static_cast<double>(m.rotation.z), glm::dvec3(0, 0, 1));
  w = glm::rotate(w, static_cast<double>(m.rotation.y), glm::dvec3(0, 1, 0));
  w = glm::rotate(w, static_cast<double>(m.rotation.x), glm::dvec3(1, 0, 0));
  return glm::scale(w, glm::dvec3(m.scale));
}

const std::vector<glm::mat4>& model_skin(model_instance& m) {
  bool moving = m.attached && m.mesh->motion;
  // The pose is computed again only when it is marked invalid, when the model was attached or
  // detached since, or when the time changed while it moves.
  if (!m.pose_valid || m.pose_attached != moving || (moving && m.pose_time != m.anim_time)) {
    compute_pose(m.mesh->pmx, moving ? m.mesh->motion.get() : nullptr, m.mesh->rig, m.anim_time, m.skin);
    m.pose_valid = true;
    m.pose_attached = moving;
    m.pose_time = m.anim_time;
  }
  return m.skin;
}

// The bound is in model units before scaling; reach is how far any bone carries the rest centre,
// so radius covers the posed vertices.
void model_bounds(model_instance& m, glm::vec3& centre, float& radius) {
  // Bones turn their vertices rigidly: a vertex stays as far from where its bone carries the
  // rest centre as it was from the centre at rest.
  centre = m.mesh->centre;
  float reach = 0.0f;
  for (const glm::mat4& s : model_skin(m)) reach = std::max(reach, glm::length(glm::vec3(s * glm::vec4(centre, 1.0f)) - centre));
  radius = m.mesh->radius + reach;
}

namespace {
// True when a sphere (view space) lies wholly outside the view.
bool sphere_outside_view(const glm::dvec3& c, double r) {
  // In view space z points away from the eye; a sphere wholly before the near plane or past the
  // far plane is out.
  const camera_state& cs = cam();
  if (c.z + r < cs.near_distance || c.z - r > cs.far_distance) return true;
  double ty = std::tan(field_of_view / 2.0), tx = ty * screen_width / screen_height;
  // Side planes through the eye: a point is inside while |x| <= z tx and |y| <= z ty.
  double nx = 1.0 / std::sqrt(1.0 + tx * tx), ny = 1.0 / std::sqrt(1.0 + ty * ty);
  // The signed distance of the centre from the side plane, scaled to a unit normal; a sphere
  // crossing two planes near a corner may still be kept.
  if ((std::fabs(c.x) - c.z * tx) * nx > r) return true;
  if ((std::fabs(c.y) - c.z * ty) * ny > r) return true;
  return false;
}
}  // namespace

// Skips the draw when the model's bounding sphere, enlarged by the largest absolute scale
// component, lies wholly outside the view.
void draw_model(int model) {
  model_instance* m = find(model);
  if (!m || !platform_ready()) return;
  const camera_state& c = cam();
  // Model-to-camera in doubles: far from the origin the large parts cancel before the cast.
  glm::dmat4 model_view = c.view * model_world_matrix(*m);
  glm::vec3 centre;
  float radius;
  model_bounds(*m, centre, radius);
  double scale = std::max({std::fabs(m->scale.x), std::fabs(m->scale.y), std::fabs(m->scale.z)});
  if (sphere_outside_view(glm::dvec3(model_view * glm::dvec4(glm::dvec3(centre), 1.0)), radius * scale)) return;
  // The light direction is turned into view space by the view's rotation part only, then
  // normalised.
  scene_light light{glm::normalize(glm::vec3(glm::dmat3(c.view) * glm::dvec3(c.light_direction)))};
  render_model(*m, model_view, projection(), light);
}

// ---- camera and light ----------------------------------------------------------------------

void set_camera_near_far(float near_distance, float far_distance) {
  // The negated comparisons also refuse NaN; the call is ignored unless 0 < near < far.
  if (!(near_distance > 0.0f) || !(far_distance > near_distance)) return;
  cam().near_distance = near_distance;
  cam().far_distance = far_distance;
}

void set_camera_position_and_target(vec3f eye, vec3f target) {
  glm::dvec3 e = to_d(eye), t = to_d(target);
  // An eye equal to the target is ignored.
  if (glm::length(t - e) <= 0.0) return;
  glm::dvec3 up(0.0, 1.0, 0.0);
  // Looking straight up or down: keep the view defined with +z as the screen's up.
  if (glm::length(glm::cross(t - e, up)) < 1e-9 * glm::length(t - e)) up = glm::dvec3(0.0, 0.0, 1.0);
  cam().view = glm::lookAtLH(e, t, up);
}

mat4f get_camera_view_matrix() {
  mat4f out;
  // Cast to float, and copied in glm's column-major order; set_camera_view_matrix reads the same
  // order.
  glm::mat4 v(cam().view);
  const float* p = glm::value_ptr(v);
  for (int i = 0; i < 16; ++i) out.m[i] = p[i];
  return out;
}

void set_camera_view_matrix(const mat4f& view) { cam().view = glm::dmat4(glm::make_mat4(view.m)); }

void set_light_direction(vec3f direction) {
  glm::vec3 d = to_g(direction);
  // A zero vector is ignored and the previous direction kept.
  if (glm::length(d) > 0.0f) cam().light_direction = d;
}
vec3f get_light_direction() { return to_v(cam().light_direction); }
void set_light_position(vec3f position) { cam().light_position = to_g(position); }
vec3f get_light_position() { return to_v(cam().light_position); }

// The next cam() call places the starting camera again.
void reset_camera_and_light() {
  M.camera = camera_state{};
  M.camera_placed = false;
}

// ---- projection --------------------------------------------------------------------------

namespace {
glm::dvec4 clip_of(vec3f world) { return projection() * cam().view * glm::dvec4(to_d(world), 1.0); }
}  // namespace

vec3f conv_world_pos_to_screen_pos(vec3f world) {
  glm::dvec4 c = clip_of(world);
  // A point at or behind the eye gives the fixed result (-1e7, -1e7, -1).
  if (c.w <= 1e-9) return {-1e7f, -1e7f, -1.0f};
  glm::dvec3 ndc = glm::dvec3(c) / c.w;
  // Screen y runs downwards, so NDC y = 1 lands on row 0; depth maps from [-1, 1] to [0, 1].
  return {static_cast<float>((ndc.x + 1.0) * 0.5 * screen_width), static_cast<float>((1.0 - ndc.y) * 0.5 * screen_height),
          static_cast<float>((ndc.z + 1.0) * 0.5)};
}

bool check_camera_view_clip(vec3f world) {
  glm::dvec4 c = clip_of(world);
  // True when the point is outside the view, that is, when it would be clipped.
  return !(c.w > 0.0 && std::fabs(c.x) <= c.w && std::fabs(c.y) <= c.w && std::fabs(c.z) <= c.w);
}

void draw_line_3d(vec3f from, vec3f to, color_t color) {
  if (!platform_ready()) return;
  // Clip the segment to the view volume in clip space, then draw it as a 2D line.
  glm::dvec4 a = clip_of(from), b = clip_of(to);
  double t0 = 0.0, t1 = 1.0;
  // Each plane as a distance that is >= 0 inside: w + x, w - x, w + y, w - y, w + z, w - z.
  for (int plane = 0; plane < 6; ++plane) {
    int axis = plane / 2;
    double sign = plane % 2 == 0 ? 1.0 : -1.0;
    double da = a.w + sign * a[axis], db = b.w + sign * b[axis];
    // Both ends outside one plane means nothing to draw. Otherwise t0 and t1 narrow to where the
    // segment crosses the plane: with da = 2 and db = -2, t1 becomes 2 / 4 = 0.5, keeping the
    // first half.
    if (da < 0.0 && db < 0.0) return;
    if (da < 0.0) t0 = std::max(t0, da / (da - db));
    else if (db < 0.0) t1 = std::min(t1, da / (da - db));
    if (t0 > t1) return;
  }
  auto screen = [](const glm::dvec4& c, double* x, double* y) {
    *x = (c.x / c.w + 1.0) * 0.5 * screen_width;
    *y = (1.0 - c.y / c.w) * 0.5 * screen_height;
  };
  double x0, y0, x1, y1;
  screen(a + (b - a) * t0, &x0, &y0);
  screen(a + (b - a) * t1, &x1, &y1);
  // Ends are floored to whole pixels before the 2D line is drawn.
  draw_line(static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), static_cast<int>(std::floor(x1)),
            static_cast<int>(std::floor(y1)), color);
}
