/*
 * Holds one row per caption or hint of the tutor window: its kind, the object name and the
 * Japanese and English texts. t_caption walks all rows, sets a Hint row as the tooltip and a
 * Caption row as the control's text, choosing the text by language.
 */
#include "tutor/tutor_captions_table.h"

namespace {

using enum TutorCaption::Kind;

// A control can have both a Caption and a Hint row, as b_mark has. Controls with no Caption row
// here, such as the navigation buttons, keep the captions given in the layout. Two rows of the
// same kind for one name would leave the later text in place.
constexpr TutorCaption kCaptions[] = {
    {Caption, "fTutor", u"基本単語リスト", u"Basic Word List"},
    {Caption, "gbExerciseWord", u"演習対象単語", u"Exercise Word"},
    {Caption, "b_mark", u"マーク", u"Mark"},
    {Caption, "b_all_set", u"全セット", u"All Set"},
    {Caption, "b_all_clear", u"全クリア", u"All Clear"},
    {Caption, "l_u_mark", u"語", u"words"},
    {Caption, "l_u_count", u"語", u"words"},
    {Caption, "b_add", u"追加", u"Add"},
    {Caption, "b_del", u"削除", u"Del"},
    {Caption, "b_load", u"読込", u"Load"},
    {Caption, "b_new", u"新規", u"New"},
    {Caption, "b_save", u"保存", u"Save"},
    {Caption, "b_sort", u"ソート", u"Sort"},
    {Caption, "ts_word", u"基本単語リスト", u"Basic Word List"},
    {Caption, "ts_talk", u"会話帳", u"Phrasebook"},
    {Caption, "b_menu", u"メニュー", u"Menu"},
    {Caption, "b_snd_start", u"音声演習/START", u"Snd Exercise/START"},
    {Caption, "b_snd_set", u"設定", u"Set"},
    {Caption, "gbLang", u"言語", u"Language"},
    {Caption, "rbLang0", u"ロシア語", u"Russian"},
    {Caption, "rbLang1", u"日本語", u"Japanese"},
    {Caption, "gbCont", u"内容", u"Contents"},
    {Caption, "rbCont0", u"単語", u"Word"},
    {Caption, "rbCont1", u"文例", u"Phrase"},
    {Hint, "b_all_set", u"全単語をマーク", u"Mark All Words"},
    {Hint, "b_all_clear", u"全単語のマークをクリア", u"All Word Mark Clear"},
    {Hint, "b_add", u"単語リストに原形表示欄の単語を追加", u"Add Word to List"},
    {Hint, "b_del", u"単語リストの選択単語を削除", u"Delete Selected Word from List"},
    {Hint, "b_load", u"単語リストを読込", u"Load Word List"},
    {Hint, "b_new", u"単語リストを新規作成", u"New Word List"},
    {Hint, "b_mark", u"選択単語をマーク/アンマーク", u"Mark/Unmark Selected Word"},
    {Hint, "b_save", u"単語リストを保存", u"Save Word List"},
    {Hint, "b_sort", u"単語リストをソート", u"Sort Word List"},
    {Hint, "b_go_first", u"最初の単語に移動", u"Move to First Word"},
    {Hint, "b_go_prev", u"前の単語に移動", u"Move to Previous Word"},
    {Hint, "b_go_next", u"次の単語に移動", u"Move to Next Word"},
    {Hint, "b_go_last", u"最後の単語に移動", u"Move to Last Word"},
};

}  // namespace

// The span views the static array, so it stays valid for the whole run.
std::span<const TutorCaption> f_tutor_captions() { return kCaptions; }
