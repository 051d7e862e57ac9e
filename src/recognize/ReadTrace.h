// The trace of one stone's reading: which stage and which rule decided each
// digit, so that a misreading is found by reading the trace rather than the
// code.
//
// Off unless a StoneTrace is attached to the reader (StoneNumberReader::
// Trace): the reader then notes every step as a fixed name and a few
// numbers (nothing is formatted while it reads), and text() writes the
// steps out, one line each. Without a trace attached the reader only tests
// a pointer at each step.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace quon {

// One step of a reading.
struct TraceStep {
    enum class Kind : uint8_t {
        Attempt,    // an attempt on the stone starts (Value: its mode)
        Window,     // a step on the whole window (Name; Value: a group count where it tells one)
        Matcher,    // the matcher read position Position: Name is its stage, Value the digit, Score its score
        Veto,       // a veto that struck a digit's figures (Name)
        Figures,    // what the figures alone read there (Value, Score)
        ShapeRule,  // a shape rule that changed the matcher's reading (Name)
        Verdict,    // the matcher's reading after its rules (Value, Score)
        Doubt,      // a check of the number that makes the digit a doubt (Name)
        Digit,      // what the position shows (Value, -1 for "e")
        NumberRule, // a check of the whole number that changed it (Name)
        Result,     // the attempt's text (Text)
        Stands,     // the reading that stands (Value: its attempt; Name: the guard that kept the first, or "")
    };
    // A Window step that tells no number.
    static constexpr int32_t NoValue = INT32_MIN;
    Kind Type = Kind::Window;
    int32_t Attempt = 0;
    int32_t Position = 0;
    const char* Name = "";
    int32_t Value = 0;
    int32_t Score = 0;
    std::string Text;
};

class StoneTrace {
  public:
    void clear();
    // Starts attempt `mode` (0 first, 1 loose pixels removed, 2 window on
    // the crossing).
    void attempt(int32_t mode);
    void step(TraceStep::Kind type, int32_t position, const char* name, int32_t value = TraceStep::NoValue,
              int32_t score = 0);
    void result(const std::string& text);
    // The reading of attempt `attempt` stands, kept by `guard` (or "").
    void stands(int32_t attempt, const char* guard);
    int32_t currentAttempt() const { return attempt_; }

    const std::vector<TraceStep>& steps() const { return steps_; }
    // The steps, one line each, indented under their attempt.
    std::string text() const;

  private:
    std::vector<TraceStep> steps_;
    int32_t attempt_ = 0;
};

} // namespace quon
