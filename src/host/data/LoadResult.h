// What a load gives back: the loaded thing, or one error that names the file, the place in it
// and the fault. Callers must look at it; on failure nothing was placed anywhere.
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace grove {

struct LoadError {
    std::string file;   // asset path of the file at fault
    std::string place;  // JSON pointer ("/children/2/components/0/Speed") or "line 3, column 5"
    std::string what;
    // Files that led to this one, innermost first: "levels/01.json at /children/3/template".
    std::vector<std::string> usedBy;

    // "templates/stone.json: /components/0/type: unknown component type 'Blok' (did you mean
    // Block?) (used by levels/01.json at /children/3/template)"
    std::string Message() const {
        std::string m = file;
        if (!place.empty()) m += ": " + place;
        m += ": " + what;
        if (!usedBy.empty()) {
            m += " (used by ";
            for (std::size_t i = 0; i < usedBy.size(); ++i) m += (i ? ", used by " : "") + usedBy[i];
            m += ")";
        }
        return m;
    }
};

// An error met while loading `file` at `place`: a fault of the reference itself (it has no file
// yet) takes that place; a fault inside the referenced file records where it was used from.
inline LoadError Within(LoadError error, const std::string& file, const std::string& place) {
    if (error.file.empty()) {
        error.file = file;
        error.place = place;
    } else {
        error.usedBy.push_back(file + " at " + place);
    }
    return error;
}

template <class T>
class [[nodiscard]] LoadResult {
public:
    LoadResult(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    LoadResult(LoadError error) : v_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() {
        assert(ok() && "check ok() before taking the value of a load");
        return std::get<0>(v_);
    }
    T& operator*() { return value(); }
    T* operator->() { return &value(); }
    // The value, moved out (for results that own what they loaded).
    T Take() { return std::move(value()); }

    const LoadError& error() const {
        assert(!ok() && "error() is only there when ok() is false");
        return std::get<1>(v_);
    }
    LoadError& error() {
        assert(!ok() && "error() is only there when ok() is false");
        return std::get<1>(v_);
    }

private:
    std::variant<T, LoadError> v_;
};

}  // namespace grove
