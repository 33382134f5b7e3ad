#pragma once

#include <limits>

// A range of text in UTF-16 code units, as the platform's text ranges count them.
struct TextRange {
    // The location or length of a range that names nothing.
    static constexpr int NotFound = std::numeric_limits<int>::max();

    int location = 0;
    int length = 0;

    int end() const { return location + length; }
    bool operator==(const TextRange &) const = default;
};
