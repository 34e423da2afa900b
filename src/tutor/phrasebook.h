// The phrasebook: topic menus and topic lists, each a section of the master file lv_mast.mp3
// (UTF-8) that begins with its tag "lv_" + code, in the order of data::f_phrasebook_tags().
// The phrasebook code in l_talk is "50"/"51" for the Russian/Japanese topic menu, or a topic
// code + "000" (words) or "001" (phrases) + "0" (Russian) or "1" (Japanese).
#pragma once

#include <QString>
#include <QStringList>

class TfTutor;

// The topic table: per menu line, its level digit (0 a heading, 1 words, 2 phrases, 3 both),
// two blanks, the topic number and the Japanese title.
const QStringList& f_talk_topics();

// Reads the section of `code` into lbLevel and keeps where its body lies. A one-character code
// (a word list) reads nothing; a code whose tag is not in the table leaves everything as it was.
// A section the master lacks, or cannot tell from its neighbours (see f_talk_section), reads as
// an empty list that is never written back.
void t_talk_load(TfTutor& t, const QString& code);

// Writes lbLevel back as the body of the section read last. A one-character code writes nothing.
void t_talk_save(TfTutor& t, const QString& code);

// A click on line `index` of a topic menu: chooses that topic's list, or only disables the
// content buttons for a heading.
void s_topic_choose(TfTutor& t, int index);
