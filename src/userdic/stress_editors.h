// The stress editors of the registration form: e_rik and e_rik2 with their radios rb_rik0 and
// rb_rik1, and the slider TrackBar2 over the Russian text, kept in step.
#pragma once

class TfMain;

// Shows the stress values a registration computed: a second value equal to the first goes; a
// lone second value becomes the first. Only an editor whose value changed is written (second,
// then first), a value of 100 or more less 100.
void s_rik_show(TfMain& f, int first, int second);

void e_rikClick(TfMain& f);
void e_rik2Click(TfMain& f);
void e_rikChange(TfMain& f);
void e_rik2Change(TfMain& f);
void rb_rik0Click(TfMain& f);
void rb_rik1Click(TfMain& f);
void TrackBar2Change(TfMain& f);
