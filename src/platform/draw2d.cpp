// 2D drawing: one batched textured-triangle renderer into the offscreen picture, a glyph atlas
// for text, pictures, and the copy of the picture to the window.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include "core/cp932.h"
#include "platform/gl_internal.h"
#include "platform/internal.h"

namespace {

// One vertex per triangle corner. The field order must match the offsetof attribute pointers set
// in draw2d_init.
struct vertex {
  float x, y, u, v;
  float r, g, b, a;
  float opaque;  // 1: ignore the texture's alpha
};

// A picture handle's slot; tex 0 marks a free slot that picture_of refuses and add_picture reuses.
struct picture {
  GLuint tex = 0;
  int w = 0, h = 0;
  bool flipped = false;  // rows stored bottom-up (a copy of the picture itself)
};

// A font handle's slot; used false frees it for create_font. size is the pixel height given to the
// TTF cache.
struct font_entry {
  int size = 0;
  int thickness = -1;
  bool used = false;
};

// A cached glyph: its rectangle in the atlas as UVs, and its size in pixels.
struct glyph {
  float u0, v0, u1, v1;
  int w, h;
};

// Edge of the square single-channel glyph atlas, in texels.
constexpr int atlas_size = 2048;

// All state of the 2D module. draw2d_end resets it to defaults, which leaves fbo 0 and turns
// clear_draw_screen into a no-op.
struct renderer {
  GLuint program = 0;
  GLuint vao = 0, vbo = 0;
  GLint u_screen = -1;
  GLuint white_tex = 0;
  GLuint fbo = 0, color_tex = 0, depth_rb = 0;
  GLuint atlas_tex = 0;
  // Shelf packing cursor: the next free x on the current row, that row's top, and its tallest
  // glyph so far.
  int atlas_x = 0, atlas_y = 0, atlas_row_h = 0;
  // Keyed by (pixel size << 32) | code point, so the same character at two sizes is two entries.
  std::unordered_map<uint64_t, glyph> glyphs;
  // A failed open is cached as null, so a bad size is neither retried nor reported twice.
  std::map<int, TTF_Font*> ttf_by_size;
  std::vector<font_entry> fonts;
  std::vector<picture> pictures;
  // Vertices waiting for one draw call, all sampling batch_tex.
  std::vector<vertex> batch;
  uint64_t ops = 0;  // drawing operations so far (draw2d_ops)
  // The page was cleared and the clear not yet handed to GL: it goes with the first drawing after
  // it. A page cleared again before anything reached GL (a progress page held back, then
  // replaced) costs a software renderer nothing.
  bool clear_pending = false;
  // Texture of the pending batch; 0 falls back to the white texture when flushed.
  GLuint batch_tex = 0;
  int default_font = -1;
  // Run by draw2d_end before any GL object of this module is deleted.
  std::vector<void (*)()> shutdown_hooks;
} R;

// Maps game pixels to clip space with y flipped: x 0 becomes -1 and x screen.x becomes +1, y 0
// (top) becomes +1 and y screen.y becomes -1.
const char* vertex_src = R"(#version 330 core
layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in float opaque;
uniform vec2 screen;
out vec2 v_uv;
out vec4 v_color;
out float v_opaque;
void main() {
  gl_Position = vec4(pos.x / screen.x * 2.0 - 1.0, 1.0 - pos.y / screen.y * 2.0, 0.0, 1.0);
  v_uv = uv;
  v_color = color;
  v_opaque = opaque;
}
)";

// opaque 1 forces the texel's alpha to 1. The vertex colour multiplies the texel, so the white
// texture gives plain colour, and the swizzled atlas gives colour with the glyph coverage as
// alpha.
const char* fragment_src = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in float v_opaque;
uniform sampler2D tex;
out vec4 frag;
void main() {
  vec4 t = texture(tex, v_uv);
  t.a = mix(t.a, 1.0, v_opaque);
  frag = v_color * t;
}
)";

