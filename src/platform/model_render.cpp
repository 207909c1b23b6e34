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
#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <set>

#include <glm/gtc/type_ptr.hpp>

#include "platform/gl_internal.h"
#include "platform/model_internal.h"
#include "platform/platform.h"

// Materials are drawn in batches: consecutive materials that share their texture (or have
// none) and their face culling go out in one draw, each vertex naming its material's slot.
constexpr int batch_materials = 16;

// vao 0 means no GL objects yet, either never uploaded or released by shutdown, and upload_mesh
// rebuilds everything in that case.
struct gpu_mesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  // A batch covers materials [first_material, +materials), indices [first_index, +index_count) and
  // vertices [low_vertex, high_vertex) for the draw's range; texture stays 0 when none of its
  // materials has one.
  struct batch {
    size_t first_material = 0, materials = 0;
    size_t first_index = 0, index_count = 0;
    uint32_t low_vertex = 0, high_vertex = 0;
    GLuint texture = 0;
    bool double_sided = false;
  };
  std::vector<batch> batches;
  // Read per material in render_model to tell the shader whether to sample the picture.
  std::vector<uint8_t> textured;  // per material: its picture was loaded
};

namespace {

// Interleaved layout read by the attribute pointers in upload_mesh: 60 bytes a vertex, with pad
// rounding the single slot byte up to a multiple of four.
struct gpu_vertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint16_t bone[4];
  float weight[4];
  uint8_t slot;  // material slot within its batch
  uint8_t pad[3];
};

// Each bone takes three RGBA32F texels, the top three rows of its matrix. Rows are blended by
// weight, with the first bone always added and the others only when their weight is above zero;
// the bottom row is taken to be (0,0,0,1). Normals use only the xyz of the rows, so translation
// does not affect them.
const char* vertex_src = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in uvec4 a_bone;
layout(location = 4) in vec4 a_weight;
layout(location = 5) in uint a_slot;
uniform samplerBuffer u_bones;  // three rows of each bone's matrix
uniform int u_bone_base;
uniform mat4 u_model_view;
uniform mat3 u_normal_matrix;
uniform mat4 u_projection;
out vec3 v_position;
out vec3 v_normal;
out vec2 v_uv;
flat out uint v_slot;
vec4 row0, row1, row2;
void add_bone(uint i, float w) {
  int b = (u_bone_base + int(i)) * 3;
  row0 += texelFetch(u_bones, b) * w;
  row1 += texelFetch(u_bones, b + 1) * w;
  row2 += texelFetch(u_bones, b + 2) * w;
}
void main() {
  row0 = row1 = row2 = vec4(0.0);
  add_bone(a_bone.x, a_weight.x);
  if (a_weight.y > 0.0) add_bone(a_bone.y, a_weight.y);
  if (a_weight.z > 0.0) add_bone(a_bone.z, a_weight.z);
  if (a_weight.w > 0.0) add_bone(a_bone.w, a_weight.w);
  vec4 p = vec4(a_position, 1.0);
  vec4 q = u_model_view * vec4(dot(row0, p), dot(row1, p), dot(row2, p), 1.0);
  v_position = q.xyz;
  v_normal = u_normal_matrix * vec3(dot(row0.xyz, a_normal), dot(row1.xyz, a_normal), dot(row2.xyz, a_normal));
  v_uv = a_uv;
  v_slot = a_slot;
  gl_Position = u_projection * q;
}
)";

// Back faces flip the normal so double-sided materials light on both sides. The half vector uses
// -v_position because the eye is at the view-space origin. amb.w chooses between the picture and
// plain white, and fragments with near-zero alpha are discarded so they write no depth.
const char* fragment_src = R"(#version 330 core
in vec3 v_position;
in vec3 v_normal;
in vec2 v_uv;
flat in uint v_slot;
uniform sampler2D u_texture;
uniform vec4 u_dif[16];
uniform vec4 u_spc[16];  // w: specular power
uniform vec4 u_amb[16];  // w: 1 when textured
uniform vec3 u_light_dir;
out vec4 frag;
void main() {
  vec4 dif = u_dif[v_slot], spc = u_spc[v_slot], amb = u_amb[v_slot];
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec3 to_light = -u_light_dir;
  float lit = max(dot(n, to_light), 0.0);
  float shine = 0.0;
  if (lit > 0.0 && spc.w > 0.0) {
    vec3 half_way = normalize(to_light + normalize(-v_position));
    shine = pow(max(dot(n, half_way), 0.0), spc.w);
  }
  vec4 base = amb.w > 0.0 ? texture(u_texture, v_uv) : vec4(1.0);
  vec3 c = (dif.rgb * lit + amb.rgb) * base.rgb + spc.rgb * shine;
  float alpha = dif.a * base.a;
  if (alpha < 0.004) discard;
  frag = vec4(min(c, vec3(1.0)), alpha);
}
)";

