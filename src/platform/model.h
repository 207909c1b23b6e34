// The 3D part of the platform: runner models (PMX with their VMD motion), the camera, one
// directional light, projection of world points to the screen, and 3D lines.
//
// World coordinates are left-handed like the model files: x right, y up, z away from the
// viewer; a model faces -z. Turned by (0, -pi/2, 0) a model faces +x. Positions far from the
// origin (millions of units) are drawn relative to the camera, so models do not jitter.
//
// The models draw into the same picture as the 2D calls, with a depth buffer that the picture's
// clear resets: 2D drawn after a model covers it.
#pragma once
#include <string>

#include "platform/platform.h"

struct vec3f {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};
struct color_f {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};
// A camera view matrix as the camera holds it (16 floats, column-major, column vectors).
struct mat4f {
  float m[16] = {};
};

color_f get_color_f(float r, float g, float b, float a);

// ---- models ------------------------------------------------------------------------------

// Loads a model from a PMX file, with the motion file beside it of the same base name
// ("test00.pmx" -> "test00.vmd") when there is one. Instances of one file share the parsed mesh;
// each has its own material colours, placement and animation time. Returns a handle (> 0), or
// -1 when the file is missing or not a valid model (model_load_error says why). A motion file
// that is present but unreadable is reported on stderr and the model stands still.
int load_model(const std::string& path);
// Why the last load_model failed ("" after a success).
const std::string& model_load_error();
void delete_model(int model);
// Number of materials, or -1 for a bad handle.
int model_material_count(int model);

// Attaches animation `index` of the model itself (0: its motion file). Returns the attach index,
// or -1 when the model has no such animation.
int model_attach_anim(int model, int index);
// Length of the attached animation in keyframes (30 a second); 0 without one.
float model_anim_total_time(int model, int attach);
// Sets the pose shown to the attached animation at `time` keyframes. Looping is the caller's.
void model_set_anim_time(int model, int attach, float time);

void model_set_position(int model, vec3f position);
vec3f model_get_position(int model);
// Turns about x, then y, then z (radians).
void model_set_rotation_xyz(int model, vec3f radians);
void model_set_scale(int model, vec3f scale);

// Material colours of one instance (diffuse, specular, ambient); a bad handle or index is
// ignored (the getters then give all zeros).
void model_set_material_dif_color(int model, int material, color_f color);
void model_set_material_spc_color(int model, int material, color_f color);
void model_set_material_amb_color(int model, int material, color_f color);
color_f model_get_material_dif_color(int model, int material);
color_f model_get_material_spc_color(int model, int material);
color_f model_get_material_amb_color(int model, int material);

// Draws the model with the current camera and light.
void draw_model(int model);

// ---- camera and light ----------------------------------------------------------------------

// Near and far clip distances of the perspective projection (60 degrees vertical field of view).
// 10 and 10000 until set.
void set_camera_near_far(float near_distance, float far_distance);
// Places the camera at `eye` looking at `target`, with +y up. Until set, the camera looks along
// +z at the middle of the screen from where the plane z = 0 shows one unit per pixel.
void set_camera_position_and_target(vec3f eye, vec3f target);
mat4f get_camera_view_matrix();
void set_camera_view_matrix(const mat4f& view);

// The light: one directional light shining along `direction` (its position is kept for the
// callers that read it back).
void set_light_direction(vec3f direction);
vec3f get_light_direction();
void set_light_position(vec3f position);
vec3f get_light_position();

// Camera, near/far and light back to their starting state (tests start from it).
void reset_camera_and_light();

// ---- projection --------------------------------------------------------------------------

// Screen position (pixels) of a world point, with z its depth: 0..1 between the near and far
// planes. A point behind the camera gives z < 0 and x, y far outside the screen.
vec3f conv_world_pos_to_screen_pos(vec3f world);
// True when the point lies outside the camera's view (beside, above, below, nearer than the
// near plane or beyond the far plane).
bool check_camera_view_clip(vec3f world);

// A line between two world points, drawn over what is already in the picture.
void draw_line_3d(vec3f from, vec3f to, color_t color);