// color_t holds 0xRRGGBB with no alpha: 0xFF8000 gives r 1, g 128/255 ≈ 0.502, b 0.
void color_floats(color_t c, float* r, float* g, float* b) {
  *r = ((c >> 16) & 0xFF) / 255.0f;
  *g = ((c >> 8) & 0xFF) / 255.0f;
  *b = (c & 0xFF) / 255.0f;
}

// One draw call binds one texture, so switching textures first flushes the vertices queued for the
// old one.
void use_texture(GLuint tex) {
  if (tex != R.batch_tex && !R.batch.empty()) gl_flush_2d();
  R.batch_tex = tex;
}

// A quad is two triangles (a, b, c) and (a, c, d), six vertices in all, and it counts as one
// operation.
void push_quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
               color_t c, float alpha = 1.0f, float opaque = 0.0f) {
  float r, g, b;
  color_floats(c, &r, &g, &b);
  vertex a{x0, y0, u0, v0, r, g, b, alpha, opaque};
  vertex bq{x1, y0, u1, v0, r, g, b, alpha, opaque};
  vertex cq{x1, y1, u1, v1, r, g, b, alpha, opaque};
  vertex d{x0, y1, u0, v1, r, g, b, alpha, opaque};
  R.batch.insert(R.batch.end(), {a, bq, cq, a, cq, d});
  ++R.ops;
}

// Samples UV (0.5, 0.5) and does not choose a texture, so callers select the white texture first,
// as thick_line and draw_oval do.
void push_triangle(float x0, float y0, float x1, float y1, float x2, float y2, color_t c) {
  float r, g, b;
  color_floats(c, &r, &g, &b);
  R.batch.push_back({x0, y0, 0.5f, 0.5f, r, g, b, 1, 0});
  R.batch.push_back({x1, y1, 0.5f, 0.5f, r, g, b, 1, 0});
  R.batch.push_back({x2, y2, 0.5f, 0.5f, r, g, b, 1, 0});
  ++R.ops;
}

// All four corners sample the centre of the 1x1 white texel, so the rectangle is flat colour.
void solid_rect(float x0, float y0, float x1, float y1, color_t c) {
  use_texture(R.white_tex);
  push_quad(x0, y0, x1, y1, 0.5f, 0.5f, 0.5f, 0.5f, c);
}

// A line as a quad of the given thickness between pixel centres.
void thick_line(float x0, float y0, float x1, float y1, color_t c, float thickness) {
  use_texture(R.white_tex);
  float dx = x1 - x0, dy = y1 - y0;
  float len = std::sqrt(dx * dx + dy * dy);
  // A line with no length becomes a square of side thickness around its point.
  if (len < 1e-4f) {
    solid_rect(x0 - thickness / 2, y0 - thickness / 2, x0 + thickness / 2, y0 + thickness / 2, c);
    return;
  }
  // (nx, ny) is the unit normal scaled to half the thickness. For (0.5, 0.5) to (10.5, 0.5) at
  // thickness 1, it is (0, 0.5). The half-pixel extension then makes the quad span x 0..11 and y
  // 0..1, which covers pixels 0..10 of row 0.
  float nx = -dy / len * thickness / 2, ny = dx / len * thickness / 2;
  // Extend half a pixel at both ends so the end pixels are covered.
  float ex = dx / len * 0.5f, ey = dy / len * 0.5f;
  x0 -= ex; y0 -= ey; x1 += ex; y1 += ey;
  push_triangle(x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, c);
  push_triangle(x0 + nx, y0 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny, c);
}

// Nearest filtering and clamped edges. An unpack alignment of 1 lets rows of any byte width (such
// as R8 glyph rows) upload without padding.
GLuint make_texture(int w, int h, GLenum internal, GLenum format, const void* data) {
  GLuint t;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, GL_UNSIGNED_BYTE, data);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

