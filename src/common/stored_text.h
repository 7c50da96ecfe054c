#pragma once
// Text as the company file keeps it: valid UTF-8 without control characters, line
// breaks (and tabs) only in fields that hold several lines. Anything else would
// break every program that reads the register back, so it is refused before it is
// written; text already stored that breaks the rule is escaped when shown.

#include <string>
#include <string_view>

namespace quillfen {

enum class TextFault {
    None,
    InvalidUtf8,       // not UTF-8: a stray byte, a cut sequence, an overlong form, a surrogate
    ControlCharacter,  // C0, DEL or C1 controls; line breaks and tabs in a one-line field
};

TextFault FindTextFault(std::string_view text, bool multi_line);

// The refusal for `field` holding `text`; empty when the text may be stored.
std::string TextFaultMessage(std::string_view field, std::string_view text, bool multi_line);

// Text safe to print on one line of a terminal: control characters as \n, \r, \t or
// \xNN, and each byte that is not UTF-8 as U+FFFD.
std::string EscapeForDisplay(std::string_view text);

}  // namespace quillfen
