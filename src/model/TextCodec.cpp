#include "model/TextCodec.h"

#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <vector>

namespace quon {

namespace {
constexpr char32_t Replacement = 0xFFFD;
}

char32_t decodeUtf8(std::string_view text, size_t& length)
{
    length = 0;
    if (text.empty())
        return 0;
    const auto c = static_cast<uint8_t>(text[0]);
    length = 1;
    if (c < 0x80)
        return c;
    size_t extra = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return Replacement;
    }
    if (text.size() <= extra)
        return Replacement;
    for (size_t k = 1; k <= extra; ++k) {
        const auto cc = static_cast<uint8_t>(text[k]);
        if ((cc & 0xC0) != 0x80)
            return Replacement;
        cp = (cp << 6) | (cc & 0x3F);
    }
    if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
        (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return Replacement;
    length = extra + 1;
    return cp;
}

void appendUtf8(std::string& out, char32_t ch)
{
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

bool isValidUtf8(const std::string& bytes)
{
    std::string_view rest(bytes);
    while (!rest.empty()) {
        size_t length = 0;
        // A broken sequence is the only thing that comes back as U+FFFD
        // from a single byte.
        if (decodeUtf8(rest, length) == Replacement && length == 1)
            return false;
        rest.remove_prefix(length);
    }
    return true;
}

std::string trimmedText(const std::string& s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 0x20)
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20)
        --e;
    return s.substr(b, e - b);
}

std::string recordTextToUtf8(const std::string& bytes)
{
    if (isValidUtf8(bytes))
        return bytes;
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char ch : bytes)
        appendUtf8(out, static_cast<uint8_t>(ch));
    return out;
}

namespace {

struct Converted {
    bool Known = false; // the character set is known to iconv
    std::string Text;
    size_t Errors = 0; // bytes that fit nothing, each now U+FFFD
};

std::string repairedUtf8(const std::string& bytes, size_t& errors);

// The bytes through iconv from `from` to UTF-8, every byte that starts no
// character of `from` replaced by U+FFFD.
Converted convert(const std::string& bytes, const char* from)
{
    Converted c;
    iconv_t cd = iconv_open("UTF-8", from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return c;
    c.Known = true;
    c.Text.reserve(bytes.size() * 2);
    std::vector<char> buffer(4096);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* out = buffer.data();
        size_t outLeft = buffer.size();
        const size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
        c.Text.append(buffer.data(), static_cast<size_t>(out - buffer.data()));
        if (r != static_cast<size_t>(-1) || errno == E2BIG)
            continue;
        appendUtf8(c.Text, Replacement);
        ++c.Errors;
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* out = buffer.data();
    size_t outLeft = buffer.size();
    iconv(cd, nullptr, nullptr, &out, &outLeft);
    c.Text.append(buffer.data(), static_cast<size_t>(out - buffer.data()));
    iconv_close(cd);
    // The C library's decoder of a set may pass on what is no character
    // (sequences past U+10FFFF): those too become U+FFFD here, or the text
    // would change the next time it is read.
    if (!isValidUtf8(c.Text))
        c.Text = repairedUtf8(c.Text, c.Errors);
    return c;
}

// UTF-8 with every broken sequence replaced by U+FFFD.
std::string repairedUtf8(const std::string& bytes, size_t& errors)
{
    std::string out;
    out.reserve(bytes.size());
    std::string_view rest(bytes);
    while (!rest.empty()) {
        size_t length = 0;
        const char32_t ch = decodeUtf8(rest, length);
        if (ch == Replacement && length == 1)
            ++errors;
        appendUtf8(out, ch);
        rest.remove_prefix(length);
    }
    return out;
}

std::string latin1(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char ch : bytes)
        appendUtf8(out, static_cast<uint8_t>(ch));
    return out;
}

bool isAscii(const std::string& bytes)
{
    for (const char ch : bytes)
        if (static_cast<uint8_t>(ch) >= 0x80)
            return false;
    return true;
}

// Whether the bytes can be Latin-1 text as people write it: letters beyond
// ASCII, at most three in a row ("créé"), no C1 control characters and no
// signs among them. The characters of the East Asian double-byte sets come
// in longer runs of such bytes, nearly always with bytes below 0xC0.
bool looksLikeLatin1(const std::string& bytes)
{
    size_t run = 0;
    for (const char ch : bytes) {
        const auto c = static_cast<uint8_t>(ch);
        if (c < 0x80) {
            run = 0;
            continue;
        }
        if (c < 0xC0 || c == 0xD7 || c == 0xF7 || ++run > 3)
            return false;
    }
    return true;
}

std::string normalisedName(const std::string& name)
{
    std::string n;
    for (const char ch : name) {
        if (ch == '-' || ch == '_' || ch == ' ' || ch == '.' || ch == ':')
            continue;
        n += ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
    }
    return n;
}

// The decoder for a character set's name: the widest member of its family.
std::string decoderFor(const std::string& name)
{
    static const std::pair<const char*, const char*> families[] = {
        {"EUCKR", "CP949"},      {"KSC5601", "CP949"},     {"KSC56011987", "CP949"}, {"CP949", "CP949"},
        {"UHC", "CP949"},        {"MSCP949", "CP949"},     {"WINDOWS949", "CP949"},  {"GB2312", "GB18030"},
        {"EUCCN", "GB18030"},    {"GBK", "GB18030"},       {"CP936", "GB18030"},     {"MS936", "GB18030"},
        {"WINDOWS936", "GB18030"}, {"GB18030", "GB18030"}, {"BIG5", "BIG5-HKSCS"},   {"BIG5HKSCS", "BIG5-HKSCS"},
        {"CP950", "BIG5-HKSCS"}, {"SHIFTJIS", "CP932"},    {"SJIS", "CP932"},        {"MSKANJI", "CP932"},
        {"CP932", "CP932"},      {"WINDOWS31J", "CP932"},  {"MS932", "CP932"},       {"ISO88591", "CP1252"},
        {"LATIN1", "CP1252"},    {"L1", "CP1252"},         {"CP1252", "CP1252"},     {"WINDOWS1252", "CP1252"},
    };
    const std::string n = normalisedName(name);
    for (const auto& [alias, decoder] : families)
        if (n == alias)
            return decoder;
    return name;
}

bool isUtf16Name(const std::string& name)
{
    const std::string n = normalisedName(name);
    return n.rfind("UTF16", 0) == 0 || n.rfind("UCS2", 0) == 0;
}

// A text that names no character set (or one that does not fit an 8-bit
// file): UTF-8 when it is, else the format's default.
RecordText undeclared(const std::string& bytes, const std::string& unknownName)
{
    RecordText t;
    if (isValidUtf8(bytes)) {
        t.Utf8 = bytes;
        t.Charset = "UTF-8";
        if (!unknownName.empty())
            t.Notice = "The record's character set \"" + unknownName +
                       "\" is not known here: its texts were read as UTF-8 and may show wrong characters.";
        return t;
    }
    t.Utf8 = latin1(bytes);
    t.Charset = "ISO-8859-1";
    if (!unknownName.empty())
        t.Notice = "The record's character set \"" + unknownName +
                   "\" is not known here: its texts were read as ISO-8859-1 (Latin-1) and may show wrong characters.";
    else if (!looksLikeLatin1(bytes))
        t.Notice = "The record does not say which character set its texts are in, and they are not UTF-8: they "
                   "were read as ISO-8859-1 (Latin-1), the format's default, and may show wrong characters.";
    return t;
}

RecordText utf16(const std::string& bytes, size_t skip, bool little)
{
    RecordText t;
    t.Charset = little ? "UTF-16LE" : "UTF-16BE";
    Converted c = convert(bytes.substr(skip), t.Charset.c_str());
    t.Utf8 = std::move(c.Text);
    if (c.Errors > 0)
        t.Notice = "Part of the record is not valid UTF-16: what could not be read shows as \"\xEF\xBF\xBD\".";
    return t;
}

} // namespace

