// Text of records and lists: UTF-8 inside the program. A game record is
// decoded whole by what it says of its own characters (decodeRecordText);
// a history list line is taken as UTF-8 where its bytes are valid UTF-8,
// and as Latin-1 otherwise (older lists).
#pragma once

#include <string>
#include <string_view>

namespace quon {

// One UTF-8 character from the front of `text`: its code point, and how many
// bytes it took (0 for an empty text). A broken sequence (overlong forms,
// surrogates and values past the last code point included) gives U+FFFD and 1.
char32_t decodeUtf8(std::string_view text, size_t& length);
void appendUtf8(std::string& out, char32_t ch);

bool isValidUtf8(const std::string& bytes);
// The text without blanks and control characters at either end.
std::string trimmedText(const std::string& text);
// The bytes as UTF-8: unchanged when already valid, else read as Latin-1.
std::string recordTextToUtf8(const std::string& bytes);

// A game record's text as UTF-8. What decides how its bytes are read:
//   - a byte-order mark (UTF-8, UTF-16 little or big end), or a UTF-16 text
//     without one that starts with an ASCII character;
//   - else the record's CA property; a name for a family of character sets
//     is read with the widest member of it (EUC-KR as CP949, GB2312 and GBK
//     as GB18030, Shift_JIS as CP932, Big5 as Big5-HKSCS, ISO-8859-1 as
//     Windows-1252), which reads the same where both are defined;
//   - else UTF-8 when the bytes are UTF-8, ISO-8859-1 (the format's
//     default) when they are not.
// Nothing is ever turned into other characters silently: when the record
// names a character set that is not known here, or its bytes do not fit the
// one it names, or it names none and the bytes look like none, Notice says
// so in words for the user. A text that is UTF-8 though its CA names
// another set is read as UTF-8 (with a notice); bytes that fit nothing
// become U+FFFD.
struct RecordText {
    std::string Utf8;
    std::string Charset; // what the bytes were read as: "UTF-8", "CP949", ...
    std::string Notice;  // empty when the text read as the record says
};
RecordText decodeRecordText(const std::string& bytes);

// The value of the first CA property of a record's bytes ("" when none);
// found without parsing, since a record is parsed only once it is decoded.
std::string recordCharsetName(const std::string& bytes);

} // namespace quon
