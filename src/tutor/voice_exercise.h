// The timed voice exercise: each tick of Timer1 takes one item of the active list, looks it up
// in the main window and plays the sounds of its headword and of its Japanese translations with
// the repeats, intervals and pauses of the exercise settings on the main window's settings page.
#pragma once

#include <QString>

class TfTutor;

void t_snd_stop(TfTutor& t);

// 1 when the item's sounds were played, 0 when the entry or all its translations have no sound.
int t_snd_item(TfTutor& t);

// Looks `text` up and, when the entry has a sound, plays it and waits `seconds`.
void t_snd_play(TfTutor& t, const QString& text, int seconds);

// Waits n seconds on the clock.
void s_wait_sec(int n);

// The local time of day in seconds.
int i_now_sec();