std::string recordCharsetName(const std::string& bytes)
{
    for (size_t at = bytes.find("CA["); at != std::string::npos; at = bytes.find("CA[", at + 1)) {
        const char before = at > 0 ? bytes[at - 1] : ' ';
        if ((before >= 'A' && before <= 'Z') || (before >= 'a' && before <= 'z'))
            continue; // the end of a longer name
        const size_t end = bytes.find(']', at + 3);
        if (end == std::string::npos || end - at > 64)
            return {};
        std::string name = bytes.substr(at + 3, end - at - 3);
        while (!name.empty() && static_cast<uint8_t>(name.back()) <= 0x20)
            name.pop_back();
        size_t b = 0;
        while (b < name.size() && static_cast<uint8_t>(name[b]) <= 0x20)
            ++b;
        return name.substr(b);
    }
    return {};
}

RecordText decodeRecordText(const std::string& bytes)
{
    const auto byte = [&](size_t i) { return i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0x100; };
    if (byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
        RecordText t;
        size_t errors = 0;
        t.Utf8 = repairedUtf8(bytes.substr(3), errors);
        t.Charset = "UTF-8";
        if (errors > 0)
            t.Notice = "Part of the record is not valid UTF-8: what could not be read shows as \"\xEF\xBF\xBD\".";
        return t;
    }
    if (byte(0) == 0xFF && byte(1) == 0xFE)
        return utf16(bytes, 2, true);
    if (byte(0) == 0xFE && byte(1) == 0xFF)
        return utf16(bytes, 2, false);
    if (bytes.size() >= 2 && byte(0) != 0 && byte(0) < 0x80 && byte(1) == 0)
        return utf16(bytes, 0, true);
    if (bytes.size() >= 2 && byte(0) == 0 && byte(1) != 0 && byte(1) < 0x80)
        return utf16(bytes, 0, false);

    if (isAscii(bytes))
        return RecordText{bytes, "UTF-8", {}};
    const std::string named = recordCharsetName(bytes);
    if (named.empty() || isUtf16Name(named))
        return undeclared(bytes, {});
    if (normalisedName(named) == "UTF8") {
        RecordText t;
        size_t errors = 0;
        t.Utf8 = repairedUtf8(bytes, errors);
        t.Charset = "UTF-8";
        if (errors > 0)
            t.Notice = "Part of the record is not valid UTF-8, the character set it names: what could not be read "
                       "shows as \"\xEF\xBF\xBD\".";
        return t;
    }
    if (isValidUtf8(bytes)) {
        // Records turned into UTF-8 by a tool that left their CA as it was:
        // text in the double-byte sets of East Asia is almost never valid
        // UTF-8 by chance, while reading UTF-8 as such a set gives other
        // characters without a single error.
        RecordText t{bytes, "UTF-8", {}};
        t.Notice = "The record says its texts are in " + named + ", but they are UTF-8: they were read as UTF-8.";
        return t;
    }
    const std::string decoder = decoderFor(named);
    Converted c = convert(bytes, decoder.c_str());
    if (!c.Known)
        return undeclared(bytes, named);
    RecordText t{std::move(c.Text), decoder, {}};
    if (c.Errors > 0)
        t.Notice = "Part of the record is not valid " + named +
                   ", the character set it names: what could not be read shows as \"\xEF\xBF\xBD\".";
    return t;
}

} // namespace quon