// Opens the font file once per pixel size and returns the cached handle, which may be null, after
// that.
TTF_Font* ttf_for_size(int size) {
  auto it = R.ttf_by_size.find(size);
  if (it != R.ttf_by_size.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(PYD_FONT_PATH, size);
  if (!f) std::fprintf(stderr, "cannot open font %s: %s\n", PYD_FONT_PATH, TTF_GetError());
  else TTF_SetFontHinting(f, TTF_HINTING_NORMAL);
  R.ttf_by_size[size] = f;
  return f;
}

void reset_atlas() {
  // The flush must come first, because queued vertices still hold UVs into the atlas that is about
  // to be wiped.
  gl_flush_2d();
  R.glyphs.clear();
  R.atlas_x = R.atlas_y = R.atlas_row_h = 0;
  std::vector<uint8_t> zero(static_cast<size_t>(atlas_size) * atlas_size, 0);
  glBindTexture(GL_TEXTURE_2D, R.atlas_tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas_size, atlas_size, GL_RED, GL_UNSIGNED_BYTE, zero.data());
}

// Looks up the glyph, or renders it white, keeps only its alpha and packs it into the atlas on the
// current shelf. Null means it cannot be drawn (no font, no rendering, or larger than the atlas).
const glyph* glyph_for(int size, uint32_t cp) {
  uint64_t key = (static_cast<uint64_t>(size) << 32) | cp;
  auto it = R.glyphs.find(key);
  if (it != R.glyphs.end()) return &it->second;
  TTF_Font* f = ttf_for_size(size);
  if (!f) return nullptr;
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = TTF_RenderGlyph32_Blended(f, cp, white);
  if (!s) return nullptr;
  // In ARGB8888 each pixel is one 32-bit value with alpha in the top byte, which the loop below
  // reads as row[x] >> 24.
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!conv) return nullptr;
  int w = conv->w, h = conv->h;
  if (w > atlas_size || h > atlas_size) {
    SDL_FreeSurface(conv);
    return nullptr;
  }
  // The glyph plus its one-texel gap does not fit on this shelf, so a new shelf starts below the
  // tallest glyph with a one-texel gap.
  if (R.atlas_x + w + 1 > atlas_size) {
    R.atlas_x = 0;
    R.atlas_y += R.atlas_row_h + 1;
    R.atlas_row_h = 0;
  }
  // When the atlas is full, every cached glyph is dropped and the atlas is cleared; the retry then
  // places this glyph at (0, 0).
  if (R.atlas_y + h + 1 > atlas_size) {
    reset_atlas();
    return glyph_for(size, cp);  // the atlas is empty now, so this cannot recurse again
  }
  std::vector<uint8_t> alpha(static_cast<size_t>(w) * h);
  SDL_LockSurface(conv);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch);
    for (int x = 0; x < w; ++x) alpha[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(row[x] >> 24);
  }
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  glBindTexture(GL_TEXTURE_2D, R.atlas_tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, R.atlas_x, R.atlas_y, w, h, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
  glyph g{static_cast<float>(R.atlas_x) / atlas_size, static_cast<float>(R.atlas_y) / atlas_size,
          static_cast<float>(R.atlas_x + w) / atlas_size, static_cast<float>(R.atlas_y + h) / atlas_size, w, h};
  // Advance the cursor past the glyph plus a one-texel gap so neighbours do not bleed into each
  // other.
  R.atlas_x += w + 1;
  if (h > R.atlas_row_h) R.atlas_row_h = h;
  return &R.glyphs.emplace(key, g).first->second;
}

bool valid_font(int handle) {
  return handle >= 0 && handle < static_cast<int>(R.fonts.size()) && R.fonts[handle].used;
}

picture* picture_of(int handle) {
  if (handle < 0 || handle >= static_cast<int>(R.pictures.size()) || !R.pictures[handle].tex) return nullptr;
  return &R.pictures[handle];
}

// The low lines ('_' and its full-width form). The font draws them under the baseline, below the
// cell of `size` rows a text owns, where the next line or a row's box covers them, and its hinting
// erases them outright at 12 and 16 pixels. They are drawn instead as a bar on the cell's last
// row(s), across the whole cell, so that names such as "my_univ" keep their underscores.
bool low_line(uint32_t cp) { return cp == '_' || cp == 0xFF3F; }

