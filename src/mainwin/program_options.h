// The command line of nelvo. "--maintenance" switches the maintenance page on once the program
// has started, as choosing "on" on it would; the page has no other way in, its switch lying on
// the page itself. "-h" and "--help" ask for the usage. The toolkit's own options pass to it
// untouched.
#pragma once

#include <QString>
#include <QStringList>

class TfMain;

struct ProgramOptions {
  bool maintenance = false;
  bool help = false;  // "-h" or "--help": the program prints f_program_usage() and ends
  QString error;      // set for an argument nelvo does not take; the program then does not start
};

// `arguments` as the program received them, its name first. Checked before the toolkit starts, so
// that a wrong argument is told without a display.
ProgramOptions f_program_options(const QStringList& arguments);

// What "--help" prints: the usage line and what each argument does.
QString f_program_usage();

// The program's arguments as texts.
QStringList f_program_arguments(int argc, const char* const* argv);

// Selects rbMainte1, whose click handler shows the maintenance page. A program that is not
// installed shows only its not-installed page, and keeps doing so.
void s_maintenance_open(TfMain& f);
