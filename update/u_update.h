// The update run: checks that the product is installed, that the installed version is not newer
// than this release and that the update lies in the installation folder, then puts the new main
// executable ("nelvo.new" in the update folder) in place of the installed "nelvo", together with
// the page-view module ("libnelvo_pageview.so.new") when the release brings one, and records this
// release as VERSION.
#pragma once

class TForm1;

// Leaves its outcome in `form.Label1` (and the release in `form.version`). A run that ends
// without an outcome (version text not a number, settings unreadable or unwritable) reports
// through `form.report_error` and leaves Label1 as it was. A run that passes the checks first
// removes what a killed run left of the updater's own files (own_files.h), unless that holds the
// old program's last copy beside a program and module of different releases: then it is kept
// until both files are placed. Nothing is written unless every copy succeeded: the program and
// the module are placed both or neither, and when an old file cannot be put back, or the pair
// was left mixed before, Label1 says which files are new and which old. Where the file system
// sets no modes, a program that would not be executable is not placed, and Label1 says why.
void u_update(TForm1& form);
