// The shape rules: what a digit group's strokes say about the digit the
// figures read.
//
// Method: the figures score how well each digit's centre line lies in a
// group's ink, and some digits fit others' ink nearly as well: a 6 whose
// hook runs close to its bowl takes the figures of a 0, a serif 1 those
// of a 7, a 2's arc those of a 9. Each rule asks the shape tests
// (ShapeTests.h) one question of the group's strokes that tells such a pair
// apart, and then confirms the figures' digit, puts another in its place,
// or makes the reading a doubt (score 100, shown as "e" and asked of the
// user: a question costs far less than a wrong move).
//
// The rules run at three points of the matcher (DigitMatching.h):
//  - FigureVetoRules, before the figures: digits the group's shape rules
//    out, whose figures are then left out of the comparison;
//  - FigureRules, after the figures, in this order: the first rule that
//    applies decides, and the order matters (an earlier rule takes the
//    groups a later one would also take);
//  - StandingRules, after that: every one that applies.
// Every rule is one small function with its reason beside it; a rule reads
// only the facts passed to it and writes only the verdict. The trace names
// the rules that changed a reading (quon-bench read --trace).
//
// Known failure modes: the tests measure fractions of the group's box, so
// a box that took in a neighbour's stroke or lost a row of its own moves
// every band; a rule whose question the print answers wrongly turns a
// right reading into a doubt (a question), and a rule that puts another
// digit in place of the figures' can make a silent error, so such rules
// ask for the structure of their digit in full.
#pragma once

#include "recognize/DigitMatching.h"
#include "recognize/ShapeTests.h"

#include <array>
#include <cstdint>
#include <vector>

namespace quon {

// What a rule may look at.
struct GroupFacts {
    const ShapeTests& shapes;
    // The box the figures compare: margins cut, w + 1 by h + 1 pixels at
    // (x0, y0) (the figures may take in its last column and row, see
    // `whole`).
    int32_t w, h, x0, y0;
    // The group's box before its margins were cut (same rows).
    int32_t boxW, boxX0;
    // The hole class: the paper components listed, 1 (no hole), 2 (one
    // hole) or 3 (two), and the list itself (the first is the paper
    // around the digit).
    int32_t holes;
    const std::vector<int32_t>& listed;
    // The tallest digit of the number (0 unknown).
    int32_t numberHeight;
    // The width of the narrowest other digit group of the number (0 none).
    int32_t narrowestOther;
    // Small print: the figures were laid over the whole box.
    bool whole;
    // What the figures made of the group (valid after the comparison).
    const FigureMatch& figures;
    int32_t by(int32_t digit) const { return figures.ByDigit[static_cast<size_t>(digit)]; }
};

// A veto: true when the group is no `Digit`.
struct VetoRule {
    const char* Name;
    bool (*Applies)(const GroupFacts&);
};
// A rule after the figures: true when it applies to the group (and has
// then changed the verdict as it says).
struct ShapeRule {
    const char* Name;
    bool (*Apply)(const GroupFacts&, GroupVerdict&);
};

// The vetoes, in the order of FigureVetoes' fields.
extern const std::array<VetoRule, 4> FigureVetoRules;
// The vetoes that hold for the group (the verdict notes them for the trace,
// a bit per rule).
FigureVetoes vetoFigures(const GroupFacts& facts, GroupVerdict& verdict);

extern const std::array<ShapeRule, 32> FigureRules;
extern const std::array<ShapeRule, 7> StandingRules;
// Runs FigureRules (the first that applies) and then StandingRules (every
// one) over the verdict the figures gave.
void applyShapeRules(const GroupFacts& facts, GroupVerdict& verdict);

// Rules of the quick tests, before the figures.
// A zone pattern of a 0 whose hole is off the middle (low, as a 6's bowl,
// or short and high, as a 9's) is a doubt.
bool zeroPatternHoleOffMiddle(const GroupFacts& facts);
// A 3 pattern is no 3 where the group has no backs of its arcs at the
// right or a stem down its left side.
bool threePatternWithoutBacks(const GroupFacts& facts, const FigureVetoes& vetoes);
// A solid group as wide as half its height is a blot, no 1.
bool solidBlotIsNoOne(const GroupFacts& facts);
// A solid stroke whose ends curl away to one side is the half of a 0.
bool solidBracketIsNoOne(const GroupFacts& facts);
// A solid group a third wider than another group of its number is no 1.
bool solidBarWiderThanItsNumbersOne(const GroupFacts& facts);

} // namespace quon
