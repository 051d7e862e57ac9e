// What a game record holds, read without the game reader, and the
// comparison of a record with its copy: the check that saving a game keeps
// what its record had and invents nothing (the tests and the bench use it).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quon {

struct RecordProperties {
    bool Ok = false;
    std::string Error;
    // The game information of the main line: every property the game
    // reader fills a field from or keeps, by identifier (long spellings as
    // their short ones), with its value as UTF-8; the last value of each.
    // Empty values hold nothing and are left out, and so is CA: a copy is
    // written in UTF-8 whatever its original was.
    std::vector<std::pair<std::string, std::string>> Info;
    // The moves of the main line as "B pd", "W tt" (a pass of any spelling
    // is "tt"), and the setup stones before the first move, sorted.
    std::vector<std::string> Moves;
    std::vector<std::string> Setup;
};

RecordProperties recordProperties(const std::string& bytes);

struct RecordDifference {
    std::vector<std::string> Lost;     // "SO[Go4Go.net]"
    std::vector<std::string> Invented; // "KM[5.5]"
    std::vector<std::string> Changed;  // "BR: NR -> 9NR"
    bool MovesSame = true;
    // The moves differ only by passes: ones put in where a colour moved
    // twice, or the passes that ended the record left out.
    bool MovesSameButPasses = true;
    bool SetupSame = true;

    bool none() const { return Lost.empty() && Invented.empty() && Changed.empty() && MovesSame && SetupSame; }
};

RecordDifference compareRecords(const RecordProperties& original, const RecordProperties& copy);

} // namespace quon
