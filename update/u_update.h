// The update run: checks that the product is installed, that the installed version is not newer
// than this release and that the update lies in the installation folder, then puts the new main
// executable ("nelvo.new" in the update folder) in place of the installed "nelvo", together with
// the page-view module ("libnelvo_pageview.so.new") when the release brings one, and records this
// release as VERSION.
#pragma once

class TForm1;

// Leaves its outcome in `form.Label1` (and the release in `form.version`). A run that ends on an
// error of the settings file or of the installed version text also reports it through
// `form.report_error`. A run that passes the checks holds the lock of one run at a time
// (run_lock.h) until it ends; while another run holds it, or something other than a file is under
// its name, or its file is one the run may not open, nothing is done (and the release's kinds and
// sizes are looked at before anything is read to say so). An installed file that is not a regular file is
// never read, and the run stops naming it. The run first removes what a killed run left of the updater's own
// files (own_files.h), unless the pair is mixed, the program new and the module old (placing_record.h,
// pair_release.h), or what a run killed between its renames left may hold the old program's last
// copy: then that is kept until this run's files are placed, and while the pair is mixed (or the
// installation has no module) an update folder without the module changes nothing. Placing the pair is
// recorded before the first rename, and the record goes once both are placed, or as soon as the installed
// files are no longer ones it names. Nothing
// is recorded unless every copy was placed and its folder synced: the program and the module are
// placed both or neither, and when an old file cannot be put back, or the pair was left mixed
// before, Label1 says which files are new and which old (for a mixed pair, only where digests show
// it, and else that it cannot tell). Where the file system sets no modes, a program that would not
// be executable is not placed, and Label1 says why. Before any advice to act, the run judges once
// whether its user may carry out every step the update needs (run_rights.h): one who may not
// replace the installed files, or read those it keeps a copy of, is told so first; advice to
// remove, move or put a file is given to that user only where it may, and else names who may.
// A record put back when nothing was placed keeps the owner, group and mode it had.
void u_update(TForm1& form);
