// The Japanese headings of the Russian form tables, the same in both interface languages.
#pragma once

#include <QString>
#include <array>

struct FormHeadings {
  // Noun table: the heading row, then the six cases.
  static const std::array<QString, 3> noun_columns;
  static const std::array<QString, 6> noun_cases;
  // Adjective tables.
  static const QString adj_long_corner;
  static const std::array<QString, 4> adj_columns;
  static const std::array<QString, 6> adj_cases;
  static const QString adj_short_corner;
  static const QString adj_comparative;
  static const QString adj_superlative;
  static const QString adj_animacy;  // the accusative is the nominative or the genitive
  // Verb table, table by table.
  static const QString verb_present_corner;
  static const std::array<QString, 2> verb_numbers;
  static const std::array<QString, 3> verb_persons;
  static const QString verb_past_corner;
  static const std::array<QString, 4> verb_genders;
  static const QString verb_imperative_corner;
  static const std::array<QString, 3> verb_imperatives;
  static const QString verb_participle_corner;
  static const std::array<QString, 2> verb_tenses;
  static const std::array<QString, 2> verb_voices;
  static const QString verb_gerund_corner;
};
