#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace tallyfold {

// Why a file could not be read as a table. The description is the text shown
// to the user.
class DirtyCSVError : public std::exception {
  public:
    enum class Case { emptyFile, unreadableEncoding, noHeaderFound };

    explicit DirtyCSVError(Case c) : case_(c) {}

    Case errorCase() const { return case_; }
    const char* what() const noexcept override;
    std::string errorDescription() const { return what(); }
    std::string_view caseName() const;

    friend bool operator==(const DirtyCSVError& a, const DirtyCSVError& b) { return a.case_ == b.case_; }

  private:
    Case case_;
};

} // namespace tallyfold

template <> struct std::hash<tallyfold::DirtyCSVError> {
    std::size_t operator()(const tallyfold::DirtyCSVError& error) const noexcept {
        return std::hash<int>{}(static_cast<int>(error.errorCase()));
    }
};
