/*
 * Turns the game-information fields into record property values and keeps the fields within the
 * dialog's ranges. Numbers are clamped to the spin-edit ranges, and the game time is formatted and
 * parsed in one fixed layout. Each property in InfoPropertyOrder is composed from the fields.
 * recordInfoValue compares that composition with the one stored in AsRead at read time. A property
 * the user left alone keeps its read value, and an edited one takes the composed value.
 */
#include "model/GameInfo.h"

#include "model/TextCodec.h"

#include <algorithm>
#include <cstdio>

namespace quon {

namespace {

// std::clamp needs Min no greater than Max, and every range declared in the header keeps that.
void clampTo(int32_t& v, SpinRange r) { v = std::clamp(v, r.Min, r.Max); }

// Returns 0 for anything that is not one or two digits after trimmedText, so std::stoi never sees
// a sign, a letter or a number too large for it.
int32_t twoDigits(const std::string& s)
{
    const std::string t = trimmedText(s);
    if (t.empty() || t.size() > 2 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(t);
}

std::string rank(int32_t number, const std::string& letters)
{
    // A rank number of 0 means none, so (3, "d") gives "3d" but (0, "d") gives only "d".
    return (number > 0 ? std::to_string(number) : std::string()) + letters;
}

} // namespace

GameInfo GameInfo::forRecord()
{
    GameInfo g;
    g.EUser.clear();
    g.Created = false;
    return g;
}

void clampToRanges(GameInfo& info)
{
    clampTo(info.seRat_B, RankRange);
    clampTo(info.seRat_W, RankRange);
    clampTo(info.seBGameTimeH, HoursRange);
    clampTo(info.seWGameTimeH, HoursRange);
    clampTo(info.seBGameTimeM, MinutesRange);
    clampTo(info.seWGameTimeM, MinutesRange);
    clampTo(info.seHandicap, HandicapRange);
    clampTo(info.seNPage, PageRange);
    clampTo(info.seNDia, DiaRange);
    // Any result value other than the two winners falls back to no winner, whether it is out of
    // range or not.
    if (info.rgResult != WinnerBlack && info.rgResult != WinnerWhite)
        info.rgResult = WinnerNone;
}

std::string formatGameTime(int32_t whiteHours, int32_t whiteMinutes, int32_t blackHours, int32_t blackMinutes)
{
    // The four values are summed, so after clampToRanges, where none is negative, this is empty
    // exactly when all four are 0.
    if (whiteHours + whiteMinutes + blackHours + blackMinutes == 0)
        return {};
    char buf[64];
    // %2d pads minutes with a space: (1, 5, 0, 30) gives "W: 1. 5, B: 0.30".
    std::snprintf(buf, sizeof buf, "W: %d.%2d, B: %d.%2d", whiteHours, whiteMinutes, blackHours, blackMinutes);
    return buf;
}

GameTimes parseGameTime(const std::string& v)
{
    // The form the dialog writes: "W:" at the start, ", B:" from the eighth
    // character, one-digit hours.
    GameTimes t;
    // For "W: 3.45, B: 2. 5" the two-character slices at 2, 5, 11 and 14 are " 3", "45", " 2" and
    // " 5". A slice that twoDigits rejects gives 0 for that time only.
    if (v.size() >= 16 && v.compare(0, 2, "W:") == 0 && v.compare(7, 4, ", B:") == 0) {
        t.WhiteHours = twoDigits(v.substr(2, 2));
        t.WhiteMinutes = twoDigits(v.substr(5, 2));
        t.BlackHours = twoDigits(v.substr(11, 2));
        t.BlackMinutes = twoDigits(v.substr(14, 2));
    }
    return t;
}

std::string composeInfoProperty(const GameInfo& g, const std::string& name)
{
    if (name == "EV")
        return g.eTourn;
    if (name == "RO")
        return g.eRound;
    if (name == "PW")
        return g.EWhite;
    if (name == "PB")
        return g.EBlack;
    if (name == "WR")
        return rank(g.seRat_W, g.eRat_W1);
    if (name == "BR")
        return rank(g.seRat_B, g.ERat_B1);
    if (name == "KM")
        return g.EKomi;
    if (name == "HA")
        return g.seHandicap > 0 ? std::to_string(g.seHandicap) : std::string();
    if (name == "DT")
        return g.EDate;
    if (name == "PC")
        return g.ePlace;
    if (name == "RE") {
        if (g.rgResult == WinnerNone)
            return g.EResult;
        // A winner letter is put in front, with "+" only when the text has none. Black with "R"
        // gives "B+R", Black with "+3.5" gives "B+3.5", and White with an empty text gives "W+".
        const std::string plus = g.EResult.find('+') == std::string::npos ? "+" : "";
        return (g.rgResult == WinnerBlack ? "B" : "W") + plus + g.EResult;
    }
    if (name == "US")
        return g.EUser;
    if (name == "SO") {
        std::string so = trimmedText(g.ESource);
        // Page 12 with diagram 3 appends ", p. 12-3"; page 0 leaves the source as it is.
        if (g.seNPage > 0)
            so += ", p. " + std::to_string(g.seNPage) + "-" + std::to_string(g.seNDia);
        return so;
    }
    if (name == "GT")
        return trimmedText(g.eGameTime);
    // A name outside InfoPropertyOrder composes to empty.
    return {};
}

std::optional<std::string> recordInfoValue(const GameInfo& g, const std::string& name)
{
    const std::string composed = composeInfoProperty(g, name);
    const auto read = g.AsRead.find(name);
    // The comparison is with the composition stored at read time, not with the read value. A read
    // value the fields would compose differently therefore survives a save unchanged as long as
    // the fields are untouched.
    if (read != g.AsRead.end() && read->second.Composed == composed)
        return read->second.Value;
    // A field the user cleared composes differently from what was stored, so its property is
    // dropped here. A property the record never had and the fields leave empty is not written
    // either.
    if (composed.empty())
        return std::nullopt;
    return composed;
}

} // namespace quon
