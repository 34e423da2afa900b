// The title and the button captions of the word-forms window by entry kind and interface language.
#pragma once

#include <QString>
#include <array>

// One set of captions; an empty text leaves that button's caption as it is.
struct HenkaCaptions {
  QString b_henka, b_saisho, b_nogen, b_noka, b_higen, b_hika, b_close;
};

// Russian entry, Japanese interface; Russian entry, English interface.
extern const HenkaCaptions kHenkaCaptionsRuJp;
extern const HenkaCaptions kHenkaCaptionsRuEn;
// A Japanese entry: English whatever the interface language; b_saisho by the class.
extern const HenkaCaptions kHenkaCaptionsJp;
extern const QString kSaishoJapanese;  // shows the Japanese headings
extern const QString kSaishoDetails;   // shows the detailed table
extern const QString kSaishoDetailed;  // shows the detailed table with Japanese headings
// The window's title, in the interface language whatever the entry.
extern const QString kHenkaTitleJp;
extern const QString kHenkaTitleEn;
