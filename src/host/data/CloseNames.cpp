/*
 * Ranks candidate names by their edit distance to a misspelt word and turns the best into a hint
 * for an error message. DidYouMean takes its list from CloseNames, which measures each candidate
 * with Distance. No state is kept between calls.
 */
#include "host/data/CloseNames.h"

#include <algorithm>
#include <cctype>

namespace grove {
namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Edit distance with case ignored: "timeendlevel" is a typo of "TimeEndLevel", not a new name.
std::size_t Distance(std::string_view a, std::string_view b) {
    // One row of the edit table is enough: diagonal saves the previous row's value at j - 1, which
    // the inner loop has already overwritten.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t up = row[j];
            std::size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + cost});
            diagonal = up;
        }
    }
    return row[b.size()];
}

}  // namespace

std::vector<std::string> CloseNames(std::string_view word, const std::vector<std::string>& candidates,
                                    std::size_t most) {
    // Longer words allow more edits, never fewer than 2: 4 letters give 4 / 3 + 1 = 2, 12 letters
    // give 5.
    const std::size_t limit = std::max<std::size_t>(2, word.size() / 3 + 1);
    std::vector<std::pair<std::size_t, const std::string*>> near;
    for (const auto& c : candidates) {
        std::size_t d = Distance(word, c);
        if (d <= limit) near.emplace_back(d, &c);
    }
    // Stable, so equally close names keep the order of the candidates.
    std::stable_sort(near.begin(), near.end(), [](auto& x, auto& y) { return x.first < y.first; });
    // A near miss hides the far ones: "DataProbes" suggests DataProbe, not every Data* type.
    std::vector<std::string> out;
    // Distances 1, 2, 3 yield the first two names.
    for (std::size_t i = 0; i < near.size() && i < most && near[i].first <= near[0].first + 1; ++i)
        out.push_back(*near[i].second);
    return out;
}

std::string DidYouMean(std::string_view word, const std::vector<std::string>& candidates) {
    std::vector<std::string> near = CloseNames(word, candidates);
    if (near.empty()) return {};
    std::string out = " (did you mean ";
    for (std::size_t i = 0; i < near.size(); ++i) out += (i ? ", " : "") + near[i];
    return out + "?)";
}

}  // namespace grove
