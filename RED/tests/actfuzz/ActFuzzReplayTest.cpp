// Runs the action editor's fuzz target over pseudo-random inputs, so that every build
// checks the line edits against the model tree, not only the fuzzing build.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

TEST(ActEditModel, RandomEditSequencesAgreeWithTheModel)
{
    std::mt19937 random(16);
    for (int run = 0; run < 400; ++run) {
        std::vector<std::uint8_t> input(static_cast<std::size_t>(random() % 120));
        for (std::uint8_t &b : input)
            b = static_cast<std::uint8_t>(random());
        LLVMFuzzerTestOneInput(input.data(), input.size());  // aborts on a mismatch
    }
}
