/*
 * Holds the 22 Japanese part-of-speech labels of the registration form's combo, in their listed
 * order.
 */
#include "userdic/register_form_table.h"

const std::array<const char16_t*, kFormHinCount> kFormHinLabels = {
    u"男性名詞",     u"女性名詞",   u"中性名詞",         u"複数名詞", u"男・女名詞", u"形容詞",
    u"不完了体動詞", u"完了体動詞", u"完・不完了体動詞", u"副詞",     u"物主代名詞", u"前置詞句",
    u"接続詞",       u"間投詞",     u"挿入語",           u"助詞",     u"述語",       u"平叙文",
    u"疑問文",       u"感嘆文",     u"従属文",           u"命令文"};
