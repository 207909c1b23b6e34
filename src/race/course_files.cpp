/*
 * Reads a road race's course from text files into the shared course tables. course_load reads the
 * section count, then each section's gradient profile through read_token. It echoes each profile
 * to a test file and refuses a profile with an unrunnable climb. The three failure-text sets fit
 * the callers' different message wordings; each format takes the course code and then the file
 * number.
 */
#include "race/course_files.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "race/race_state.h"

namespace {

struct file_closer {
  void operator()(FILE* f) const { std::fclose(f); }
};
using file_ptr = std::unique_ptr<FILE, file_closer>;

enum class token_end { line_end, comma, end_of_file, too_long };

// One token: the digits, minus signs and full stops of the bytes up to its terminator.
struct token {
  std::string text;
  bool has_digit = false;
  token_end end = token_end::end_of_file;
};

// Stops at a newline, comma, EOF or 0xFF byte, keeping only digits, '-' and '.', so "1.5%" yields
// "1.5". After 100 bytes with no terminator it returns too_long; the caller reads on, so the rest
// of the text becomes the next token.
token read_token(FILE* f) {
  constexpr int token_bytes = 100;
  token t;
  for (int n = 0; n < token_bytes; ++n) {
    int c = std::fgetc(f);
    if (c == EOF || c == 0xFF) {
      t.end = token_end::end_of_file;
      return t;
    }
    if (c == '\n') {
      t.end = token_end::line_end;
      return t;
    }
    if (c == ',') {
      t.end = token_end::comma;
      return t;
    }
    if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
      t.text.push_back(static_cast<char>(c));
      if (c >= '0' && c <= '9') t.has_digit = true;
    }
  }
  t.end = token_end::too_long;
  return t;
}

std::string format(const char* fmt, int n) {
  char buf[160];
  std::snprintf(buf, sizeof buf, fmt, n);
  return buf;
}

// A failure text with the course code and the file number.
std::string failure_text(const char* fmt, const char* code, int n) {
  char buf[200];
  std::snprintf(buf, sizeof buf, fmt, code, n);
  return buf;
}

}  // namespace

// Texts that name no code swallow it with %.0s, so the number still reaches %02d. Count failures
// pass 0 as the number.
const course_failure_texts univ_course_texts = {"kukansuu.txtの読み込みに失敗%.0s", "/hyoukousa/%s/%02d.txtの読み込みに失敗",
                                                "test_%.0s%02d.txtの書き込みに失敗"};
const course_failure_texts koukou_race_course_texts = {"/kukansuu/%s/kukansuu.txtの読み込みに失敗",
                                                       "/hyoukousa/%s/%02d.txtの読み込みに失敗",
                                                       "test_%.0s%02d.txtの書き込みに失敗"};
const course_failure_texts koukou_entry_course_texts = {"%s/kukansuu.txtの読み込みに失敗",
                                                        "/hyoukousa/%s/%02d.txtの読み込みに失敗",
                                                        "/hyoukousa/%s/test_%02d.txtの書き込みに失敗"};

bool course_gradient_runnable(double gradient) {
  // The uphill factor is 1 - (0.044 - uphill x 0.00017 x 0.65) x (g / 0.01); with uphill 0 it is
  // smallest.
  if (gradient <= 1e-07) return true;
  // Passes only below a gradient of 0.01 / 0.044, about 0.227. For example, 0.2 gives 1 - 0.88 =
  // 0.12 and passes, while 0.25 gives 1 - 1.1 and fails. Flat and downhill steps always pass.
  return 1.0 - 0.044 * (gradient / 0.01) > 0.0;
}

bool course_load(const char* code, std::string* message, const course_failure_texts& texts) {
  const std::string kukansuu_path = std::string("data/kukansuu/") + code + "/kukansuu.txt";
  {
    file_ptr f(std::fopen(kukansuu_path.c_str(), "rb"));
    if (!f) {
      *message = failure_text(texts.count, code, 0);
      return false;
    }
    for (;;) {
      token t = read_token(f.get());
      // The last token with a digit wins, so a file holding "7\n" gives 7 sections.
      if (t.has_digit) kukansuu = std::atoi(t.text.c_str());
      if (t.end == token_end::end_of_file) break;
    }
  }
  // Clamped to the table size; a count of zero, a negative count or no number at all is refused
  // below.
  if (kukansuu > max_sections) kukansuu = max_sections;
  if (kukansuu < 1) {
    *message = failure_text(texts.count, code, 0);
    return false;
  }

  const std::string folder = std::string("data/hyoukousa/") + code + "/";
  for (int n = 1; n <= kukansuu; ++n) {
    const int s = n - 1;
    file_ptr in(std::fopen(format((folder + "%02d.txt").c_str(), n).c_str(), "rb"));
    if (!in) {
      *message = failure_text(texts.profile, code, n);
      return false;
    }
    // The echo file is opened before reading, so an echo file that cannot be written refuses the
    // section even when its profile is readable.
    file_ptr echo(std::fopen(format((folder + "test%02d.txt").c_str(), n).c_str(), "wb"));
    if (!echo) {
      *message = failure_text(texts.echo, code, n);
      return false;
    }
    int lines = 0;
    for (;;) {
      token t = read_token(in.get());
      if (t.has_digit) {
        const double v = std::atof(t.text.c_str());
        // Several numbers on one line overwrite the same step. Only a newline advances to the next
        // step, and reading ends at max_steps lines.
        course_profile[s][lines] = v;
        std::fprintf(echo.get(), "kukanbangou=%d gyousuu=%d %.10lf", s, lines, v);
      }
      if (t.end == token_end::comma) std::fputc(',', echo.get());
      if (t.end == token_end::line_end) {
        std::fputc('\n', echo.get());
        ++lines;
      }
      if (t.end == token_end::end_of_file || lines >= max_steps) break;
    }
    kukan_len[s] = lines;
    // A climb so steep that a runner would stand still (or run backwards) is a bad file.
    for (int k = 0; k < lines; ++k)
      if (!course_gradient_runnable(course_profile[s][k])) {
        *message = failure_text(texts.profile, code, n);
        return false;
      }
  }
  return true;
}
