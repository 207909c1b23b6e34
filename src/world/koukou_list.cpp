/*
 * Draws and hit-tests the paged high-school list, and runs the search by part of a name.
 * koukou_list_draw and koukou_list_row_clicked share one row layout (list_top, row_height), so a
 * click lands on the row that was drawn. Page turns wrap at both ends. The search entry stores the
 * typed text, converted to cp932, in school_search_text, and koukou_search_first then scans the
 * school table for it in index order.
 */
#include "world/koukou_list.h"

#include <cstring>
#include <string>

#include "core/cp932.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"
#include "world/select_pages.h"

// There are 16 bytes, but the entry is given at most search_bytes + 1 = 13 bytes, so the bytes
// after them stay zero.
char school_search_text[16];

namespace {

// In cp932 each full-width character takes two bytes, so 12 bytes holds the six characters the
// prompt asks for.
constexpr int search_bytes = 12;
constexpr int list_top = 176;
// Row r is drawn at y = 176 + 24r. For example, row 19 is at 632. Only the top 16 pixels of each
// 24-pixel row can be clicked.
constexpr int row_height = 24;

}  // namespace

// The match stops at the first zero byte of school_search_text, so an empty search text matches at
// the start of any name.
const char* search_name_match(const char* name) { return std::strstr(name, school_search_text); }

int koukou_search_first() {
  for (int k = 0; k < koukou_count; ++k) {
    // The name field may fill its 16 bytes: test a terminated copy.
    char name[sizeof koukou_school_table[k].name + 1] = {};
    // The copy has one byte more than the name field and starts zeroed, so its last byte always
    // terminates it.
    std::memcpy(name, koukou_school_table[k].name, sizeof koukou_school_table[k].name);
    if (search_name_match(name)) return k;
  }
  return -1;
}

void koukou_list_draw(int page, int highlight) {
  draw_string_to_handle(0, 104, "前頁", button_green(), font_main);
  draw_string_to_handle(70, 104, "次頁", button_green(), font_main);
  draw_format_string_to_handle(5, 152, text_grey(), font_main, "%d/%d", page + 1, koukou_list_pages);
  for (int r = 0; r < koukou_list_rows; ++r) {
    // School index = page * 20 + row. For example, page 2, row 5 is school 45. Slots at or past
    // koukou_count on the last page are skipped.
    const int k = page * koukou_list_rows + r;
    if (k < 0 || k >= koukou_count) continue;
    draw_string_to_handle(0, list_top + row_height * r, field_text(koukou_school_table[k].name),
                          k == highlight ? text_grey() : button_green(), font_main);
  }
}

bool koukou_list_page_turn(int32_t& page) {
  if (mouse_down_in_rect(0, 104, 32, 120) == 1) {
    // Going back from page 0 wraps to the last page, and going on from the last page wraps to page
    // 0.
    page = page <= 0 ? koukou_list_pages - 1 : page - 1;
    return true;
  }
  if (mouse_down_in_rect(70, 104, 102, 120) == 1) {
    page = page >= koukou_list_pages - 1 ? 0 : page + 1;
    return true;
  }
  return false;
}

int koukou_list_row_clicked(int page, int width) {
  for (int r = 0; r < koukou_list_rows; ++r) {
    const int y = list_top + row_height * r;
    // A click in the 8-pixel gap between two rows hits no row.
    if (!left_clicked(0, y, width, y + 16)) continue;
    const int k = page * koukou_list_rows + r;
    // The first clicked row decides the result, even if it is an empty slot, which gives -1.
    return k >= 0 && k < koukou_count ? k : -1;
  }
  return -1;
}

bool koukou_search_entry() {
  draw_box(0, 600, 800, 767, get_color(0, 50, 0), true);
  draw_string_to_handle(10, 660, "検索する高校名を全角6文字以内で入力してください(ENTERで確定、ESCでキャンセル)",
                        text_grey(), font_main);
  screen_flip();
  std::string text;
  const int result = key_input_string(10, 680, search_bytes, text, true);
  // Only -1 sets game_mode 1. Any result other than 1 returns false and leaves school_search_text
  // unchanged.
  if (result == -1) game_mode = 1;
  if (result != 1) return false;
  // The buffer is cleared first so that a shorter new text leaves no tail of the old one.
  std::memset(school_search_text, 0, sizeof school_search_text);
  utf8_to_cp932_field(school_search_text, search_bytes + 1, text);
  // The search counts only if the wait for ENTER to be released also succeeds.
  return wait_enter_release();
}

std::optional<int> koukou_name_search() {
  if (!koukou_search_entry()) return std::nullopt;
  const int k = koukou_search_first();
  if (k < 0) return std::nullopt;
  return k;
}
