// The characters of game records: each fixture in records/ was written by
// the iconv tool from a UTF-8 text, in the character set its name gives;
// every one must read back as that text, or say plainly that it could not.
#include "model/GameRecordWriter.h"
#include "model/QcrFormat.h"
#include "model/SgfGameReader.h"
#include "model/TextCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace quon;

namespace {

std::string fixture(const char* name)
{
    const std::filesystem::path path = std::filesystem::path(QUON_TESTS_DIR) / "model" / "records" / name;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct CharsetCase {
    const char* file;
    const char* black; // as UTF-8
    const char* white;
    const char* notice; // a part of the notice, "" for none
};

class RecordCharsets : public testing::TestWithParam<CharsetCase> {};

TEST_P(RecordCharsets, ReadAsTheRecordSaysOrSaySo)
{
    const CharsetCase& c = GetParam();
    const SgfReadResult r = readSgfGame(fixture(c.file), {});
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(r.Info.EBlack, c.black);
    EXPECT_EQ(r.Info.EWhite, c.white);
    EXPECT_EQ(r.Moves.size(), 2u);
    if (*c.notice == '\0') {
        EXPECT_TRUE(r.Notices.empty()) << r.Notices.front();
    } else {
        ASSERT_EQ(r.Notices.size(), 1u);
        EXPECT_NE(r.Notices[0].find(c.notice), std::string::npos) << r.Notices[0];
    }

    // Saved, the record is UTF-8 and says so; it reads back the same.
    GameRecordContent content;
    content.Info = r.Info;
    content.Moves = r.Moves;
    const std::string text = joinRecordLines(composeGameRecordLines(content));
    EXPECT_NE(text.find("\r\nCA[UTF-8]\r\n"), std::string::npos);
    EXPECT_TRUE(isValidUtf8(text));
    const SgfReadResult again = readQcrGame(qcrBytesFromRecordText(text), {});
    ASSERT_TRUE(again.Ok) << again.Error;
    EXPECT_EQ(again.Info, r.Info);
    EXPECT_TRUE(again.Notices.empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Fixtures, RecordCharsets, testing::Values(
    // CA after the names it covers: the whole text is decoded before it is read.
    CharsetCase{"euc-kr.sgf", "이세돌", "박정환", ""},
    CharsetCase{"gb2312.sgf", "古力", "柯洁", ""},
    // The second byte of 表 and 予 is "\", of 許 too: read as bytes, they
    // would escape the closing bracket.
    CharsetCase{"shift_jis.sgf", "井山 裕太", "山下 敬吾", ""},
    CharsetCase{"big5.sgf", "許家元", "王元均", ""},
    CharsetCase{"iso-8859-1.sgf", "Jürgen Müller", "", ""},
    CharsetCase{"utf-8-bom.sgf", "古力", "柯洁", ""},
    CharsetCase{"utf-16le.sgf", "이세돌", "박정환", ""},
    CharsetCase{"utf-16be.sgf", "이세돌", "박정환", ""},
    // What cannot be read as the record says is said, never shown as other
    // characters without a word.
    CharsetCase{"utf-8-named-gb2312.sgf", "古力", "柯洁", "says its texts are in GB2312, but they are UTF-8"},
    CharsetCase{"euc-kr-broken.sgf", "이세\xEF\xBF\xBD\xEF\xBF\xBD", "박정환", "not valid EUC-KR"},
    CharsetCase{"euc-kr-unnamed.sgf", "\xC3\x80\xC3\x8C\xC2\xBC\xC2\xBC\xC2\xB5\xC2\xB9", "\xC2\xB9\xC3\x9A\xC3\x81\xC2\xA4\xC3\x88\xC2\xAF", "does not say which character set"},
    CharsetCase{"unknown-charset.sgf", "Jürgen", "", "\"X-Made-Up\" is not known here"}),
    [](const testing::TestParamInfo<CharsetCase>& i) {
        std::string name;
        for (const char ch : std::string(i.param.file))
            if (std::isalnum(static_cast<unsigned char>(ch)))
                name += ch;
        return name;
    });
// clang-format on

TEST(RecordText, TheRestOfTheRecordIsReadAsItsCharacterSetToo)
{
    const SgfReadResult r = readSgfGame(fixture("shift_jis.sgf"), {});
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(r.Info.eRound, "予選表");
    EXPECT_EQ(r.Charset, "CP932");
    const SgfReadResult k = readSgfGame(fixture("euc-kr.sgf"), {});
    EXPECT_EQ(k.Info.eTourn, "바둑 대회");
}

TEST(RecordText, LatinOneWithoutNameIsReadQuietlyOnlyWhenItLooksLikeIt)
{
    struct C {
        const char* bytes;
        bool notice;
    };
    for (const C c : {C{"(;PC[K\xf6ln];B[pd])", false}, C{"(;C[Fichier cr\xe9\xe9 par];B[pd])", false},
                      C{"(;PW[\xb0\xd7];B[pd])", true}, C{"(;PW[\xc0\xcc\xbc\xbc];B[pd])", true},
                      C{"(;PW[x\x85y];B[pd])", true}}) {
        const RecordText t = decodeRecordText(c.bytes);
        EXPECT_EQ(t.Charset, "ISO-8859-1") << c.bytes;
        EXPECT_EQ(!t.Notice.empty(), c.notice) << c.bytes;
    }
    // ASCII needs no name; a name that does not fit an 8-bit file is passed by.
    EXPECT_EQ(decodeRecordText("(;CA[Klingon]B[pd])").Notice, "");
    EXPECT_EQ(decodeRecordText("(;CA[UTF-16]PB[K\xc3\xb6ln])").Utf8, "(;CA[UTF-16]PB[K\xc3\xb6ln])");
    EXPECT_EQ(recordCharsetName("(;XCA[no]PB[a]CA[ euc-kr ]"), "euc-kr");
    EXPECT_EQ(recordCharsetName("(;PB[a])"), "");
}

TEST(RecordText, WhatADecoderPassesOnThatIsNoCharacterReadsTheSameAgain)
{
    // A set name the C library takes for UTF-8 while ours does not; its
    // decoder passed a sequence past U+10FFFF through, so the saved record
    // read back with other text (found by the record fuzzer).
    const std::string bytes = "(;CA[UTF\xe4" "8]PB[\x1c\xae\xce\xa2\xf2\xf5\xaf\xbd\xa4 Kim];B[pd])";
    const RecordText t = decodeRecordText(bytes);
    EXPECT_TRUE(isValidUtf8(t.Utf8)) << t.Charset;
    EXPECT_EQ(decodeRecordText(t.Utf8).Utf8, t.Utf8);
}

} // namespace
