// The interface captions as data: one row per control (or caption member) and kind of text,
// with its Japanese and its English text.
#pragma once

#include <span>

enum class CaptionKind {
  Caption,  // a control's caption, a page's tab text or a window's title
  Hint,     // the pop-up hint
  Text,     // the text of a memo
  Member,   // one of the main window's caption members, read later by the entry pages
};

struct CaptionRow {
  CaptionKind kind;
  const char* control;  // the control's (or window's, or member's) name
  const char16_t* japanese;
  const char16_t* english;
};

// Every row, in the order s_ui_captions writes them.
std::span<const CaptionRow> f_caption_rows();