// 65536 bones of 48 bytes each: 3 MiB of ring storage.
constexpr GLsizeiptr bone_ring_bones = 1 << 16;
constexpr GLsizeiptr bone_bytes = 48;  // three rows of four floats

// The only renderer; ready stays false until init_renderer runs, and shutdown puts it back to the
// starting state.
struct renderer {
  bool ready = false;
  GLuint program = 0;
  GLint u_bone_base, u_model_view, u_normal_matrix, u_projection, u_dif, u_spc, u_amb, u_light_dir;
  GLuint bone_buffer = 0, bone_texture = 0;
  // Also the slot of the next bone written into the ring.
  GLsizeiptr bone_used = 0;  // bones written since the buffer was last renewed
  std::vector<float> rows;  // staging of the rows of one draw
  // A failed load is kept as 0, so a missing file is tried and reported once.
  std::map<std::string, GLuint> textures;  // by resolved path
  // Every live gpu_mesh, so that shutdown can release their objects; gpu_mesh_release removes an
  // entry when its mesh is freed.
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
  // R goes back to its defaults, but the mesh set is kept because those gpu_mesh objects still
  // belong to their model_mesh and must stay findable by gpu_mesh_release and a later shutdown.
  std::set<gpu_mesh*> meshes;
  meshes.swap(R.meshes);
  R = renderer{};
  R.meshes.swap(meshes);
}

