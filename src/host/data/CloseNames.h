// Suggestions for a misspelt name: the candidates a few edits away, closest first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grove {

std::vector<std::string> CloseNames(std::string_view word, const std::vector<std::string>& candidates,
                                    std::size_t most = 3);

// " (did you mean A, B?)", or an empty string when nothing is close.
std::string DidYouMean(std::string_view word, const std::vector<std::string>& candidates);

}  // namespace grove
