// The root information of the current game, as the game-information dialog
// holds it: the reader fills it from a record, the writer composes the
// record's first lines from it. Field names are the dialog's control names;
// texts are UTF-8; numbers are within the dialog's ranges (clampToRanges).
//
// A field that is empty (a number at 0, a result without a winner or a
// text) holds nothing: the record gets no property for it. The fields start
// empty for every game, so a saved record holds what its game had and what
// the user entered, and nothing of the game before. A property read from a
// record is written back exactly as it was read while the fields it fills
// are left as the read set them; what the user changes is written as the
// fields compose it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quon {

// WinnerNone: no winner given, or a result that names none (a draw, a void
// game); the result text is then the whole result.
enum ResultWinner : int32_t { WinnerNone = -1, WinnerBlack = 0, WinnerWhite = 1 };

// A property of the game's record as it was read: its value, and what the
// fields it fills composed right after the read.
struct ReadProperty {
    std::string Value;
    std::string Composed;
    bool operator==(const ReadProperty&) const = default;
};

struct GameInfo {
    // The recorder's initials a game begun in the program carries.
    static constexpr const char* DefaultRecorder = "QO";

    std::string EBlack;
    std::string EWhite;
    int32_t seRat_B = 0; // 0: no number
    std::string ERat_B1;
    int32_t seRat_W = 0;
    std::string eRat_W1;
    std::string eRat_B; // ranks as read
    std::string eRat_W;
    int32_t seBGameTimeH = 0;
    int32_t seBGameTimeM = 0;
    int32_t seWGameTimeH = 0;
    int32_t seWGameTimeM = 0;
    std::string eGameTime;
    int32_t rgResult = WinnerNone;
    std::string EResult;
    std::string EDate;
    std::string EKomi;
    int32_t seHandicap = 0;
    std::string ESource;
    std::string ESourcePage;
    int32_t seNPage = 0; // 0: no page
    int32_t seNDia = 1;
    std::string eTourn;
    std::string eRound;
    std::string ePlace;
    std::string EUser = DefaultRecorder;
    std::string ENumMoves = "0";

    // The record's properties that fill fields, by short name, as read.
    std::map<std::string, ReadProperty> AsRead;
    // The record's game-information properties that no field holds (its
    // copyright line, game name, rules, ...), in the order read: written
    // back as they were.
    std::vector<std::pair<std::string, std::string>> Kept;
    // The game began in the program (recognised or typed), not in a record:
    // its record carries the program's own copyright line.
    bool Created = true;

    // The information of a game read from a record, before its properties
    // are applied: every field empty, no recorder.
    static GameInfo forRecord();

    bool operator==(const GameInfo&) const = default;
};

// Ranges of the dialog's spin edits; 0 in a rank or the page is "not given".
struct SpinRange {
    int32_t Min;
    int32_t Max;
};
inline constexpr SpinRange RankRange{0, 9};
inline constexpr SpinRange HoursRange{0, 9};
inline constexpr SpinRange MinutesRange{0, 59};
inline constexpr SpinRange HandicapRange{0, 9};
inline constexpr SpinRange PageRange{0, 999};
inline constexpr SpinRange DiaRange{1, 9};

// Every number brought into its spin edit's range, as setting the edit would.
void clampToRanges(GameInfo& info);

// "W: %d.%2d, B: %d.%2d" of White's and Black's hours and minutes, or ""
// when all four are 0.
std::string formatGameTime(int32_t whiteHours, int32_t whiteMinutes, int32_t blackHours, int32_t blackMinutes);

// The four times (White's hours and minutes, then Black's) a game-time text
// of that form holds; all 0 for a text of any other form.
struct GameTimes {
    int32_t WhiteHours = 0;
    int32_t WhiteMinutes = 0;
    int32_t BlackHours = 0;
    int32_t BlackMinutes = 0;
    bool operator==(const GameTimes&) const = default;
};
GameTimes parseGameTime(const std::string& text);

// The properties the fields fill, in the order a record is written.
inline constexpr const char* InfoPropertyOrder[] = {"EV", "RO", "PW", "PB", "WR", "BR", "KM",
                                                    "HA", "DT", "PC", "RE", "US", "SO", "GT"};

// The value of property `name` (one of InfoPropertyOrder) as the fields
// compose it; empty when the fields hold nothing for it.
std::string composeInfoProperty(const GameInfo& info, const std::string& name);

// The value a record is written with: as read while the fields are as the
// read left them, else as they compose it; nothing when they hold nothing
// and the record had no such property.
std::optional<std::string> recordInfoValue(const GameInfo& info, const std::string& name);

} // namespace quon
