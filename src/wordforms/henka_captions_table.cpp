/*
 * Defines the caption sets and caption texts declared in henka_captions.h. Each HenkaCaptions is
 * filled in member order: b_henka, b_saisho, b_nogen, b_noka, b_higen, b_hika, b_close.
 */
#include "wordforms/henka_captions.h"

const HenkaCaptions kHenkaCaptionsRuJp = {
    QStringLiteral("変化形"), QStringLiteral("最上級"), QStringLiteral("能現"),  QStringLiteral("能過"),
    QStringLiteral("被現"),   QStringLiteral("被過"),   QStringLiteral("閉じる")};
const HenkaCaptions kHenkaCaptionsRuEn = {QStringLiteral("Wordforms"), QStringLiteral("Superlative"),
                                          QStringLiteral("ac.pr."),    QStringLiteral("ac.pt."),
                                          QStringLiteral("ps.pr."),    QStringLiteral("ps.pt."),
                                          QStringLiteral("Close")};
// The five empty texts leave b_saisho and the four participle buttons as they are; f_henka_caption
// sets b_saisho on its own.
const HenkaCaptions kHenkaCaptionsJp = {QStringLiteral("Wordforms"), {}, {}, {}, {}, {},
                                        QStringLiteral("Close")};
const QString kSaishoJapanese = QStringLiteral("日本語");
const QString kSaishoDetails = QStringLiteral("Details");
const QString kSaishoDetailed = QStringLiteral("詳細表示");
const QString kHenkaTitleJp = QStringLiteral("変化形");
const QString kHenkaTitleEn = QStringLiteral("Wordforms");
