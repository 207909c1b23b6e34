// GL drawing of the models: one mesh (vertex and index buffers, textures) per model file, shared
// by its instances; skinning on the GPU with the bone matrices of each draw in a texture buffer;
// one directional light with diffuse, ambient and specular terms from the material colours.
#include <SDL.h>
#include <SDL_image.h>
#include <strings.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include <glm/gtc/type_ptr.hpp>

#include "platform/gl_internal.h"
#include "platform/model_internal.h"
#include "platform/platform.h"

struct gpu_mesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  std::vector<GLuint> textures;  // per material, 0 when untextured
};

namespace {

struct gpu_vertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint16_t bone[4];
  float weight[4];
};

const char* vertex_src = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in uvec4 a_bone;
layout(location = 4) in vec4 a_weight;
uniform samplerBuffer u_bones;
uniform int u_bone_base;
uniform mat4 u_model_view;
uniform mat3 u_normal_matrix;
uniform mat4 u_projection;
out vec3 v_position;
out vec3 v_normal;
out vec2 v_uv;
mat4 bone(uint i) {
  int b = (u_bone_base + int(i)) * 4;
  return mat4(texelFetch(u_bones, b), texelFetch(u_bones, b + 1), texelFetch(u_bones, b + 2),
              texelFetch(u_bones, b + 3));
}
void main() {
  mat4 skin = bone(a_bone.x) * a_weight.x;
  if (a_weight.y > 0.0) skin += bone(a_bone.y) * a_weight.y;
  if (a_weight.z > 0.0) skin += bone(a_bone.z) * a_weight.z;
  if (a_weight.w > 0.0) skin += bone(a_bone.w) * a_weight.w;
  vec4 p = u_model_view * (skin * vec4(a_position, 1.0));
  v_position = p.xyz;
  v_normal = u_normal_matrix * (mat3(skin) * a_normal);
  v_uv = a_uv;
  gl_Position = u_projection * p;
}
)";

const char* fragment_src = R"(#version 330 core
in vec3 v_position;
in vec3 v_normal;
in vec2 v_uv;
uniform sampler2D u_texture;
uniform int u_textured;
uniform vec4 u_dif;
uniform vec3 u_spc;
uniform float u_power;
uniform vec3 u_amb;
uniform vec3 u_light_dir;
out vec4 frag;
void main() {
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec3 to_light = -u_light_dir;
  float lit = max(dot(n, to_light), 0.0);
  float shine = 0.0;
  if (lit > 0.0 && u_power > 0.0) {
    vec3 half_way = normalize(to_light + normalize(-v_position));
    shine = pow(max(dot(n, half_way), 0.0), u_power);
  }
  vec4 base = u_textured != 0 ? texture(u_texture, v_uv) : vec4(1.0);
  vec3 c = (u_dif.rgb * lit + u_amb) * base.rgb + u_spc * shine;
  float alpha = u_dif.a * base.a;
  if (alpha < 0.004) discard;
  frag = vec4(min(c, vec3(1.0)), alpha);
}
)";

constexpr GLsizeiptr bone_ring_matrices = 1 << 16;

struct renderer {
  bool ready = false;
  GLuint program = 0;
  GLint u_bone_base, u_model_view, u_normal_matrix, u_projection, u_textured, u_dif, u_spc, u_power, u_amb,
      u_light_dir;
  GLuint bone_buffer = 0, bone_texture = 0;
  GLsizeiptr bone_used = 0;  // matrices written since the buffer was last renewed
  std::map<std::string, GLuint> textures;  // by resolved path
  std::set<gpu_mesh*> meshes;
} R;

void release_mesh_objects(gpu_mesh* g) {
  glDeleteVertexArrays(1, &g->vao);
  glDeleteBuffers(1, &g->vbo);
  glDeleteBuffers(1, &g->ibo);
  *g = gpu_mesh{};
}

// Before the drawing context goes: every GL object is released; meshes are made again at their
// next draw if a context comes back.
void shutdown() {
  for (gpu_mesh* g : R.meshes) release_mesh_objects(g);
  for (auto& [path, tex] : R.textures)
    if (tex) glDeleteTextures(1, &tex);
  R.textures.clear();
  glDeleteTextures(1, &R.bone_texture);
  glDeleteBuffers(1, &R.bone_buffer);
  glDeleteProgram(R.program);
  std::set<gpu_mesh*> meshes;
  meshes.swap(R.meshes);
  R = renderer{};
  R.meshes.swap(meshes);
}