// For size 16 and ey 1: bottom = round(y) + 16, and the thickness is max(1, round(max(1, 0) * 1))
// = 1, so the bar covers row y + 15. Size 40 gives 40 / 20 = 2 rows.
void low_line_draw(float pen, float y, float advance, int size, double ey, color_t color) {
  const float bottom = std::round(y) + std::round(static_cast<float>(size * ey));
  const float thickness = std::max(1.0f, std::round(static_cast<float>(std::max(1, size / 20) * ey)));
  solid_rect(std::round(pen), bottom - thickness, std::round(pen + advance), bottom, color);
}

void draw_text(float x, float y, double ex, double ey, std::string_view text, color_t color, int font) {
  // An invalid handle falls back to the default font; if that is invalid too, nothing is drawn.
  if (!valid_font(font)) font = R.default_font;
  if (!valid_font(font)) return;
  int size = R.fonts[font].size;
  log_text(text, static_cast<int>(x), static_cast<int>(y), color, size);
  float pen = x;
  size_t i = 0;
  while (i < text.size()) {
    uint32_t cp = utf8_next(text, i);
    // Advance is cells * size / 2 * ex: at size 16, a two-cell (full-width) character moves the
    // pen 16 pixels and a one-cell character 8.
    float advance = static_cast<float>(codepoint_cells(cp) * size / 2.0 * ex);
    // A newline is skipped before the pen moves, so it takes no width and the text stays on one
    // row.
    if (cp == '\n') continue;
    if (low_line(cp)) {
      low_line_draw(pen, y, advance, size, ey, color);
    } else if (cp != ' ' && cp != 0x3000) {
      const glyph* g = glyph_for(size, cp);
      if (g) {
        use_texture(R.atlas_tex);
        // A full-width glyph is centred in its cell; the font's own advance may differ slightly.
        float gw = static_cast<float>(g->w * ex), gh = static_cast<float>(g->h * ey);
        float cell = advance;
        float gx = pen + (cell - gw) / 2.0f;
        // Half-width glyphs start at the pen instead of being centred.
        if (codepoint_cells(cp) == 1) gx = pen;
        push_quad(std::round(gx), std::round(y), std::round(gx) + gw, std::round(y) + gh, g->u0, g->v0, g->u1, g->v1, color);
      }
    }
    pen += advance;
  }
}

// Reuses the first freed slot, so handles stay small; otherwise it appends.
int add_picture(const picture& p) {
  for (size_t i = 0; i < R.pictures.size(); ++i)
    if (!R.pictures[i].tex) {
      R.pictures[i] = p;
      return static_cast<int>(i);
    }
  R.pictures.push_back(p);
  return static_cast<int>(R.pictures.size() - 1);
}

void draw_picture(int x, int y, int handle, bool transparent, bool mirrored) {
  picture* p = picture_of(handle);
  if (!p) return;
  use_texture(p->tex);
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  // A flipped picture has its rows bottom-up, so swapping v draws it upright. A mirrored one swaps
  // u to turn it left to right.
  if (p->flipped) std::swap(v0, v1);
  if (mirrored) std::swap(u0, u1);
  push_quad(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + p->w), static_cast<float>(y + p->h),
            u0, v0, u1, v1, 0xFFFFFF, 1.0f, transparent ? 0.0f : 1.0f);
}

}  // namespace

// ---- GL helpers shared with the 3D module ----------------------------------------------------

GLuint gl_make_program(const char* vs, const char* fs) {
  // A compile or link error prints the GL log and aborts the process; this never returns a broken
  // program.
  auto compile = [](GLenum type, const char* src) {
    GLuint sh = glCreateShader(type);
    glShaderSource(sh, 1, &src, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[2048];
      glGetShaderInfoLog(sh, sizeof log, nullptr, log);
      std::fprintf(stderr, "shader compile failed: %s\n", log);
      std::abort();
    }
    return sh;
  };
  GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    std::fprintf(stderr, "shader link failed: %s\n", log);
    std::abort();
  }
  // The linked program keeps what it needs, so the shader objects can go.
  glDeleteShader(v);
  glDeleteShader(f);
  return p;
}

