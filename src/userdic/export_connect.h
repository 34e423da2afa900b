// The handlers of the export dialog.
#pragma once

class TfMain;

void b_rtf_ruClick(TfMain& f);
void b_rtf_jpClick(TfMain& f);
void b_listClick(TfMain& f);

class Tf_export;

// Connects the dialog's buttons to the exports of `f` and sets the dialog's captions in the
// interface language whenever it is shown.
void s_export_connect(Tf_export& d, TfMain& f);