void init_renderer() {
  if (R.ready) return;
  R.program = gl_make_program(vertex_src, fragment_src);
  auto u = [](const char* name) { return glGetUniformLocation(R.program, name); };
  R.u_bone_base = u("u_bone_base");
  R.u_model_view = u("u_model_view");
  R.u_normal_matrix = u("u_normal_matrix");
  R.u_projection = u("u_projection");
  R.u_textured = u("u_textured");
  R.u_dif = u("u_dif");
  R.u_spc = u("u_spc");
  R.u_power = u("u_power");
  R.u_amb = u("u_amb");
  R.u_light_dir = u("u_light_dir");
  glUseProgram(R.program);
  glUniform1i(u("u_texture"), 0);
  glUniform1i(u("u_bones"), 1);
  glGenBuffers(1, &R.bone_buffer);
  glBindBuffer(GL_TEXTURE_BUFFER, R.bone_buffer);
  glBufferData(GL_TEXTURE_BUFFER, bone_ring_matrices * 64, nullptr, GL_STREAM_DRAW);
  glGenTextures(1, &R.bone_texture);
  glBindTexture(GL_TEXTURE_BUFFER, R.bone_texture);
  glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, R.bone_buffer);
  R.ready = true;
  gl_on_shutdown(shutdown);
}

// A texture file named by a model: relative to the model's folder, with Windows separators, and
// found without regard to letter case when the exact name is missing.
std::string resolve_texture(const std::string& model_path, std::string name) {
  namespace fs = std::filesystem;
  for (char& c : name)
    if (c == '\\') c = '/';
  fs::path base = fs::path(model_path).parent_path();
  fs::path exact = base / name;
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact.string();
  fs::path found = base.empty() ? fs::path(".") : base;
  for (const fs::path& part : fs::path(name)) {
    bool matched = false;
    for (const auto& entry : fs::directory_iterator(found, ec)) {
      if (strcasecmp(entry.path().filename().c_str(), part.c_str()) == 0) {
        found = entry.path();
        matched = true;
        break;
      }
    }
    if (!matched) return exact.string();
  }
  return found.string();
}

GLuint load_texture(const std::string& path) {
  auto it = R.textures.find(path);
  if (it != R.textures.end()) return it->second;
  GLuint tex = 0;
  SDL_Surface* s = IMG_Load(path.c_str());
  SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
  if (rgba) {
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  } else {
    std::fprintf(stderr, "texture not loaded: %s: %s\n", path.c_str(), IMG_GetError());
  }
  if (rgba) SDL_FreeSurface(rgba);
  if (s) SDL_FreeSurface(s);
  R.textures[path] = tex;
  return tex;
}

void upload_mesh(model_mesh& mesh) {
  if (!mesh.gpu) {
    mesh.gpu.reset(new gpu_mesh());
    R.meshes.insert(mesh.gpu.get());
  }
  gpu_mesh& g = *mesh.gpu;
  if (g.vao) return;
  const pmx_model& pmx = mesh.pmx;
  std::vector<gpu_vertex> verts(pmx.vertices.size());
  for (size_t i = 0; i < verts.size(); ++i) {
    const pmx_vertex& v = pmx.vertices[i];
    gpu_vertex& o = verts[i];
    for (int k = 0; k < 3; ++k) {
      o.position[k] = v.position[k];
      o.normal[k] = v.normal[k];
    }
    o.uv[0] = v.uv.x;
    o.uv[1] = v.uv.y;
    for (int k = 0; k < 4; ++k) {
      o.bone[k] = static_cast<uint16_t>(v.bone[k] < 65536 ? v.bone[k] : 0);
      o.weight[k] = v.weight[k];
    }
  }
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(gpu_vertex)), verts.data(), GL_STATIC_DRAW);
  auto attr = [](GLuint loc, GLint n, size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(gpu_vertex), reinterpret_cast<void*>(offset));
  };
  attr(0, 3, offsetof(gpu_vertex, position));
  attr(1, 3, offsetof(gpu_vertex, normal));
  attr(2, 2, offsetof(gpu_vertex, uv));
  glEnableVertexAttribArray(3);
  glVertexAttribIPointer(3, 4, GL_UNSIGNED_SHORT, sizeof(gpu_vertex), reinterpret_cast<void*>(offsetof(gpu_vertex, bone)));
  attr(4, 4, offsetof(gpu_vertex, weight));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(pmx.indices.size() * sizeof(uint32_t)),
               pmx.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  g.textures.clear();
  for (const pmx_material& mat : pmx.materials) {
    GLuint tex = 0;
    if (mat.texture >= 0) tex = load_texture(resolve_texture(mesh.path, pmx.textures[static_cast<size_t>(mat.texture)]));
    g.textures.push_back(tex);
  }
}

