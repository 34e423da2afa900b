// The list model every tutor list shares: the list code in l_former names the active list
// ("0" to "4" the word lists lbLevel0 to lbLevel4, any other text the phrasebook list lbLevel);
// the counters l_mark and l_count describe it as of the last refill, and ecurrent shows the
// 1-based position of its selected item ("0" for none).
#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class TfTutor;

namespace platform {
class ListBox;
}

// The item line's mark field as the refill, Load and Delete test it: "* " in front.
bool f_item_marked(const QString& item);

// The list a list code names.
platform::ListBox* f_code_list(TfTutor& t, const QString& code);
// The active list: the one the list code in l_former names.
platform::ListBox* f_active_list(TfTutor& t);

QString t_item_get(TfTutor& t, const QString& code, int index);
// The selected index of the named list, -1 when none.
int t_item_index(TfTutor& t, const QString& code);
// An index outside the list leaves no item selected.
void t_item_select(TfTutor& t, const QString& code, int index);
void t_item_put(TfTutor& t, const QString& code, int index, const QString& text);

// The number a counter control shows (0 for a text that is no number).
int f_number_of(const QLabel* label);
int f_number_of(const QLineEdit* edit);

// Refill: makes the list of the current page the active list and recounts. With `save`, a
// change of list first writes back the phrasebook section left, when it was changed.
void t_list_fill(TfTutor& t, bool save);

// A click on an item of the active list: shows its position, then chooses a topic (on a menu)
// or looks the item up in the main window. The selected index, or -1 when none is selected.
int t_item_show(TfTutor& t);

// Writes the item (without its mark field and bracketed part) into the main window's input
// box, in the input language of the list, runs the search and brings the main window forward.
void t_item_lookup(TfTutor& t, const QString& item);
