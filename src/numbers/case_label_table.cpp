/*
 * Defines the three Japanese label arrays the header declares, each in the index order its header
 * comment lists.
 */
#include "numbers/case_label_table.h"

const std::array<const char16_t*, 6> TCaseLabelTable = {u"主格", u"生格", u"与格",
                                                        u"対格", u"造格", u"前置格"};

const std::array<const char16_t*, 4> TCaseGroupLabelTable = {u"男<br><br>性", u"女<br><br>性",
                                                             u"中<br><br>性", u"複<br><br>数"};

const std::array<const char16_t*, 3> TCaseGenderLabelTable = {u"男性", u"女性", u"中性"};
