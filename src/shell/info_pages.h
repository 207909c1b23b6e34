// The information pages and small tools the MENU opens: the year schedule, the differences
// between the high-school and the university side, the weather history and the manager
// settings (監督するしない設定).
#pragma once

// 年間スケジュール: the 36 turns of a year with their events; waits for a key or a click.
void schedule_view();
// 高校と大学の違い: one page of explanations; waits for a key or a click.
void koukou_univ_difference_view();
// 過去天候確認: asks for a date and shows the weather of that turn from "data/tenki/tenki.dat".
void tenki_history_view();
// 監督するしない設定: the five する/しない switches in the option slots.
void kantoku_settei_screen();

