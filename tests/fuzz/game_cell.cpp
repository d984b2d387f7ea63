// Any cell text read as every kind of game cell answers true or false, never crashes.
#include "FuzzInput.h"

#include "data/tables/GameCell.h"

#include <vector>

// Hands one text to the Read overloads in turn; the type of the output variable picks the
// overload, from plain values up to lists of lists. The answers are dropped and nothing is
// required of the outputs, so an input counts as a finding here by crashing the process, not by a
// wrong value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    std::string s;
    std::vector<std::string> texts;
    int i = 0;
    std::vector<int> ints;
    std::vector<std::vector<int>> groups;
    float f = 0;
    std::vector<float> floats;
    std::vector<std::vector<float>> floatGroups;
    double d = 0;
    std::vector<double> doubles;
    std::int64_t wide = 0;
    bool b = false;
    GameCell::Read(text, s);
    GameCell::Read(text, texts);
    GameCell::Read(text, i);
    GameCell::Read(text, ints);
    GameCell::Read(text, groups);
    GameCell::Read(text, f);
    GameCell::Read(text, floats);
    GameCell::Read(text, floatGroups);
    GameCell::Read(text, d);
    GameCell::Read(text, doubles);
    GameCell::Read(text, wide);
    GameCell::Read(text, b);
    return 0;
}
