// The all-time top ten (歴代10傑) of one section of a relay, opened from the records screen and
// the school screen: the page, shown until 戻る.
#pragma once

// University relays: race code 10 (10月駅伝), 11 (11月駅伝) or 1 (正月駅伝), section from 0.
// Another code shows only 戻る.
void section_all_time_top10_view(int race, int section);
// National high-school relays: race type 1 (年末駅伝) or 3 (居間駅伝), section from 0.
void koukou_section_all_time_top10_view(int type, int section);