// Runs lazily at the first model draw and registers shutdown with the GL layer.
void init_renderer() {
  if (R.ready) return;
  R.program = gl_make_program(vertex_src, fragment_src);
  auto u = [](const char* name) { return glGetUniformLocation(R.program, name); };
  R.u_bone_base = u("u_bone_base");
  R.u_model_view = u("u_model_view");
  R.u_normal_matrix = u("u_normal_matrix");
  R.u_projection = u("u_projection");
  R.u_dif = u("u_dif");
  R.u_spc = u("u_spc");
  R.u_amb = u("u_amb");
  R.u_light_dir = u("u_light_dir");
  glUseProgram(R.program);
  // Unit 0 holds the material picture and unit 1 holds the bone buffer, matching the
  // glActiveTexture calls in render_model.
  glUniform1i(u("u_texture"), 0);
  glUniform1i(u("u_bones"), 1);
  glGenBuffers(1, &R.bone_buffer);
  glBindBuffer(GL_TEXTURE_BUFFER, R.bone_buffer);
  // Storage only; upload_bones fills it at each draw.
  glBufferData(GL_TEXTURE_BUFFER, bone_ring_bones * bone_bytes, nullptr, GL_STREAM_DRAW);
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
  // A model in the working folder has an empty parent, so the search starts at ".".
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
  // On a little-endian machine ABGR8888 lays its bytes out R, G, B, A, which is what GL_RGBA with
  // GL_UNSIGNED_BYTE reads.
  SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
  if (rgba) {
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The row length is taken from the pitch so padded rows upload correctly; it is reset
    // afterwards so later uploads are not affected.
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

// Creates and registers the gpu_mesh at its first call; after that it does nothing until shutdown
// clears vao.
void upload_mesh(model_mesh& mesh) {
  if (!mesh.gpu) {
    mesh.gpu.reset(new gpu_mesh());
    R.meshes.insert(mesh.gpu.get());
  }
  gpu_mesh& g = *mesh.gpu;
  if (g.vao) return;
  const pmx_model& pmx = mesh.pmx;
  // Vertices regrouped material by material (a vertex that two materials share is copied), so
  // that each batch reads one compact range of the vertex buffer.
  std::vector<GLuint> textures;
  for (const pmx_material& mat : pmx.materials)
    textures.push_back(mat.texture >= 0
                           ? load_texture(resolve_texture(mesh.path, pmx.textures[static_cast<size_t>(mat.texture)]))
                           : 0);
  g.textured.clear();
  for (GLuint t : textures) g.textured.push_back(t != 0);
  std::vector<gpu_vertex> verts;
  std::vector<uint32_t> indices;
  verts.reserve(pmx.vertices.size());
  indices.reserve(pmx.indices.size());
  std::vector<uint32_t> placed(pmx.vertices.size());
  g.batches.clear();
  size_t first = 0;
  for (size_t i = 0; i < pmx.materials.size(); ++i) {
    const pmx_material& mat = pmx.materials[i];
    bool double_sided = mat.flags & pmx_material_double_sided;
    gpu_mesh::batch* b = g.batches.empty() ? nullptr : &g.batches.back();
    // A new batch starts at the first material, when the batch is full, when culling differs, or
    // when both sides have textures and they differ. A material without a texture joins any batch.
    // With A(tex 5), B(none), C(tex 5), D(tex 7), A, B and C share a batch and D starts another.
    if (!b || b->materials == batch_materials || b->double_sided != double_sided ||
        (textures[i] && b->texture && textures[i] != b->texture)) {
      g.batches.push_back({i, 0, first, 0, static_cast<uint32_t>(verts.size()), 0, 0, double_sided});
      b = &g.batches.back();
    }
    if (textures[i]) b->texture = textures[i];
    uint8_t slot = static_cast<uint8_t>(b->materials++);
    // placed is cleared for each material, so a vertex shared by two materials is copied and each
    // material's vertices stay contiguous.
    std::fill(placed.begin(), placed.end(), UINT32_MAX);
    // Materials own consecutive runs of the file's indices, in material order, starting at first.
    for (size_t k = first; k < first + mat.index_count; ++k) {
      uint32_t src = pmx.indices[k];
      if (placed[src] == UINT32_MAX) {
        placed[src] = static_cast<uint32_t>(verts.size());
        const pmx_vertex& v = pmx.vertices[src];
        gpu_vertex o{};
        for (int c = 0; c < 3; ++c) {
          o.position[c] = v.position[c];
          o.normal[c] = v.normal[c];
        }
        o.uv[0] = v.uv.x;
        o.uv[1] = v.uv.y;
        for (int c = 0; c < 4; ++c) {
          // Only 16-bit bone indexes fit; any larger one is stored as bone 0.
          o.bone[c] = static_cast<uint16_t>(v.bone[c] < 65536 ? v.bone[c] : 0);
          o.weight[c] = v.weight[c];
        }
        o.slot = slot;
        verts.push_back(o);
      }
      indices.push_back(placed[src]);
    }
    b->index_count += mat.index_count;
    // This end is exclusive; the draw passes high_vertex - 1 as its inclusive end.
    b->high_vertex = static_cast<uint32_t>(verts.size());
    first += mat.index_count;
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
  // Integer attribute pointers hand the shader exact uvec4 and uint values rather than converted
  // floats.
  glVertexAttribIPointer(3, 4, GL_UNSIGNED_SHORT, sizeof(gpu_vertex), reinterpret_cast<void*>(offsetof(gpu_vertex, bone)));
  attr(4, 4, offsetof(gpu_vertex, weight));
  glEnableVertexAttribArray(5);
  glVertexAttribIPointer(5, 1, GL_UNSIGNED_BYTE, sizeof(gpu_vertex), reinterpret_cast<void*>(offsetof(gpu_vertex, slot)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
}

// Copies the rows of the bone matrices into the texture buffer; returns the first bone's slot.
GLint upload_bones(const std::vector<glm::mat4>& skin) {
  GLsizeiptr n = std::min(static_cast<GLsizeiptr>(skin.size()), bone_ring_bones);
  R.rows.resize(static_cast<size_t>(n) * 12);
  float* out = R.rows.data();
  for (GLsizeiptr b = 0; b < n; ++b) {
    const glm::mat4& m = skin[static_cast<size_t>(b)];
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) *out++ = m[c][r];
  }
  glBindBuffer(GL_TEXTURE_BUFFER, R.bone_buffer);
  // With 65000 bones used and 600 more to write, 65600 exceeds 65536, so the buffer is renewed and
  // the write starts at slot 0.
  if (R.bone_used + n > bone_ring_bones) {
    // Full: take fresh storage (the draws still reading the old one keep it) and start over.
    glBufferData(GL_TEXTURE_BUFFER, bone_ring_bones * bone_bytes, nullptr, GL_STREAM_DRAW);
    R.bone_used = 0;
  }
  GLint base = static_cast<GLint>(R.bone_used);
  // Unsynchronized: GL does not wait for earlier draws. Each write goes past the rows written
  // since the last renewal, so no earlier draw's rows in the current storage are written over.
  GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
  if (void* dst = glMapBufferRange(GL_TEXTURE_BUFFER, R.bone_used * bone_bytes, n * bone_bytes, access)) {
    std::memcpy(dst, R.rows.data(), static_cast<size_t>(n * bone_bytes));
    glUnmapBuffer(GL_TEXTURE_BUFFER);
  }
  R.bone_used += n;
  return base;
}

}  // namespace

void gpu_mesh_release::operator()(gpu_mesh* g) const {
  if (!g) return;
  // Objects are deleted only for a registered mesh whose vao is still live; after shutdown vao is
  // 0 and only the memory is freed.
  if (R.meshes.erase(g) && g->vao) release_mesh_objects(g);
  delete g;
}

void render_model(model_instance& m, const glm::dmat4& model_view, const glm::dmat4& projection,
                  const scene_light& light) {
  model_mesh& mesh = *m.mesh;
  // Empty meshes are skipped, and so are views whose 3x3 part can hardly be inverted, since the
  // normal matrix needs that inverse.
  if (mesh.pmx.indices.empty() || mesh.pmx.bones.empty()) return;
  glm::mat4 mv(model_view);
  glm::mat3 upper(mv);
  if (std::fabs(glm::determinant(upper)) < 1e-12f) return;  // scaled to nothing
  // Pending 2D drawing goes out first, so it lies under the model in drawing order.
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
  // Colour blends over what is there; alpha accumulates the same way, so the picture's alpha stays
  // consistent.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // The model files wind their front faces clockwise; a mirroring scale turns that around.
  glFrontFace(glm::determinant(upper) > 0.0f ? GL_CW : GL_CCW);

  glUseProgram(R.program);
  // The base slot lets the shader find this draw's rows in the ring.
  glUniform1i(R.u_bone_base, upload_bones(skin));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_BUFFER, R.bone_texture);
  glActiveTexture(GL_TEXTURE0);
  glUniformMatrix4fv(R.u_model_view, 1, GL_FALSE, glm::value_ptr(mv));
  // The inverse transpose keeps normals perpendicular to their surfaces under unequal scaling.
  glm::mat3 normal_matrix = glm::transpose(glm::inverse(upper));
  glUniformMatrix3fv(R.u_normal_matrix, 1, GL_FALSE, glm::value_ptr(normal_matrix));
  glm::mat4 proj(projection);
  glUniformMatrix4fv(R.u_projection, 1, GL_FALSE, glm::value_ptr(proj));
  glUniform3fv(R.u_light_dir, 1, glm::value_ptr(light.direction));
  glBindVertexArray(mesh.gpu->vao);

  // Sized for the largest batch, since upload_mesh never puts more than batch_materials materials
  // in one.
  glm::vec4 dif[batch_materials], spc[batch_materials], amb[batch_materials];
  for (const gpu_mesh::batch& b : mesh.gpu->batches) {
    if (b.index_count == 0) continue;
    for (size_t k = 0; k < b.materials; ++k) {
      const pmx_material& mat = mesh.pmx.materials[b.first_material + k];
      const material_colors& c = m.colors[b.first_material + k];
      dif[k] = c.dif;
      // The shader takes the specular power from w.
      spc[k] = glm::vec4(glm::vec3(c.spc), mat.specular_power);
      // w is 1 only for a material whose picture loaded, so a batch without a texture never
      // samples.
      amb[k] = glm::vec4(glm::vec3(c.amb), mesh.gpu->textured[b.first_material + k] ? 1.0f : 0.0f);
    }
    GLsizei n = static_cast<GLsizei>(b.materials);
    glUniform4fv(R.u_dif, n, glm::value_ptr(dif[0]));
    glUniform4fv(R.u_spc, n, glm::value_ptr(spc[0]));
    glUniform4fv(R.u_amb, n, glm::value_ptr(amb[0]));
    if (b.double_sided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    if (b.texture) glBindTexture(GL_TEXTURE_2D, b.texture);
    // The end of the vertex range is inclusive here.
    glDrawRangeElements(GL_TRIANGLES, b.low_vertex, b.high_vertex - 1, static_cast<GLsizei>(b.index_count),
                        GL_UNSIGNED_INT, reinterpret_cast<void*>(b.first_index * sizeof(uint32_t)));
  }
  glBindVertexArray(0);
  // Leave the state the 2D drawing expects.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}
