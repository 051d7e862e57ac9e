/*
 * Records one stone's reading as a flat list of TraceStep records and turns that list into
 * indented text. Each attempt() raises the attempt counter, and every later step is stamped with
 * that number. clear() must run before a new stone so numbering starts again at 1. result()
 * appends a Result step and then fills its Text. text() walks the steps in order: attempts and
 * Stands at indent 0, whole-window, matcher-stage, number-rule and result lines at 1, and
 * per-digit details at 2.
 */
#include "recognize/ReadTrace.h"

namespace quon {

namespace {

// Any mode other than 0 or 1, negatives included, is named as the grid-crossing window.
const char* attemptName(int32_t mode)
{
    switch (mode) {
    case 0:
        return "window on the stone centre";
    case 1:
        return "loose pixels removed";
    default:
        return "window on the grid crossing";
    }
}

// Negative digits print as "e", so -1 gives "e" and 7 gives "7".
std::string digitText(int32_t digit) { return digit < 0 ? std::string("e") : std::to_string(digit); }

} // namespace

void StoneTrace::clear()
{
    steps_.clear();
    attempt_ = 0;
}

void StoneTrace::attempt(int32_t mode)
{
    ++attempt_;
    // The mode goes in Value. Because attempt_ is raised first, the first attempt is stamped 1.
    step(TraceStep::Kind::Attempt, 0, "", mode);
}

void StoneTrace::step(TraceStep::Kind type, int32_t position, const char* name, int32_t value, int32_t score)
{
    TraceStep s;
    s.Type = type;
    s.Attempt = attempt_;
    s.Position = position;
    // Only the pointer is kept, so the name must outlive the trace, as string literals do.
    s.Name = name;
    s.Value = value;
    s.Score = score;
    steps_.push_back(std::move(s));
}

void StoneTrace::result(const std::string& text)
{
    step(TraceStep::Kind::Result, 0, "");
    // back() is the Result step pushed on the line above.
    steps_.back().Text = text;
}

// The attempt number travels in Value. An empty guard means no guard is printed.
void StoneTrace::stands(int32_t attempt, const char* guard) { step(TraceStep::Kind::Stands, 0, guard, attempt); }

std::string StoneTrace::text() const
{
    std::string out;
    const auto line = [&out](int indent, const std::string& s) {
        out.append(static_cast<size_t>(indent) * 2, ' ');
        out += s;
        out += '\n';
    };
    for (const TraceStep& s : steps_) {
        const std::string at = "digit " + std::to_string(s.Position) + ": ";
        switch (s.Type) {
        case TraceStep::Kind::Attempt:
            line(0, "reading " + std::to_string(s.Attempt) + ", " + attemptName(s.Value));
            break;
        case TraceStep::Kind::Window:
            // A step left at the default NoValue prints its name alone; otherwise a value of 3
            // gives "name: 3".
            line(1, std::string(s.Name) + (s.Value != TraceStep::NoValue ? ": " + std::to_string(s.Value) : ""));
            break;
        case TraceStep::Kind::Matcher:
            line(1, at + "matcher stage \"" + s.Name + "\"");
            break;
        case TraceStep::Kind::Figures:
            line(2, "figures read " + digitText(s.Value) + " (score " + std::to_string(s.Score) + ")");
            break;
        case TraceStep::Kind::Veto:
            line(2, std::string("veto ") + s.Name);
            break;
        case TraceStep::Kind::ShapeRule:
            line(2, std::string("shape rule ") + s.Name);
            break;
        case TraceStep::Kind::Verdict:
            line(2, "matcher reads " + digitText(s.Value) + " (score " + std::to_string(s.Score) + ")");
            break;
        case TraceStep::Kind::Doubt:
            line(2, std::string("doubt ") + s.Name);
            break;
        case TraceStep::Kind::Digit:
            line(2, "shows " + digitText(s.Value));
            break;
        case TraceStep::Kind::NumberRule:
            line(1, std::string("number rule ") + s.Name);
            break;
        case TraceStep::Kind::Result:
            line(1, "text \"" + s.Text + "\"");
            break;
        case TraceStep::Kind::Stands:
            // Gives "reading 2 stands", with ", kept by X" appended only when the guard name is
            // not empty.
            line(0, "reading " + std::to_string(s.Value) + " stands" +
                        (*s.Name != '\0' ? std::string(", kept by ") + s.Name : std::string()));
            break;
        }
    }
    return out;
}

} // namespace quon
