// Shared by the platform's drawing modules (2D and 3D); not for game code.
#pragma once
#include <epoxy/gl.h>

// The game's picture is an offscreen 1024 x 768 colour + depth (24-bit) framebuffer that stays
// as drawn until cleared; a flip copies it to the window. clear_draw_screen clears colour and
// depth.

// Sends the 2D geometry queued so far. Call before drawing anything with another program.
void gl_flush_2d();
// The framebuffer every draw goes into (bound whenever drawing happens).
GLuint gl_frame_fbo();
// Compiles and links a program from vertex and fragment sources; aborts with a message on error.
GLuint gl_make_program(const char* vertex_src, const char* fragment_src);
// Called by platform_end before the context goes; 3D modules register their release here.
void gl_on_shutdown(void (*release)());