GLuint gl_frame_fbo() { return R.fbo; }

void gl_on_shutdown(void (*release)()) { R.shutdown_hooks.push_back(release); }

void gl_flush_2d() {
  // The deferred clear goes out before any vertices. Depth writes are enabled so that the depth
  // part of the clear takes effect whatever state the 3D code left.
  if (R.clear_pending) {
    R.clear_pending = false;
    glBindFramebuffer(GL_FRAMEBUFFER, R.fbo);
    glViewport(0, 0, screen_width, screen_height);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // With nothing queued, only the pending clear (if any) reaches GL.
  if (R.batch.empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, R.fbo);
  glViewport(0, 0, screen_width, screen_height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour blends by source alpha. Destination alpha takes source alpha plus the rest of what was
  // there.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(R.program);
  glUniform2f(R.u_screen, static_cast<float>(screen_width), static_cast<float>(screen_height));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, R.batch_tex ? R.batch_tex : R.white_tex);
  glBindVertexArray(R.vao);
  glBindBuffer(GL_ARRAY_BUFFER, R.vbo);
  // The whole batch is uploaded again on every flush as streaming data.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(R.batch.size() * sizeof(vertex)), R.batch.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(R.batch.size()));
  glBindVertexArray(0);
  // batch_tex is kept, so further vertices for the same texture keep batching.
  R.batch.clear();
}

// ---- module life -----------------------------------------------------------------------------

bool draw2d_init() {
  R.program = gl_make_program(vertex_src, fragment_src);
  R.u_screen = glGetUniformLocation(R.program, "screen");
  glUseProgram(R.program);
  // The sampler reads texture unit 0, which gl_flush_2d activates.
  glUniform1i(glGetUniformLocation(R.program, "tex"), 0);
  glGenVertexArrays(1, &R.vao);
  glGenBuffers(1, &R.vbo);
  glBindVertexArray(R.vao);
  glBindBuffer(GL_ARRAY_BUFFER, R.vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(vertex), reinterpret_cast<void*>(offsetof(vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(vertex), reinterpret_cast<void*>(offsetof(vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(vertex), reinterpret_cast<void*>(offsetof(vertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(vertex), reinterpret_cast<void*>(offsetof(vertex, opaque)));
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  R.white_tex = make_texture(1, 1, GL_RGBA8, GL_RGBA, white);
  R.atlas_tex = make_texture(atlas_size, atlas_size, GL_R8, GL_RED, nullptr);
  // Applies to the atlas because make_texture left it bound: reads return (1, 1, 1, red), so
  // coverage becomes alpha.
  GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  // The atlas was created without data, so it is zeroed here.
  reset_atlas();

  R.color_tex = make_texture(screen_width, screen_height, GL_RGBA8, GL_RGBA, nullptr);
  glGenRenderbuffers(1, &R.depth_rb);
  glBindRenderbuffer(GL_RENDERBUFFER, R.depth_rb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, screen_width, screen_height);
  glGenFramebuffers(1, &R.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, R.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, R.color_tex, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, R.depth_rb);
  // Without a complete offscreen picture, init fails before any font or clear.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    std::fprintf(stderr, "offscreen picture could not be created\n");
    return false;
  }
  R.default_font = create_font(16);
  // Must follow the framebuffer setup, because clear_draw_screen does nothing while fbo is 0.
  clear_draw_screen();
  return true;
}

void draw2d_end() {
  // Hooks run first, while the shared GL objects still exist.
  for (auto hook : R.shutdown_hooks) hook();
  R.shutdown_hooks.clear();
  for (auto& p : R.pictures)
    if (p.tex) glDeleteTextures(1, &p.tex);
  R.pictures.clear();
  for (auto& [size, f] : R.ttf_by_size)
    if (f) TTF_CloseFont(f);
  R.ttf_by_size.clear();
  R.fonts.clear();
  R.glyphs.clear();
  glDeleteTextures(1, &R.atlas_tex);
  glDeleteTextures(1, &R.white_tex);
  glDeleteTextures(1, &R.color_tex);
  glDeleteRenderbuffers(1, &R.depth_rb);
  glDeleteFramebuffers(1, &R.fbo);
  glDeleteBuffers(1, &R.vbo);
  glDeleteVertexArrays(1, &R.vao);
  glDeleteProgram(R.program);
  // Returns every handle, counter and flag to its default, so a later draw2d_init starts empty.
  R = renderer{};
}

uint64_t draw2d_ops() { return R.ops; }

void draw2d_reset_frame() {
  R.batch.clear();
  clear_draw_screen();
}

void window_to_game(int wx, int wy, int* gx, int* gy) {
  auto& s = pstate();
  int ww = screen_width, wh = screen_height;
  if (s.window) SDL_GetWindowSize(s.window, &ww, &wh);
  // A window of exactly the game size maps point for point.
  if (ww == screen_width && wh == screen_height) {
    *gx = wx;
    *gy = wy;
    return;
  }
  // Letterboxed like draw2d_present. In a window twice the picture's size both ways, the scale is
  // 2 and the offsets are 0, so window (100, 50) maps to game (50, 25). floor sends points in the
  // black bars to negative or out-of-range values.
  double scale = std::min(static_cast<double>(ww) / screen_width, static_cast<double>(wh) / screen_height);
  double ox = (ww - screen_width * scale) / 2, oy = (wh - screen_height * scale) / 2;
  *gx = static_cast<int>(std::floor((wx - ox) / scale));
  *gy = static_cast<int>(std::floor((wy - oy) / scale));
}

void draw2d_present(bool capture) {
  auto& s = pstate();
  gl_flush_2d();
  if (capture) {
    std::vector<uint8_t> rows(static_cast<size_t>(screen_width) * screen_height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, R.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // glReadPixels returns rows bottom-up; the loop below stores them top-down in s.pixels.
    glReadPixels(0, 0, screen_width, screen_height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    s.pixels.resize(rows.size());
    size_t stride = static_cast<size_t>(screen_width) * 4;
    for (int y = 0; y < screen_height; ++y)
      std::memcpy(&s.pixels[y * stride], &rows[(screen_height - 1 - y) * stride], stride);
  }
  // A hidden window still gets the capture but no blit or swap.
  if (s.config.hidden) return;
  int dw = screen_width, dh = screen_height;
  SDL_GL_GetDrawableSize(s.window, &dw, &dh);
  double scale = std::min(static_cast<double>(dw) / screen_width, static_cast<double>(dh) / screen_height);
  int w = static_cast<int>(screen_width * scale), h = static_cast<int>(screen_height * scale);
  int ox = (dw - w) / 2, oy = (dh - h) / 2;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, dw, dh);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, R.fbo);
  glBlitFramebuffer(0, 0, screen_width, screen_height, ox, oy, ox + w, oy + h, GL_COLOR_BUFFER_BIT,
                    (w == screen_width && h == screen_height) ? GL_NEAREST : GL_LINEAR);
  SDL_GL_SwapWindow(s.window);
  // Rebinds the offscreen picture so that later drawing does not go to the window.
  glBindFramebuffer(GL_FRAMEBUFFER, R.fbo);
}

void log_text(std::string_view text, int x, int y, color_t color, int size) {
  auto& s = pstate();
  if (!s.config.test_mode) return;
  s.pending.texts.push_back({std::string(text), x, y, color, size});
}

void log_box(int x1, int y1, int x2, int y2, color_t color, bool filled) {
  auto& s = pstate();
  if (!s.config.test_mode) return;
  s.pending.boxes.push_back({x1, y1, x2, y2, color, filled});
}

// ---- public drawing --------------------------------------------------------------------------

color_t get_color(int r, int g, int b) {
  // Each channel is clamped to 0..255: get_color(300, -5, 128) gives 0xFF0080.
  auto c8 = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
  return (c8(r) << 16) | (c8(g) << 8) | c8(b);
}

// Queued vertices are dropped, not drawn. The clear is deferred to the next flush, it counts as
// one operation, and the test-mode frame record starts empty.
void clear_draw_screen() {
  if (!R.fbo) return;
  R.batch.clear();
  ++R.ops;
  R.clear_pending = true;
  pstate().pending = frame_record{};
}

void draw_box(int x1, int y1, int x2, int y2, color_t color, bool filled) {
  log_box(x1, y1, x2, y2, color, filled);
  // Corners may come in any order; they are inclusive, so (2, 3)-(5, 7) becomes the rectangle x
  // 2..6, y 3..8.
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  float l = static_cast<float>(x1), t = static_cast<float>(y1);
  float r = static_cast<float>(x2 + 1), b = static_cast<float>(y2 + 1);
  if (filled) {
    solid_rect(l, t, r, b, color);
    return;
  }
  // Top and bottom rows span the full width; the sides fill only between them, so no pixel is
  // drawn twice.
  solid_rect(l, t, r, t + 1, color);
  solid_rect(l, b - 1, r, b, color);
  solid_rect(l, t + 1, l + 1, b - 1, color);
  solid_rect(r - 1, t + 1, r, b - 1, color);
}

void draw_line(int x1, int y1, int x2, int y2, color_t color, int thickness) {
  // Shifting by 0.5 runs the line through pixel centres; thickness is at least 1.
  thick_line(x1 + 0.5f, y1 + 0.5f, x2 + 0.5f, y2 + 0.5f, color, static_cast<float>(thickness < 1 ? 1 : thickness));
}

void draw_pixel(int x, int y, color_t color) {
  solid_rect(static_cast<float>(x), static_cast<float>(y), x + 1.0f, y + 1.0f, color);
}

void draw_oval(int x, int y, int rx, int ry, color_t color, bool filled) {
  if (rx < 0 || ry < 0) return;
  use_texture(R.white_tex);
  // Segments are (rx + ry) * 2 clamped to 16..256: radii 10 and 10 give 40, radii 2 and 3 give 16.
  int segments = std::max(16, std::min(256, (rx + ry) * 2));
  float cx = x + 0.5f, cy = y + 0.5f;
  float px = cx + rx, py = cy;
  for (int i = 1; i <= segments; ++i) {
    double a = 2 * M_PI * i / segments;
    float nx = cx + static_cast<float>(rx * std::cos(a)), ny = cy + static_cast<float>(ry * std::sin(a));
    // Filled ovals are a fan of triangles from the centre; outlines are one-pixel lines between
    // successive points.
    if (filled) push_triangle(cx, cy, px, py, nx, ny, color);
    else thick_line(px, py, nx, ny, color, 1.0f);
    px = nx;
    py = ny;
  }
}

void draw_circle(int x, int y, int r, color_t color, bool filled) { draw_oval(x, y, r, r, color, filled); }

int load_graph(const std::string& path) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return -1;
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  if (!conv) return -1;
  std::vector<uint8_t> px(static_cast<size_t>(conv->w) * conv->h * 4);
  SDL_LockSurface(conv);
  // Copies row by row to drop the surface's pitch padding.
  for (int y = 0; y < conv->h; ++y)
    std::memcpy(&px[static_cast<size_t>(y) * conv->w * 4], static_cast<uint8_t*>(conv->pixels) + y * conv->pitch,
                static_cast<size_t>(conv->w) * 4);
  SDL_UnlockSurface(conv);
  picture p;
  p.w = conv->w;
  p.h = conv->h;
  SDL_FreeSurface(conv);
  gl_flush_2d();
  p.tex = make_texture(p.w, p.h, GL_RGBA8, GL_RGBA, px.data());
  return add_picture(p);
}

void delete_graph(int handle) {
  picture* p = picture_of(handle);
  if (!p) return;
  // The flush comes first, because queued vertices may still sample this texture.
  gl_flush_2d();
  glDeleteTextures(1, &p->tex);
  *p = picture{};
}

bool get_graph_size(int handle, int* w, int* h) {
  picture* p = picture_of(handle);
  if (!p) return false;
  if (w) *w = p->w;
  if (h) *h = p->h;
  return true;
}

void draw_graph(int x, int y, int handle, bool transparent) { draw_picture(x, y, handle, transparent, false); }
void draw_turn_graph(int x, int y, int handle, bool transparent) { draw_picture(x, y, handle, transparent, true); }

int load_graph_screen(int x, int y, const std::string& path, bool transparent) {
  int h = load_graph(path);
  if (h < 0) return -1;
  draw_graph(x, y, h, transparent);
  // Flushed before deletion so the queued quad is drawn while its texture still exists.
  gl_flush_2d();
  delete_graph(h);
  return 0;
}

// A copy of the picture as drawn so far, as a picture handle (the caller deletes it).
int capture_screen_graph() {
  gl_flush_2d();
  picture p;
  p.w = screen_width;
  p.h = screen_height;
  // Copied framebuffer rows are bottom-up, so draw_picture swaps v when drawing this picture.
  p.flipped = true;
  p.tex = make_texture(screen_width, screen_height, GL_RGBA8, GL_RGBA, nullptr);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, R.fbo);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, screen_width, screen_height);
  glBindFramebuffer(GL_FRAMEBUFFER, R.fbo);
  return add_picture(p);
}

int create_font(int size, int thickness) {
  // Returns -1 for a non-positive size or a font that cannot be opened at that size.
  if (size <= 0 || !ttf_for_size(size)) return -1;
  for (size_t i = 0; i < R.fonts.size(); ++i)
    if (!R.fonts[i].used) {
      R.fonts[i] = {size, thickness, true};
      return static_cast<int>(i);
    }
  R.fonts.push_back({size, thickness, true});
  return static_cast<int>(R.fonts.size() - 1);
}

void delete_font(int handle) {
  // The default font cannot be freed; a freed slot is reused by the next create_font.
  if (valid_font(handle) && handle != R.default_font) R.fonts[handle].used = false;
}

int font_size(int handle) { return valid_font(handle) ? R.fonts[handle].size : 0; }
int default_font() { return R.default_font; }

void draw_string_to_handle(int x, int y, std::string_view text, color_t color, int font) {
  draw_text(static_cast<float>(x), static_cast<float>(y), 1.0, 1.0, text, color, font);
}

void draw_string(int x, int y, std::string_view text, color_t color) {
  draw_string_to_handle(x, y, text, color, R.default_font);
}

namespace {
std::string vformat(const char* format, va_list ap) {
  char buf[4096];
  // Output past 4095 bytes is truncated.
  std::vsnprintf(buf, sizeof buf, format, ap);
  return buf;
}
}  // namespace

void draw_format_string_to_handle(int x, int y, color_t color, int font, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::string text = vformat(format, ap);
  va_end(ap);
  draw_string_to_handle(x, y, text, color, font);
}

void draw_format_string(int x, int y, color_t color, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::string text = vformat(format, ap);
  va_end(ap);
  draw_string_to_handle(x, y, text, color, R.default_font);
}

void draw_extend_string_to_handle(int x, int y, double ex, double ey, std::string_view text, color_t color, int font) {
  draw_text(static_cast<float>(x), static_cast<float>(y), ex, ey, text, color, font);
}

int get_draw_string_width(std::string_view text, int font) {
  // An invalid handle measures at size 16, using the same cells * size / 2 rule as draw_text: two
  // full-width characters at 16 give 4 * 16 / 2 = 32 pixels.
  int size = valid_font(font) ? R.fonts[font].size : 16;
  int cells = 0;
  size_t i = 0;
  while (i < text.size()) cells += codepoint_cells(utf8_next(text, i));
  return cells * size / 2;
}
