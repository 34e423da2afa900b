/*
 * Defines the Japanese heading texts that FormHeadings declares for the noun, adjective and verb
 * tables, as static string constants. Some texts begin with &nbsp;, which is part of the HTML text
 * and shifts the heading inside its cell.
 */
#include "wordforms/form_headings.h"

// The first column heading is the case column; the other two are the number columns.
const std::array<QString, 3> FormHeadings::noun_columns = {
    QStringLiteral("&nbsp;格"), QStringLiteral("&nbsp;単数"), QStringLiteral("&nbsp;複数")};
const std::array<QString, 6> FormHeadings::noun_cases = {QStringLiteral("主格"), QStringLiteral("生格"),
                                                         QStringLiteral("与格"), QStringLiteral("対格"),
                                                         QStringLiteral("造格"), QStringLiteral("前置格")};

const QString FormHeadings::adj_long_corner = QStringLiteral("長語尾");
const std::array<QString, 4> FormHeadings::adj_columns = {
    QStringLiteral("男性単数"), QStringLiteral("女性単数"), QStringLiteral("中性単数"),
    QStringLiteral("&nbsp;複数")};
// Only the last case heading has no leading &nbsp;, unlike the other five and unlike noun_cases,
// which have none.
const std::array<QString, 6> FormHeadings::adj_cases = {
    QStringLiteral("&nbsp;主格"), QStringLiteral("&nbsp;生格"), QStringLiteral("&nbsp;与格"),
    QStringLiteral("&nbsp;対格"), QStringLiteral("&nbsp;造格"), QStringLiteral("前置格")};
const QString FormHeadings::adj_short_corner = QStringLiteral("短語尾");
const QString FormHeadings::adj_comparative = QStringLiteral("比較級");
const QString FormHeadings::adj_superlative = QStringLiteral("最上級");
// The slash joins the short names of the nominative and the genitive.
const QString FormHeadings::adj_animacy = QStringLiteral("&nbsp;主/生");

const QString FormHeadings::verb_present_corner = QStringLiteral("現在形");
const std::array<QString, 2> FormHeadings::verb_numbers = {QStringLiteral("&nbsp;単数"),
                                                           QStringLiteral("&nbsp;複数")};
const std::array<QString, 3> FormHeadings::verb_persons = {QStringLiteral("一人称"), QStringLiteral("二人称"),
                                                           QStringLiteral("三人称")};
const QString FormHeadings::verb_past_corner = QStringLiteral("過去形");
// These texts repeat adj_columns one for one, but the two arrays are separate: changing one leaves
// the other as it is.
const std::array<QString, 4> FormHeadings::verb_genders = {
    QStringLiteral("男性単数"), QStringLiteral("女性単数"), QStringLiteral("中性単数"),
    QStringLiteral("&nbsp;複数")};
const QString FormHeadings::verb_imperative_corner = QStringLiteral("命令形");
// The third imperative heading has no &nbsp;, while the two number headings have one.
const std::array<QString, 3> FormHeadings::verb_imperatives = {
    QStringLiteral("&nbsp;単数"), QStringLiteral("&nbsp;複数"), QStringLiteral("勧誘形")};
const QString FormHeadings::verb_participle_corner = QStringLiteral("形動詞");
const std::array<QString, 2> FormHeadings::verb_tenses = {QStringLiteral("&nbsp;現在"),
                                                          QStringLiteral("&nbsp;過去")};
const std::array<QString, 2> FormHeadings::verb_voices = {QStringLiteral("能動形動詞"),
                                                          QStringLiteral("被動形動詞")};
const QString FormHeadings::verb_gerund_corner = QStringLiteral("副動詞");
