// The fixed head of every RTF document the program writes. Font 0 is Cyrillic (character set
// 204), font 1 Japanese (128), font 2 Western; colours 1 red, 2 blue, 3 green. It has no
// closing brace: each writer closes its document.
#pragma once

namespace data {

inline constexpr char kRtfHeader[] =
    R"({\rtf1\ansi\ansicpg1251\deff0\deflang1049{\fonttbl{\f0\fnil\fcharset204{\*\fname Arial;}Arial CYR;})"
    R"({\f1\fnil\fcharset128 MS Gothic;}{\f2\fnil\fcharset0 Calibri;}})"
    R"({\colortbl ;\red255\green0\blue0;\red0\green0\blue255;\red0\green128\blue0;})"
    R"({\*\generator Msftedit 5.41.21.2509;}\viewkind4\uc1\pard)";

inline constexpr char kLineBreak[] = "\r\n";

}  // namespace data
