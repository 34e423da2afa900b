/*
 * Keeps every kana list in one function-local static table. It is built on the first call, which
 * C++ guarantees to do once even across threads, and returned by reference. The initializers
 * follow the KanaTable members in order, so lists that convert into each other line up position by
 * position.
 */
#include "data/kana_table.h"

namespace data {

const KanaTable& f_kana_table() {
  static const KanaTable table{
      QStringLiteral("ーぁあぃいぅうぇえぉおかがきぎくぐけげこごさざしじすずせぜそぞただちぢっつづてでとどな"
                     "にぬねのはばぱひびぴふぶぷ"
                     "へべぺほぼぽまみむめもゃやゅゆょよらりるれろわゐゑをん"),
      QStringLiteral("ーァアィイゥウェエォオカガキギクグケゲコゴサザシジスズセゼソゾタダチヂッツヅテデトドナ"
                     "ニヌネノハバパヒビピフブプ"
                     "ヘベペホボポマミムメモャヤュユョヨラリルレロワヰヱヲン"),
      QStringLiteral("ｰｧｱｨｲｩｳｪｴｫｵｯﾅﾆﾇﾈﾉﾏﾐﾑﾒﾓｬﾔｭﾕｮﾖﾗﾘﾙﾚﾛﾜｦﾝ"),
      QStringLiteral("ーぁあぃいぅうぇえぉおっなにぬねのまみむめもゃやゅゆょよらりるれろわをん"),
      QStringLiteral("ﾊﾋﾌﾍﾎｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ"),
      QStringLiteral("はひふへほかきくけこさしすせそたちつてと"),
      QStringLiteral("ばびぶべぼがぎぐげござじずぜぞだぢづでど"),
      QStringLiteral("ぱぴぷぺぽ"),
      QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
      QStringLiteral("０１２３４５６７８９ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚＡＢＣＤＥＦＧ"
                     "ＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ"),
  };
  return table;
}

}  // namespace data
