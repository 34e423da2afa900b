// The command line of nelvo. "--maintenance" switches the maintenance page on once the program
// has started, as choosing "on" on it would; the page has no other way in, its switch lying on
// the page itself.
#pragma once

#include <QString>
#include <QStringList>

class TfMain;

struct ProgramOptions {
  bool maintenance = false;
  QString error;  // set for an argument nelvo does not take; the program then does not start
};

// `arguments` as the application holds them, the program's name first.
ProgramOptions f_program_options(const QStringList& arguments);

// Selects rbMainte1, whose click handler shows the maintenance page. A program that is not
// installed shows only its not-installed page, and keeps doing so.
void s_maintenance_open(TfMain& f);