// Copies the bone matrices into the texture buffer; returns the first matrix's slot.
GLint upload_bones(const std::vector<glm::mat4>& skin) {
  GLsizeiptr n = static_cast<GLsizeiptr>(skin.size());
  if (n > bone_ring_matrices) n = bone_ring_matrices;
  glBindBuffer(GL_TEXTURE_BUFFER, R.bone_buffer);
  GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
  if (R.bone_used + n > bone_ring_matrices) {
    // Full: take fresh storage (the draws still reading the old one keep it) and start over.
    glBufferData(GL_TEXTURE_BUFFER, bone_ring_matrices * 64, nullptr, GL_STREAM_DRAW);
    R.bone_used = 0;
  }
  GLint base = static_cast<GLint>(R.bone_used);
  void* dst = glMapBufferRange(GL_TEXTURE_BUFFER, R.bone_used * 64, n * 64, access);
  if (dst) {
    std::memcpy(dst, skin.data(), static_cast<size_t>(n) * 64);
    glUnmapBuffer(GL_TEXTURE_BUFFER);
  }
  R.bone_used += n;
  return base;
}

}  // namespace

void gpu_mesh_release::operator()(gpu_mesh* g) const {
  if (!g) return;
  if (R.meshes.erase(g) && g->vao) release_mesh_objects(g);
  delete g;
}

void render_model(model_instance& m, const glm::dmat4& model_view, const glm::dmat4& projection,
                  const scene_light& light) {
  model_mesh& mesh = *m.mesh;
  if (mesh.pmx.indices.empty() || mesh.pmx.bones.empty()) return;
  glm::mat4 mv(model_view);
  glm::mat3 upper(mv);
  if (std::fabs(glm::determinant(upper)) < 1e-12f) return;  // scaled to nothing
  gl_flush_2d();
  init_renderer();
  upload_mesh(mesh);
  const std::vector<glm::mat4>& skin = model_skin(m);

  glBindFramebuffer(GL_FRAMEBUFFER, gl_frame_fbo());
  glViewport(0, 0, screen_width, screen_height);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glFrontFace(GL_CW);  // the model files wind their front faces clockwise

  glUseProgram(R.program);
  glUniform1i(R.u_bone_base, upload_bones(skin));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_BUFFER, R.bone_texture);
  glActiveTexture(GL_TEXTURE0);
  glUniformMatrix4fv(R.u_model_view, 1, GL_FALSE, glm::value_ptr(mv));
  glm::mat3 normal_matrix = glm::transpose(glm::inverse(upper));
  glUniformMatrix3fv(R.u_normal_matrix, 1, GL_FALSE, glm::value_ptr(normal_matrix));
  glm::mat4 proj(projection);
  glUniformMatrix4fv(R.u_projection, 1, GL_FALSE, glm::value_ptr(proj));
  glUniform3fv(R.u_light_dir, 1, glm::value_ptr(light.direction));
  glBindVertexArray(mesh.gpu->vao);

  size_t first = 0;
  for (size_t i = 0; i < mesh.pmx.materials.size(); ++i) {
    const pmx_material& mat = mesh.pmx.materials[i];
    const material_colors& c = m.colors[i];
    size_t count = mat.index_count;
    if (count > 0 && c.dif.a > 0.0f) {
      if (mat.flags & pmx_material_double_sided) glDisable(GL_CULL_FACE);
      else glEnable(GL_CULL_FACE);
      glUniform4fv(R.u_dif, 1, glm::value_ptr(c.dif));
      glUniform3fv(R.u_spc, 1, glm::value_ptr(c.spc));
      glUniform1f(R.u_power, mat.specular_power);
      glUniform3fv(R.u_amb, 1, glm::value_ptr(c.amb));
      GLuint tex = mesh.gpu->textures[i];
      glUniform1i(R.u_textured, tex ? 1 : 0);
      if (tex) glBindTexture(GL_TEXTURE_2D, tex);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(first * sizeof(uint32_t)));
    }
    first += count;
  }
  glBindVertexArray(0);
  // Leave the state the 2D drawing expects.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}
