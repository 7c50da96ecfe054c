/*
 * Checks and escapes stored text with one UTF-8 decoder: DecodeAt reads one code point, and both
 * FindTextFault and EscapeForDisplay step through the text by the length it returns. FindTextFault
 * stops at the first malformed sequence but only notes control characters. TextFaultMessage turns
 * that verdict into a refusal naming the field. EscapeForDisplay replaces what the check would
 * refuse instead of rejecting it.
 */
#include "common/stored_text.h"

#include <cstdint>

namespace quillfen {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The code point of the UTF-8 sequence at `pos` and its length; a length of 0 when
// the bytes there are not UTF-8.
struct Decoded {
    char32_t code = 0;
    size_t length = 0;
};

Decoded DecodeAt(std::string_view text, size_t pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) return {lead, 1};
    size_t length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    // The lead byte fixes the sequence length and the smallest code point that length may encode.
    // A continuation byte (0x80-0xBF) or a byte of 0xF8 and above as lead is refused.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        return {};
    }
    if (pos + length > text.size()) return {};
    for (size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return {};
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        code = (code << 6) | (byte(pos + i) & 0x3F);
    }
    // The minimum refuses overlong forms, such as C0 80 for U+0000; surrogates and anything past
    // U+10FFFF are refused as well.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {code, length};
}

bool IsControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

bool AllowedInMultiLine(char32_t code) {
    return code == '\n' || code == '\r' || code == '\t';
}

}  // namespace

TextFault FindTextFault(std::string_view text, bool multi_line) {
    TextFault fault = TextFault::None;
    for (size_t pos = 0; pos < text.size();) {
        const Decoded d = DecodeAt(text, pos);
        if (d.length == 0) return TextFault::InvalidUtf8;
        // With multi_line, CR, LF and tab pass. "a\x01\xFF" still reports InvalidUtf8, because the
        // scan goes on past the control character.
        if (IsControl(d.code) && !(multi_line && AllowedInMultiLine(d.code))) {
            fault = TextFault::ControlCharacter;  // keep looking: bad UTF-8 is reported first
        }
        pos += d.length;
    }
    return fault;
}

std::string TextFaultMessage(std::string_view field, std::string_view text, bool multi_line) {
    switch (FindTextFault(text, multi_line)) {
        case TextFault::None:
            return {};
        case TextFault::InvalidUtf8:
            return std::string(field) + " is not valid UTF-8 text.";
        case TextFault::ControlCharacter:
            return std::string(field) +
                   (multi_line ? " cannot contain control characters."
                               : " cannot contain line breaks, tabs or other control characters.");
    }
    // Reached only for a TextFault value outside the three handled above.
    return {};
}

std::string EscapeForDisplay(std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const Decoded d = DecodeAt(text, pos);
        if (d.length == 0) {
            out += kReplacement;
            // Only one byte is skipped, so the next valid sequence is kept: "\xFFab" becomes
            // U+FFFD followed by "ab".
            ++pos;
            continue;
        }
        if (!IsControl(d.code)) {
            out.append(text.substr(pos, d.length));
        } else if (d.code == '\n') {
            out += "\\n";
        } else if (d.code == '\r') {
            out += "\\r";
        } else if (d.code == '\t') {
            out += "\\t";
        } else {  // every control is below U+0100
            out += "\\x";
            // ESC (0x1B) is written as \x1b. The code is at most 0x9F here, so both indexes stay
            // inside kDigits.
            out += kDigits[d.code >> 4];
            out += kDigits[d.code & 15];
        }
        pos += d.length;
    }
    return out;
}

}  // namespace quillfen
