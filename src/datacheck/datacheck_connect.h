// Wires the maintenance page's data check and small tools to their handlers.
#pragma once

class TfMain;

// Fills the data check list and connects the handlers.
void s_datacheck_connect(TfMain& f);
